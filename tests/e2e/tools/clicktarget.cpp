// clicktarget: a window that counts the left clicks it receives and shows the count in its title
// ("clicktarget N"). Double clicks count as two. Usage: clicktarget X Y W H [right|middle]; with a
// button named, that button's clicks are counted instead.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
long g_clicks = 0;
UINT g_down = WM_LBUTTONDOWN, g_double = WM_LBUTTONDBLCLK;

void ShowCount(HWND h) {
    wchar_t title[64];
    swprintf(title, 64, L"clicktarget %ld", g_clicks);
    SetWindowTextW(h, title);
}

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == g_down || msg == g_double) {
        ++g_clicks;
        ShowCount(h);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
}
}  // namespace

int main(int argc, char** argv) {
    const int x = argc > 1 ? std::atoi(argv[1]) : 700, y = argc > 2 ? std::atoi(argv[2]) : 100;
    const int w = argc > 3 ? std::atoi(argv[3]) : 300, hgt = argc > 4 ? std::atoi(argv[4]) : 300;
    if (argc > 5 && std::strcmp(argv[5], "right") == 0) g_down = WM_RBUTTONDOWN, g_double = WM_RBUTTONDBLCLK;
    if (argc > 5 && std::strcmp(argv[5], "middle") == 0) g_down = WM_MBUTTONDOWN, g_double = WM_MBUTTONDBLCLK;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"ClickTarget";
    RegisterClassW(&wc);
    HWND h = CreateWindowExW(0, wc.lpszClassName, L"clicktarget 0", WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, w, hgt,
                             nullptr, nullptr, wc.hInstance, nullptr);
    ShowCount(h);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
