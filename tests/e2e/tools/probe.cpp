// probe: reads windows as an accessibility tool would, for the end-to-end scripts.
//   probe find TITLE            handle of the visible top-level window with that title
//   probe wait TITLE [SECONDS]  the same, waiting for it to appear
//   probe gone TITLE [SECONDS]  waits until no such window exists
//   probe tree HANDLE           one line per child: handle, class, checked, enabled, visible, screen rect, text
//   probe info HANDLE           the window itself: visible, topmost, layered alpha, ex style, screen rect, text
//   probe text HANDLE           its text
//   probe cursor                the pointer position "x y"
//   probe windows               every visible top-level window: handle and title
//   probe menu                  the screen rect of the open popup menu
//   probe focus                 handle of the window with the keyboard focus
//   probe foreground            handle of the foreground window
//   probe track TITLE SECONDS [X Y W H]
//                               waits for the visible top-level window TITLE, then prints its screen rect
//                               each time it changes, sampled every few ms, until it is X Y W H (or, with
//                               no rect given, gone); exits 1 if SECONDS pass first
//   probe close HANDLE [--when] asks the window to close, as its close button or an accessibility tool does;
//                               with --when, prints when it asked (in milliseconds since 1970, as for `enabled`)
//   probe enabled HANDLE SECONDS  prints "watching", then waits until the window is enabled and prints
//                               when it saw that, in milliseconds since 1970 (as `date +%s%3N`)
//   probe buttons [VK]          the system-wide state of the mouse buttons: "left=0 right=0 middle=1", and
//                               with VK (a virtual key's number) that key's too: "... key=1"
//   probe buttons-log SECONDS [VK]  for SECONDS, looking every millisecond, prints "MS STATE" (MS as for
//                               `enabled`, STATE as for `buttons`) at once and at each change; changes
//                               between two looks (a whole click) show one line each
// TITLE may carry \uXXXX escapes, so Chinese titles survive any locale. Text is printed as UTF-8.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring Decode(const char* arg) {
    std::wstring out;
    for (const char* p = arg; *p; ++p) {
        if (p[0] == '\\' && p[1] == 'u' && p[2] && p[3] && p[4] && p[5]) {
            const std::string hex(p + 2, 4);
            out.push_back(static_cast<wchar_t>(std::strtoul(hex.c_str(), nullptr, 16)));
            p += 5;
        } else {
            out.push_back(static_cast<unsigned char>(*p));
        }
    }
    return out;
}

std::string Utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring Text(HWND h) {
    wchar_t buffer[1024];
    const LRESULT n = SendMessageW(h, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer));
    return std::wstring(buffer, static_cast<size_t>(n));
}

void Print(const std::string& s) {
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), s.data(), static_cast<DWORD>(s.size()), &written, nullptr);
}

struct Search {
    std::wstring title;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK FindProc(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    if (s->visibleOnly && !IsWindowVisible(h)) return TRUE;
    if (Text(h) != s->title) return TRUE;
    s->found = h;
    return FALSE;
}

HWND Find(const std::wstring& title, bool visibleOnly) {
    Search search{title, visibleOnly, nullptr};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Handle(const char* arg) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(arg, nullptr, 0)));
}

std::string Hex(HWND h) {
    char b[32];
    std::snprintf(b, sizeof b, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(h)));
    return b;
}

// Empty when the window is gone (it may be destroyed between two calls).
std::string RectText(HWND h) {
    RECT r;
    if (!GetWindowRect(h, &r)) return {};
    char b[80];
    std::snprintf(b, sizeof b, "%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return b;
}

BOOL CALLBACK TreeProc(HWND h, LPARAM) {
    wchar_t cls[128];
    GetClassNameW(h, cls, 128);
    const LRESULT check = SendMessageW(h, BM_GETCHECK, 0, 0);
    Print(Hex(h) + "\t" + Utf8(cls) + "\t" + std::to_string(static_cast<int>(check)) + "\t" +
          (IsWindowEnabled(h) ? "enabled" : "disabled") + "\t" + (IsWindowVisible(h) ? "visible" : "hidden") + "\t" +
          RectText(h) + "\t" + Utf8(Text(h)) + "\n");
    return TRUE;
}

long long NowMs() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const unsigned long long since1601 =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<long long>((since1601 - 116444736000000000ULL) / 10000);
}

// The async state is the Wine server's own, for every process. `pressed` gets the buttons pressed since
// the last look (the server keeps that mark until a look clears it).
// The three buttons, and a key when one is asked for.
struct Buttons {
    bool down[4];
};
int g_keys[4] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, 0};
int g_watched = 3;
constexpr const char* kNames[4] = {"left=", " right=", " middle=", " key="};

// Reads a key, when given as the argument `arg`, besides the buttons.
void WatchKey(int argc, char** argv, int arg) {
    if (argc <= arg) return;
    g_keys[3] = std::atoi(argv[arg]);
    g_watched = 4;
}

Buttons ReadButtons(Buttons* pressed = nullptr) {
    Buttons b{};
    for (int i = 0; i < g_watched; ++i) {
        const SHORT state = GetAsyncKeyState(g_keys[i]);
        b.down[i] = (state & 0x8000) != 0;
        if (pressed) pressed->down[i] = (state & 1) != 0;
    }
    return b;
}

std::string ButtonsText(const Buttons& b) {
    std::string text;
    for (int i = 0; i < g_watched; ++i)
        text += std::string(kNames[i]) + (b.down[i] ? "1" : "0");
    return text;
}

BOOL CALLBACK WindowsProc(HWND h, LPARAM) {
    if (IsWindowVisible(h)) Print(Hex(h) + "\t" + Utf8(Text(h)) + "\n");
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string cmd = argv[1];
    if ((cmd == "find" || cmd == "wait") && argc >= 3) {
        const double seconds = cmd == "wait" ? (argc >= 4 ? std::atof(argv[3]) : 20.0) : 0.0;
        const DWORD end = GetTickCount() + static_cast<DWORD>(seconds * 1000);
        for (;;) {
            if (HWND h = Find(Decode(argv[2]), true)) {
                Print(Hex(h) + "\n");
                return 0;
            }
            if (static_cast<LONG>(GetTickCount() - end) >= 0) return 1;
            Sleep(50);
        }
    }
    if (cmd == "gone" && argc >= 3) {
        const DWORD end = GetTickCount() + static_cast<DWORD>((argc >= 4 ? std::atof(argv[3]) : 20.0) * 1000);
        while (Find(Decode(argv[2]), false)) {
            if (static_cast<LONG>(GetTickCount() - end) >= 0) return 1;
            Sleep(50);
        }
        return 0;
    }
    if (cmd == "tree" && argc >= 3) {
        EnumChildWindows(Handle(argv[2]), TreeProc, 0);
        return 0;
    }
    if (cmd == "info" && argc >= 3) {
        HWND h = Handle(argv[2]);
        const std::string rect = RectText(h);
        if (rect.empty()) return 1;
        const LONG ex = GetWindowLongW(h, GWL_EXSTYLE);
        BYTE alpha = 255;
        DWORD flags = 0;
        COLORREF key = 0;
        if (ex & WS_EX_LAYERED) GetLayeredWindowAttributes(h, &key, &alpha, &flags);
        char b[160];
        std::snprintf(b, sizeof b,
                      "visible=%d topmost=%d layered=%d alpha=%u toolwindow=%d rect=", IsWindowVisible(h) ? 1 : 0,
                      (ex & WS_EX_TOPMOST) ? 1 : 0, (ex & WS_EX_LAYERED) ? 1 : 0, static_cast<unsigned>(alpha),
                      (ex & WS_EX_TOOLWINDOW) ? 1 : 0);
        Print(std::string(b) + rect + "\t" + Utf8(Text(h)) + "\n");
        return 0;
    }
    if (cmd == "text" && argc >= 3) {
        Print(Utf8(Text(Handle(argv[2]))) + "\n");
        return 0;
    }
    if (cmd == "cursor") {
        POINT p;
        GetCursorPos(&p);
        Print(std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
        return 0;
    }
    if (cmd == "menu") {
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (!menu || !IsWindowVisible(menu)) return 1;
        Print(RectText(menu) + "\n");
        return 0;
    }
    if (cmd == "foreground") {
        HWND front = GetForegroundWindow();
        if (!front) return 1;
        Print(Hex(front) + "\n");
        return 0;
    }
    if (cmd == "focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        HWND front = GetForegroundWindow();
        if (!front || !GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &info) || !info.hwndFocus) return 1;
        Print(Hex(info.hwndFocus) + "\n");
        return 0;
    }
    if (cmd == "track" && argc >= 4) {
        const DWORD end = GetTickCount() + static_cast<DWORD>(std::atof(argv[3]) * 1000);
        const auto late = [&] { return static_cast<LONG>(GetTickCount() - end) >= 0; };
        std::string stop;
        if (argc >= 8) stop = std::string(argv[4]) + " " + argv[5] + " " + argv[6] + " " + argv[7];
        HWND h = nullptr;
        while (!(h = Find(Decode(argv[2]), true))) {
            if (late()) return 1;
            Sleep(5);
        }
        std::string last;
        for (;;) {
            const std::string rect = RectText(h);
            if (rect.empty()) return stop.empty() ? 0 : 1;
            if (rect != last) Print(rect + "\n");
            last = rect;
            if (rect == stop) return 0;
            if (late()) return 1;
            Sleep(5);
        }
    }
    if (cmd == "close" && argc >= 3) {
        const long long asked = NowMs();
        if (!PostMessageW(Handle(argv[2]), WM_CLOSE, 0, 0)) return 1;
        if (argc >= 4 && std::string(argv[3]) == "--when") Print(std::to_string(asked) + "\n");
        return 0;
    }
    if (cmd == "enabled" && argc >= 4) {
        HWND h = Handle(argv[2]);
        const DWORD end = GetTickCount() + static_cast<DWORD>(std::atof(argv[3]) * 1000);
        Print("watching\n");
        while (!IsWindowEnabled(h)) {
            if (!IsWindow(h) || static_cast<LONG>(GetTickCount() - end) >= 0) return 1;
            Sleep(2);
        }
        Print(std::to_string(NowMs()) + "\n");
        return 0;
    }
    if (cmd == "buttons") {
        WatchKey(argc, argv, 2);
        Print(ButtonsText(ReadButtons()) + "\n");
        return 0;
    }
    if (cmd == "buttons-log" && argc >= 3) {
        WatchKey(argc, argv, 3);
        const DWORD end = GetTickCount() + static_cast<DWORD>(std::atof(argv[2]) * 1000);
        Buttons last = ReadButtons();
        Print(std::to_string(NowMs()) + " " + ButtonsText(last) + "\n");
        while (static_cast<LONG>(GetTickCount() - end) < 0) {
            Sleep(1);
            Buttons pressed{};
            const Buttons now = ReadButtons(&pressed);
            const std::string ms = std::to_string(NowMs()) + " ";
            // What happened between two looks, one button at a time: a press marked while the button was
            // down (and is down or up now) means it was let go and pressed again meanwhile.
            for (int i = 0; i < g_watched; ++i) {
                if (pressed.down[i]) {
                    if (last.down[i]) {
                        last.down[i] = false;
                        Print(ms + ButtonsText(last) + "\n");
                    }
                    last.down[i] = true;
                    Print(ms + ButtonsText(last) + "\n");
                }
                if (now.down[i] != last.down[i]) {
                    last.down[i] = now.down[i];
                    Print(ms + ButtonsText(last) + "\n");
                }
            }
        }
        return 0;
    }
    if (cmd == "windows") {
        EnumWindows(WindowsProc, 0);
        return 0;
    }
    return 2;
}
