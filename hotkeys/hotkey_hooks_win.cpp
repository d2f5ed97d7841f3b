#include "hotkeys/hotkey_hooks_win.h"

#include "runtime/dispatch_guard.h"

namespace hotkeys::Module4 {

namespace {

constexpr wchar_t kObject[] = L"Object";
constexpr wchar_t kWinProc[] = L"WinProc";

// A hook goes through the functions of the window's own character set: replacing the procedure of
// a Unicode window (the edit box) through the ANSI ones would make it an ANSI window, whose texts the
// system then passes through the ANSI code page.
WNDPROC ReplaceProc(HWND window, WNDPROC proc) {
    const LONG_PTR value = reinterpret_cast<LONG_PTR>(proc);
    return reinterpret_cast<WNDPROC>(IsWindowUnicode(window) ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                                             : SetWindowLongPtrA(window, GWLP_WNDPROC, value));
}

WNDPROC PreviousProc(HWND window) {
    return reinterpret_cast<WNDPROC>(GetPropW(window, kWinProc));
}

LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool wide = IsWindowUnicode(window) != FALSE;
    if (WNDPROC previous = PreviousProc(window))
        return wide ? CallWindowProcW(previous, window, message, wParam, lParam)
                    : CallWindowProcA(previous, window, message, wParam, lParam);
    return wide ? DefWindowProcW(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

void Hook(HWND window, WNDPROC proc) {
    const WNDPROC previous = ReplaceProc(window, proc);
    SetPropW(window, kWinProc, reinterpret_cast<HANDLE>(previous));
}

}  // namespace

void SubclassHotKeyWindow(HWND window, HotKeyTarget* target) {
    SetPropW(window, kObject, static_cast<HANDLE>(target));
    Hook(window, HotKeyWndProc);
}

void UnsubclassHotKeyWindow(HWND window) {
    // A window that was never hooked keeps its procedure.
    if (const WNDPROC previous = PreviousProc(window)) ReplaceProc(window, previous);
    RemovePropW(window, kObject);
    RemovePropW(window, kWinProc);
}

LRESULT CALLBACK HotKeyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY) {
        // Identifier and key data are not looked at: the window holds one registration.
        if (auto* target = static_cast<HotKeyTarget*>(GetPropW(window, kObject)))
            rt::GuardedCall([target] { target->RaiseEvents(); });
        return 0;
    }
    return CallPrevious(window, message, wParam, lParam);
}

void SubclassEditBox(HWND edit) {
    Hook(edit, EditBoxWndProc);
}

void UnsubclassEditBox(HWND edit) {
    if (const WNDPROC previous = PreviousProc(edit)) ReplaceProc(edit, previous);
    RemovePropW(edit, kWinProc);
}

LRESULT CALLBACK EditBoxWndProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU) return 0;
    return CallPrevious(edit, message, wParam, lParam);
}

}  // namespace hotkeys::Module4
