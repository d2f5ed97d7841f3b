#include "runtime/window_support_win.h"

#include <commctrl.h>

#include <string>

#include "runtime/handles_win.h"

namespace rt {

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

int ScreenDpi(int axis) {
    WindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), axis);
    return dpi > 0 ? dpi : 96;
}

int WindowDpi(HWND hwnd) {
    // Looked up at run time: systems before per-monitor scaling have no such function.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = hwnd && getDpiForWindow ? getDpiForWindow(hwnd) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : ScreenDpi();
}

HWND CreateToolTipWindow(HWND owner) {
    return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, Instance(),
                           nullptr);
}

void AddToolTip(HWND toolTip, HWND owner, HWND tool, const wchar_t* text) {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = owner;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    ti.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void RegisterWindowClass(const wchar_t* name, WNDPROC proc, LPCWSTR cursor, UINT style, HBRUSH background) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(Instance(), name, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = Instance();
    wc.hCursor = cursor ? LoadCursorW(nullptr, cursor) : nullptr;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

void RegisterControlClass(const wchar_t* name, LPCWSTR cursor, UINT style) {
    RegisterWindowClass(name, DefWindowProcW, cursor, style);
}

HWND CreateMessageWindow(const wchar_t* name, WNDPROC proc) {
    RegisterWindowClass(name, proc, nullptr);
    return CreateWindowExW(0, name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance(), nullptr);
}

namespace {
HWND g_resetting = nullptr;
}  // namespace

void ShowEditFromStartIfFits(HWND edit) {
    if (!edit || SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0) == 0) return;
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)), L'\0');
    GetWindowTextW(edit, text.data(), static_cast<int>(text.size()) + 1);
    if (const auto mask = static_cast<wchar_t>(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0)))
        text.assign(text.size(), mask);
    RECT area{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    SIZE extent{};
    {
        WindowDC dc(edit);
        SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    }
    if (extent.cx >= area.right - area.left) return;
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The box scrolls back only when it takes its text anew (a caret moved to the start does not, once the
    // text is shorter than the old scroll); the selection goes back where it was, in view without a scroll.
    GetWindowTextW(edit, text.data(), static_cast<int>(text.size()) + 1);
    g_resetting = edit;
    SetWindowTextW(edit, text.c_str());
    g_resetting = nullptr;
    SendMessageW(edit, EM_SETSEL, start, static_cast<LPARAM>(end));
}

bool EditTakingItsTextAnew(HWND edit) {
    return edit && edit == g_resetting;
}

void ShowEditFromStart(HWND edit) {
    if (edit) SendMessageW(edit, EM_SETSEL, 0, 0);
}

}  // namespace rt
