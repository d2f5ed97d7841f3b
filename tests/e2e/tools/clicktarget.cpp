// clicktarget: a window that counts the left clicks it receives and shows the count in its title
// ("clicktarget N"). Double clicks count as two. Usage: clicktarget X Y W H [right|middle]; with a
// button named, that button's clicks are counted instead.
//
// It also keeps, for each click, the input's time stamp and whether it carries the reference clicker's
// tag, and its child window's text tells the two sources apart over the stretch of time both clicked:
//   program N of ALL reference M of ALL common MS
// N and M are the clicks of each source stamped within the common stretch, ALL all of that source's,
// MS the stretch's length in ms (from the later of the two first clicks to the earlier of the two last
// ones), or "none" while they have no common stretch.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "reference_tag.h"

namespace {
long g_clicks = 0;
UINT g_down = WM_LBUTTONDOWN, g_double = WM_LBUTTONDBLCLK;
std::vector<DWORD> g_program, g_reference;  // time stamps in arrival order

void ShowCount(HWND h) {
    wchar_t title[64];
    swprintf(title, 64, L"clicktarget %ld", g_clicks);
    SetWindowTextW(h, title);
}

long Within(const std::vector<DWORD>& times, DWORD from, DWORD to) {
    return static_cast<long>(std::count_if(times.begin(), times.end(), [&](DWORD t) {
        return static_cast<LONG>(t - from) >= 0 && static_cast<LONG>(to - t) >= 0;
    }));
}

// Time stamps may arrive a little out of order (made-up clicks come in bursts), hence min and max.
DWORD Earliest(const std::vector<DWORD>& v) {
    return *std::min_element(v.begin(), v.end(), [](DWORD a, DWORD b) { return static_cast<LONG>(a - b) < 0; });
}
DWORD Latest(const std::vector<DWORD>& v) {
    return *std::max_element(v.begin(), v.end(), [](DWORD a, DWORD b) { return static_cast<LONG>(a - b) < 0; });
}

int Stats(wchar_t* out, int size) {
    const auto n = static_cast<size_t>(size);
    const long programs = static_cast<long>(g_program.size()), references = static_cast<long>(g_reference.size());
    if (programs > 0 && references > 0) {
        const auto later = [](DWORD a, DWORD b) { return static_cast<LONG>(a - b) > 0 ? a : b; };
        const auto earlier = [](DWORD a, DWORD b) { return static_cast<LONG>(a - b) < 0 ? a : b; };
        const DWORD from = later(Earliest(g_program), Earliest(g_reference));
        const DWORD to = earlier(Latest(g_program), Latest(g_reference));
        if (static_cast<LONG>(to - from) >= 0) {
            return swprintf(out, n, L"program %ld of %ld reference %ld of %ld common %lu", Within(g_program, from, to),
                            programs, Within(g_reference, from, to), references, static_cast<unsigned long>(to - from));
        }
    }
    return swprintf(out, n, L"program 0 of %ld reference 0 of %ld common none", programs, references);
}

LRESULT CALLBACK StatsProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_GETTEXT && wp > 0) {
        const int n = Stats(reinterpret_cast<wchar_t*>(lp), static_cast<int>(wp));
        return n < 0 ? 0 : n;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == g_down || msg == g_double) {
        ++g_clicks;
        (GetMessageExtraInfo() == kReferenceTag ? g_reference : g_program)
            .push_back(static_cast<DWORD>(GetMessageTime()));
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
    g_program.reserve(1 << 16);
    g_reference.reserve(1 << 16);
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"ClickTarget";
    RegisterClassW(&wc);
    WNDCLASSW sc{};
    sc.lpfnWndProc = StatsProc;
    sc.hInstance = wc.hInstance;
    sc.lpszClassName = L"ClickStats";
    RegisterClassW(&sc);
    HWND h = CreateWindowExW(0, wc.lpszClassName, L"clicktarget 0", WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, w, hgt,
                             nullptr, nullptr, wc.hInstance, nullptr);
    // Hidden: it only answers for the figures and takes no clicks.
    CreateWindowExW(0, sc.lpszClassName, L"", WS_CHILD, 0, 0, 1, 1, h, nullptr, wc.hInstance, nullptr);
    ShowCount(h);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
