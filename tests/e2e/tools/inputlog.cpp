// inputlog: a window that writes down every button press and release and every key press and release it
// receives, one line each, appended to a file as it comes, with the input's own time stamp (GetMessageTime,
// in ms):
//   down|up left|right|middle X Y TIME   (X Y: the screen point)
//   keydown|keyup VK TIME
// A press or release made while Ctrl or Shift was down says so at the end of its line ("ctrl", "shift").
// Its title is "inputlog N", N the lines written so far. Usage: inputlog X Y W H FILE.
// Double clicks are not asked for: a quick second press is a press like the first.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {
struct LogFile {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~LogFile() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};
LogFile g_file;
long g_lines = 0;

void ShowCount(HWND h) {
    wchar_t title[64];
    swprintf(title, 64, L"inputlog %ld", g_lines);
    SetWindowTextW(h, title);
}

void Write(HWND h, const char* line, int length) {
    DWORD written = 0;
    // Unbuffered, so that the script reads each line as soon as the window has handled its input.
    if (length > 0 && WriteFile(g_file.h, line, static_cast<DWORD>(length), &written, nullptr)) ++g_lines;
    ShowCount(h);
}

void Button(HWND h, const char* what, const char* button, WPARAM wp, LPARAM lp) {
    POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    ClientToScreen(h, &at);
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%s %s %ld %ld %lu%s%s\n", what, button, at.x, at.y,
                                static_cast<unsigned long>(static_cast<DWORD>(GetMessageTime())),
                                (wp & MK_CONTROL) ? " ctrl" : "", (wp & MK_SHIFT) ? " shift" : "");
    Write(h, line, n);
}

void Key(HWND h, const char* what, WPARAM vk) {
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%s %u %lu\n", what, static_cast<unsigned>(vk),
                                static_cast<unsigned long>(static_cast<DWORD>(GetMessageTime())));
    Write(h, line, n);
}

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_LBUTTONDOWN: Button(h, "down", "left", wp, lp); return 0;
        case WM_LBUTTONUP: Button(h, "up", "left", wp, lp); return 0;
        case WM_RBUTTONDOWN: Button(h, "down", "right", wp, lp); return 0;
        case WM_RBUTTONUP: Button(h, "up", "right", wp, lp); return 0;
        case WM_MBUTTONDOWN: Button(h, "down", "middle", wp, lp); return 0;
        case WM_MBUTTONUP: Button(h, "up", "middle", wp, lp); return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: Key(h, "keydown", wp); return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP: Key(h, "keyup", wp); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(h, msg, wp, lp);
    }
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 6) return 2;
    g_file.h = CreateFileW(argv[5], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (g_file.h == INVALID_HANDLE_VALUE) return 1;
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"InputLog";
    RegisterClassW(&wc);
    HWND h = CreateWindowExW(0, wc.lpszClassName, L"inputlog 0", WS_POPUP | WS_BORDER | WS_VISIBLE, _wtoi(argv[1]),
                             _wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]), nullptr, nullptr, wc.hInstance, nullptr);
    if (!h) return 1;
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
