#include "hotkeys/module4_win.h"

#include "runtime/dispatch_guard.h"

namespace Module4 {

namespace {

constexpr char kObject[] = "Object";
constexpr char kWinProc[] = "WinProc";

WNDPROC PreviousProc(HWND window) {
    return reinterpret_cast<WNDPROC>(GetPropA(window, kWinProc));
}

LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (WNDPROC previous = PreviousProc(window)) return CallWindowProcA(previous, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

void Hook(HWND window, WNDPROC proc) {
    const LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    SetPropA(window, kWinProc, reinterpret_cast<HANDLE>(previous));
}

}  // namespace

void SubclassHotKeyWindow(HWND window, HotKeyTarget* target) {
    SetPropA(window, kObject, static_cast<HANDLE>(target));
    Hook(window, HotKeyWndProc);
}

void UnsubclassHotKeyWindow(HWND window) {
    // A window that was never hooked keeps its procedure.
    if (const WNDPROC previous = PreviousProc(window))
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(window, kObject);
    RemovePropA(window, kWinProc);
}

LRESULT CALLBACK HotKeyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY) {
        // Identifier and key data are not looked at: the window holds one registration.
        if (auto* target = static_cast<HotKeyTarget*>(GetPropA(window, kObject)))
            rt::GuardedCall([target] { target->RaiseEvents(); });
        return 0;
    }
    return CallPrevious(window, message, wParam, lParam);
}

void SubclassEditBox(HWND edit) {
    Hook(edit, EditBoxWndProc);
}

void UnsubclassEditBox(HWND edit) {
    if (const WNDPROC previous = PreviousProc(edit))
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(edit, kWinProc);
}

LRESULT CALLBACK EditBoxWndProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU) return 0;
    return CallPrevious(edit, message, wParam, lParam);
}

}  // namespace Module4
