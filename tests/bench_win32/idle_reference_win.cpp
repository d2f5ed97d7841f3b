// idle_reference SECONDS: the plainest window with a pointer display, the idle figure the click timer's
// benchmark sets ours beside: a label that a 50 ms window timer rewrites when the pointer has moved.
// It ends itself after SECONDS and returns its CPU seconds per second (in millionths) from the first
// second on, so that starting the process does not count. It also prints that figure and the Wine
// server's over the same time (-1 where it cannot be read) on a line, as CPU seconds per second.

#include <windows.h>

#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/bench_win32/run_time_win.h"

namespace {

constexpr UINT_PTR kShow = 1;
constexpr UINT_PTR kEnd = 2;
constexpr UINT_PTR kSettled = 3;

// Under Wine in nanoseconds (see run_time_win.h), elsewhere in the system's steps.
std::optional<bench::KeptRunTime> g_own, g_server;
double CpuSeconds() {
    if (const double s = g_own->Seconds(); s >= 0) return s;
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return bench::FileTimeSeconds(kernel, user);
}
double g_cpuAtStart = 0, g_serverAtStart = 0;
LARGE_INTEGER g_atStart{};
HWND g_label = nullptr;
POINT g_shown{-1, -1};

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER && wp == kShow) {
        POINT p;
        GetCursorPos(&p);
        if (p.x != g_shown.x || p.y != g_shown.y) {
            wchar_t text[64];
            std::swprintf(text, 64, L"X:%ld Y:%ld", p.x, p.y);
            SetWindowTextW(g_label, text);
            g_shown = p;
        }
        return 0;
    }
    if (msg == WM_TIMER && wp == kSettled) {
        KillTimer(hwnd, kSettled);
        g_cpuAtStart = CpuSeconds();
        g_serverAtStart = g_server->Seconds();
        QueryPerformanceCounter(&g_atStart);
        return 0;
    }
    if (msg == WM_TIMER && wp == kEnd) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    std::string arguments;
    for (int i = 1; i < argc; ++i)
        arguments += (i > 1 ? " " : "") + std::string(argv[i]);
    g_own.emplace(bench::OwnPid(arguments));
    g_server.emplace(bench::ServerPid());
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"IdleReference";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"idle reference", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100, 300,
                                120, nullptr, nullptr, wc.hInstance, nullptr);
    g_label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, hwnd, nullptr, wc.hInstance,
                              nullptr);
    SetTimer(hwnd, kShow, 50, nullptr);
    SetTimer(hwnd, kSettled, 1000, nullptr);
    SetTimer(hwnd, kEnd, static_cast<UINT>(seconds * 1000) + 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    const double cpu = CpuSeconds() - g_cpuAtStart;
    const double server = g_server->Seconds();
    LARGE_INTEGER now, rate;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&rate);
    const double elapsed = static_cast<double>(now.QuadPart - g_atStart.QuadPart) / static_cast<double>(rate.QuadPart);
    DestroyWindow(hwnd);
    if (elapsed <= 0) return 0;
    std::printf("%.6f %.6f\n", cpu / elapsed,
                server >= 0 && g_serverAtStart >= 0 ? (server - g_serverAtStart) / elapsed : -1.0);
    std::fflush(stdout);
    return static_cast<int>(cpu / elapsed * 1e6);
}
