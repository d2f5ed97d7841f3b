// presstarget: a window that counts the presses and releases of every mouse button it receives and
// shows them in its title, "presstarget left P/R right P/R middle P/R x P/R" (x: both side buttons).
// A double click's second press counts as a press. Usage: presstarget X Y W H
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Count {
    long presses = 0, releases = 0;
};
enum { kLeft, kRight, kMiddle, kX, kButtons };
Count g_counts[kButtons];

void ShowCounts(HWND h) {
    wchar_t title[128];
    swprintf(title, 128, L"presstarget left %ld/%ld right %ld/%ld middle %ld/%ld x %ld/%ld", g_counts[kLeft].presses,
             g_counts[kLeft].releases, g_counts[kRight].presses, g_counts[kRight].releases, g_counts[kMiddle].presses,
             g_counts[kMiddle].releases, g_counts[kX].presses, g_counts[kX].releases);
    SetWindowTextW(h, title);
}

// The button of a mouse message, and whether it presses; -1 for any other message.
int ButtonOf(UINT msg, bool& press) {
    press = true;
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return kLeft;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: return kRight;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: return kMiddle;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK: return kX;
    }
    press = false;
    switch (msg) {
        case WM_LBUTTONUP: return kLeft;
        case WM_RBUTTONUP: return kRight;
        case WM_MBUTTONUP: return kMiddle;
        case WM_XBUTTONUP: return kX;
    }
    return -1;
}

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    bool press = false;
    if (const int button = ButtonOf(msg, press); button >= 0) {
        ++(press ? g_counts[button].presses : g_counts[button].releases);
        ShowCounts(h);
        return msg == WM_XBUTTONDOWN || msg == WM_XBUTTONUP || msg == WM_XBUTTONDBLCLK ? TRUE : 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    const int x = argc > 1 ? std::atoi(argv[1]) : 20, y = argc > 2 ? std::atoi(argv[2]) : 700;
    const int w = argc > 3 ? std::atoi(argv[3]) : 300, hgt = argc > 4 ? std::atoi(argv[4]) : 250;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"PressTarget";
    RegisterClassW(&wc);
    HWND h = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, w, hgt, nullptr,
                             nullptr, wc.hInstance, nullptr);
    ShowCounts(h);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
