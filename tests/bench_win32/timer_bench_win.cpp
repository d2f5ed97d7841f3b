// timer_bench [SECONDS]: the click timer of the main window (Form1.Timer1, started by StartClicking,
// clicks counted by a stand-in for the input seam) at 1 to 1000 ms, each interval next to a plain
// window timer (SetTimer) and a naive timing thread (sleep an interval, post) in the same run. Prints
// ticks per second, the ratio to the ideal, the 50th and 99th percentile of the spacing between ticks,
// and the CPU seconds per second of the process and of its GUI thread.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/form1_win.h"
#include "app/forms_win.h"
#include "runtime/system_win.h"
#include "runtime/timer_service_win.h"
#include "runtime/timer_win.h"
#include "windows/side_windows_win.h"

namespace {

double Seconds() {
    static const double rate = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / rate;
}

double Total(FILETIME kernel, FILETIME user) {
    const auto value = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(value(kernel) + value(user)) / 1e7;
}

struct Cpu {
    double process, gui;
};

Cpu CpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const double process = Total(kernel, user);
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return {process, Total(kernel, user)};
}

Cpu operator-(Cpu a, Cpu b) {
    return {a.process - b.process, a.gui - b.gui};
}

// The input seam: every click of a tick is a time stamp; nothing reaches the system.
class CountingInput : public rt::SystemInput {
  public:
    CountingInput() : previous_(rt::SetSystemInput(this)) { stamps.reserve(1 << 16); }
    ~CountingInput() override { rt::SetSystemInput(previous_); }
    void MouseEvent(DWORD, DWORD, DWORD, DWORD, ULONG_PTR) override { stamps.push_back(Seconds()); }
    std::vector<double> stamps;

  private:
    rt::SystemInput* previous_;
};

constexpr UINT_PTR kEndTimer = 99;

// Runs the GUI thread's message loop, as the program does, until `seconds` have passed.
void RunLoop(HWND timerWindow, double seconds) {
    const double end = Seconds() + seconds;
    SetTimer(timerWindow, kEndTimer, static_cast<UINT>(seconds * 1000) + 1, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == timerWindow && msg.wParam == kEndTimer && Seconds() >= end) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    KillTimer(timerWindow, kEndTimer);
}

struct Figures {
    double perSecond, ratio, p50, p99;
    Cpu cpu;
};

// The ticks of a timer started at `start` up to `deadlines` whole intervals (and half an interval more,
// so that a tick on time is not cut off).
Figures Measure(const std::vector<double>& all, double start, int interval, int deadlines, Cpu cpu) {
    const double window = (deadlines + 0.5) * interval / 1000.0;
    std::vector<double> stamps;
    for (double s : all)
        if (s <= start + window) stamps.push_back(s);
    std::vector<double> gaps;
    for (size_t i = 1; i < stamps.size(); ++i)
        gaps.push_back((stamps[i] - stamps[i - 1]) * 1000);
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double q) {
        return gaps.empty() ? 0.0 : gaps[static_cast<size_t>(q * static_cast<double>(gaps.size() - 1))];
    };
    const double n = static_cast<double>(stamps.size());
    return {n / (deadlines * interval / 1000.0),
            n / deadlines,
            at(0.50),
            at(0.99),
            {cpu.process / window, cpu.gui / window}};
}

// A plain window timer on a window of its own, and the ticks of a naive thread posted to it.
constexpr UINT kNaiveTick = WM_APP + 7;
std::vector<double> g_windowTicks;
LRESULT CALLBACK WindowTimerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if ((msg == WM_TIMER && wp == 1) || msg == kNaiveTick) {
        g_windowTicks.push_back(Seconds());
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The obvious timing thread: sleeps an interval, posts, again.
class NaiveThread {
  public:
    NaiveThread(HWND target, int interval)
        : thread_([this, target, interval] {
              while (!quit_.load()) {
                  Sleep(static_cast<DWORD>(interval));
                  PostMessageW(target, kNaiveTick, 0, 0);
              }
          }) {}
    ~NaiveThread() {
        quit_.store(true);
        thread_.join();
    }

  private:
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

void Print(const char* what, int interval, const Figures& f) {
    std::printf("%6d ms  %-9s %9.1f  %6.3f  %9.3f  %9.3f  %7.4f  %7.4f\n", interval, what, f.perSecond, f.ratio, f.p50,
                f.p99, f.cpu.process, f.cpu.gui);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    CountingInput input;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    form1.Load();  // as at start-up: the coordinate display ticks every 50 ms throughout

    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowTimerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BenchWindowTimer";
    RegisterClassW(&wc);
    HWND plain = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);

    // The sponsor popup slides in at start-up on a 10 ms timer: idle starts when it is in place.
    for (int i = 0; i < 100 && forms.form5().Timer1.Running(); ++i)
        RunLoop(plain, 0.1);

    Cpu cpu0 = CpuSeconds();
    double t0 = Seconds();
    RunLoop(plain, seconds);
    const Cpu idle = CpuSeconds() - cpu0;
    const double idleTime = Seconds() - t0;
    std::printf("idle, the coordinate display ticking: %.4f CPU s/s (GUI thread %.4f)\n\n", idle.process / idleTime,
                idle.gui / idleTime);

    std::printf("Spacing is between ticks; CPU is seconds per second of the process and of its GUI thread.\n");
    std::printf("interval  timer     ticks/s   ratio   p50 (ms)   p99 (ms)  CPU s/s      GUI\n");
    for (int interval : {1, 2, 5, 10, 15, 16, 33, 50, 100, 1000}) {
        // Whole intervals, so the ideal count is exact; half an interval more keeps a tick on time from
        // falling just outside.
        const int deadlines = std::max(4, static_cast<int>(seconds * 1000 / interval));
        const double window = (deadlines + 0.5) * interval / 1000.0;

        const rt::timing::ClockReport before = rt::timing::Report();
        input.stamps.clear();
        form1.mTextBox3.SetText(std::to_wstring(interval));
        cpu0 = CpuSeconds();
        t0 = Seconds();
        form1.StartClicking();
        RunLoop(plain, window);
        form1.StopClicking();
        const rt::timing::ClockReport after = rt::timing::Report();
        Print("Timer1", interval, Measure(input.stamps, t0, interval, deadlines, CpuSeconds() - cpu0));
        std::printf("                   skipped: %llu woken late, %llu GUI busy\n",
                    static_cast<unsigned long long>(after.skippedLate - before.skippedLate),
                    static_cast<unsigned long long>(after.skippedBusy - before.skippedBusy));

        g_windowTicks.clear();
        cpu0 = CpuSeconds();
        t0 = Seconds();
        SetTimer(plain, 1, static_cast<UINT>(interval), nullptr);
        RunLoop(plain, window);
        KillTimer(plain, 1);
        Print("SetTimer", interval, Measure(g_windowTicks, t0, interval, deadlines, CpuSeconds() - cpu0));

        g_windowTicks.clear();
        cpu0 = CpuSeconds();
        t0 = Seconds();
        {
            NaiveThread naive(plain, interval);
            RunLoop(plain, window);
        }
        Print("naive", interval, Measure(g_windowTicks, t0, interval, deadlines, CpuSeconds() - cpu0));
        std::fflush(stdout);
    }

    // The clock alone: a form timer with an empty handler, next to the display timer.
    {
        rt::Form bare(rt::FormSpec{});
        bare.Load();
        rt::FormTimer timer(bare, 1);
        std::vector<double> stamps;
        stamps.reserve(1 << 16);
        timer.onTick = [&] { stamps.push_back(Seconds()); };
        const int deadlines = static_cast<int>(seconds * 1000);
        cpu0 = CpuSeconds();
        t0 = Seconds();
        timer.SetEnabled(true);
        RunLoop(plain, (deadlines + 0.5) / 1000.0);
        timer.SetEnabled(false);
        std::printf("\nclock alone at 1 ms (empty handler):\n");
        Print("FormTimer", 1, Measure(stamps, t0, 1, deadlines, CpuSeconds() - cpu0));
    }
    const rt::timing::ClockReport report = rt::timing::Report();
    std::printf("\nclock: high-resolution timer flag %s; last stretch by the %s, lately %.0f us late\n",
                report.highResolutionTimer ? "taken" : "refused", report.shortByDelay ? "thread delay" : "timer",
                report.shortLatenessUs);
    DestroyWindow(plain);
    return 0;
}
