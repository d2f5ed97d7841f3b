// timer_bench [SECONDS]: the click timer of the main window (Form1.Timer1, started by StartClicking,
// clicks counted by a stand-in for the input seam) at 1 to 1000 ms, each interval next to a plain
// window timer (SetTimer), a naive timing thread (sleep an interval, post) and a plain thread on a
// periodic high-resolution waitable timer, in the same run. Prints ticks per second, the ratio to the
// ideal, the 50th and 99th percentile of the spacing between ticks, the longest run of back-to-back
// ticks (each less than a quarter interval after the one before), and the CPU seconds per second of
// the process and of its GUI thread. Then the CPU per 1000 real clicks at 1 ms next to two lean
// clickers, and the table again with one CPU-bound process per core running beside it.
// timer_bench SECONDS cpu: only the idle and the CPU-per-click figures; timer_bench SECONDS idle: only idle;
// timer_bench SECONDS loaded: only the runs beside one CPU-bound process per core.
// timer_bench SECONDS sequence: only how far from its deadline each step of a click sequence starts (1 ms
// steps, mixed waits, played as the program plays them) beside the plain clicks at 1 ms, both counted from
// their first action, then how long after a colour appears an `until` goes on; a row that made none (or, for
// a sequence, not every step; for the `until`, no change met) is an error.
// timer_bench spin SECONDS: one such CPU-bound process (started by the benchmark itself).

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/main_window_win.h"
#include "app/forms_win.h"
#include "app/sequence/schedule.h"
#include "app/sequence/sequence_file.h"
#include "app/sequence/sequence_player_win.h"
#include "runtime/handles_win.h"
#include "runtime/system_win.h"
#include "runtime/timer_service_win.h"
#include "runtime/timer_win.h"
#include "runtime/window_support_win.h"
#include "windows/about_windows_win.h"
#include "windows/sponsor_windows_win.h"
#include "tests/bench_win32/run_time_win.h"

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

struct Cpu {
    double process, gui, server;
};

// Read while the threads that matter still run: a thread that has ended takes its time with it.
std::string g_arguments;  // after the program's name, to find it among Linux's processes

Cpu CpuSeconds() {
    const bench::RunTime now = bench::Now(g_arguments);
    return {now.process, now.thread, bench::ServerScheduledSeconds()};
}

Cpu operator-(Cpu a, Cpu b) {
    return {a.process - b.process, a.gui - b.gui, a.server - b.server};
}

// Real clicks only where CPU per click is measured; elsewhere a tick is only a time stamp.
bool g_realClicks = false;
constexpr DWORD kLeftClick = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;

// The input seam: every click of a tick is a time stamp.
class CountingInput : public rt::SystemInput {
  public:
    CountingInput() : previous_(rt::SetSystemInput(this)) { stamps.reserve(1 << 16); }
    ~CountingInput() override { rt::SetSystemInput(previous_); }
    void MouseEvent(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) override {
        stamps.push_back(Seconds());
        if (g_realClicks) mouse_event(flags, dx, dy, data, extra);
    }
    // The timing thread may click through it: the GUI thread reads the stamps only once a run has stopped.
    bool CallableFromAnyThread() const override { return true; }
    std::vector<double> stamps;

  private:
    rt::SystemInput* previous_;
};

// Nothing the benchmark clicks may start a browser.
class NoBrowser : public rt::Browser {
  public:
    NoBrowser() : previous_(rt::SetBrowser(this)) {}
    ~NoBrowser() override { rt::SetBrowser(previous_); }
    bool Start(const std::wstring&, const std::wstring&, rt::BrowserWindow) override { return true; }
    bool OpenDefault(const std::wstring&, rt::BrowserWindow, HWND) override { return true; }

  private:
    rt::Browser* previous_;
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
    size_t longestRun;
    Cpu cpu;
    size_t clicks;
};

// The ticks of a timer started at `start` up to `deadlines` whole intervals (and half an interval more,
// so that a tick on time is not cut off).
Figures Measure(const std::vector<double>& all, double start, int interval, int deadlines, Cpu cpu) {
    const double window = (deadlines + 0.5) * interval / 1000.0;
    std::vector<double> stamps;
    for (double s : all)
        if (s >= start && s <= start + window) stamps.push_back(s);
    std::vector<double> gaps;
    size_t run = stamps.empty() ? 0 : 1, longest = run;
    for (size_t i = 1; i < stamps.size(); ++i) {
        const double gap = (stamps[i] - stamps[i - 1]) * 1000;
        gaps.push_back(gap);
        run = gap < interval / 4.0 ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double q) {
        return gaps.empty() ? 0.0 : gaps[static_cast<size_t>(q * static_cast<double>(gaps.size() - 1))];
    };
    const double n = static_cast<double>(stamps.size());
    return {n / (deadlines * interval / 1000.0),
            n / deadlines,
            at(0.50),
            at(0.99),
            longest,
            {cpu.process / window, cpu.gui / window, cpu.server / window},
            stamps.size()};
}

// A plain window timer on a window of its own, and the ticks of the threads posted to it.
constexpr UINT kPostedTick = WM_APP + 7;
std::vector<double> g_windowTicks;
LRESULT CALLBACK WindowTimerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if ((msg == WM_TIMER && wp == 1) || msg == kPostedTick) {
        g_windowTicks.push_back(Seconds());
        if (g_realClicks) mouse_event(kLeftClick, 0, 0, 0, 0);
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
                  PostMessageW(target, kPostedTick, 0, 0);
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

// The leanest precise clicker: a thread at high priority on a periodic high-resolution waitable timer
// (the 1 ms system timer resolution held), which clicks itself or posts each tick to a window that
// clicks. Its own time stamps go to `stamps`, read once it has ended.
class HighResThread {
  public:
    HighResThread(int interval, HWND postTo, std::vector<double>& stamps)
        : quit_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          thread_([this, interval, postTo, &stamps] { Run(interval, postTo, stamps); }) {}
    ~HighResThread() {
        SetEvent(quit_);
        thread_.join();
        CloseHandle(quit_);
    }

  private:
    void Run(int interval, HWND postTo, std::vector<double>& stamps) {
        using CreateTimerFn = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD);
        constexpr DWORD kHighResolution = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
        const auto create = reinterpret_cast<CreateTimerFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CreateWaitableTimerExW")));
        HANDLE timer = create ? create(nullptr, nullptr, kHighResolution, TIMER_ALL_ACCESS) : nullptr;
        if (!timer) timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
        timeBeginPeriod(1);
        LARGE_INTEGER due;
        due.QuadPart = -10'000LL * interval;
        SetWaitableTimer(timer, &due, interval, nullptr, nullptr, FALSE);
        const HANDLE handles[] = {quit_, timer};
        while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            if (postTo) {
                PostMessageW(postTo, kPostedTick, 0, 0);
                continue;
            }
            stamps.push_back(Seconds());
            if (g_realClicks) mouse_event(kLeftClick, 0, 0, 0, 0);
        }
        CancelWaitableTimer(timer);
        timeEndPeriod(1);
        CloseHandle(timer);
    }

    HANDLE quit_;
    std::thread thread_;
};

// One CPU-bound process per core at normal priority, ended by the benchmark (and by themselves after
// `seconds`, should the benchmark not get to it).
class Load {
  public:
    explicit Load(double seconds) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        job_ = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limit{};
        limit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limit, sizeof limit);
        for (DWORD i = 0; i < info.dwNumberOfProcessors; ++i) {
            std::wstring command = L"\"" + std::wstring(self) + L"\" spin " + std::to_wstring(seconds);
            STARTUPINFOW si{};
            si.cb = sizeof si;
            PROCESS_INFORMATION pi{};
            if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
                continue;
            AssignProcessToJobObject(job_, pi.hProcess);
            CloseHandle(pi.hThread);
            processes_.push_back(pi.hProcess);
        }
    }
    ~Load() {
        for (HANDLE p : processes_) {
            TerminateProcess(p, 0);
            WaitForSingleObject(p, 5000);
            CloseHandle(p);
        }
        CloseHandle(job_);
    }
    size_t count() const { return processes_.size(); }

  private:
    HANDLE job_;
    std::vector<HANDLE> processes_;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// CPU seconds per second of a process and of the Wine server meanwhile (-1: not known).
struct Idle {
    double process, server;
};

// The reference idle window, running for `seconds` (and one to settle) as it measures itself.
struct ReferenceRun {
    rt::UniqueKernelHandle process, output;
    double seconds = 0;
};

std::optional<ReferenceRun> StartReference(double seconds) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self);
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"idle_reference.exe";
    std::wstring command = L"\"" + path + L"\" " + std::to_wstring(seconds);
    // Its figures come on a line of its output; its exit code holds its own figure alone.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return std::nullopt;
    ReferenceRun run{{}, rt::UniqueKernelHandle(readEnd), seconds};
    const rt::UniqueKernelHandle writing(writeEnd);  // the output ends when the child's copy closes
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = writeEnd;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        return std::nullopt;
    const rt::UniqueKernelHandle thread(pi.hThread);
    run.process.reset(pi.hProcess);
    return run;
}

Idle FinishReference(const ReferenceRun& run) {
    std::string output;
    char buffer[256];
    DWORD read = 0;
    while (ReadFile(run.output.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        output.append(buffer, read);
    WaitForSingleObject(run.process.get(), static_cast<DWORD>(run.seconds * 1000) + 30000);
    DWORD millionths = 0;
    GetExitCodeProcess(run.process.get(), &millionths);
    Idle idle{millionths / 1e6, -1};
    std::sscanf(output.c_str(), "%lf %lf", &idle.process, &idle.server);
    return idle;
}

// The reference run on its own, after us.
Idle ReferenceIdle(double seconds) {
    const std::optional<ReferenceRun> run = StartReference(seconds);
    return run ? FinishReference(*run) : Idle{0, -1};
}

int Spin(double seconds) {
    const double end = Seconds() + seconds;
    volatile unsigned sink = 0;
    while (Seconds() < end)
        for (int i = 0; i < 100000; ++i)
            sink = sink * 31 + 7;
    return 0;
}

void Print(const char* what, int interval, const Figures& f) {
    std::printf("%6d ms  %-9s %9.1f  %6.3f  %9.3f  %9.3f  %4zu  %7.4f  %7.4f\n", interval, what, f.perSecond, f.ratio,
                f.p50, f.p99, f.longestRun, f.cpu.process, f.cpu.gui);
}

void Header() {
    std::printf("interval  timer     ticks/s   ratio   p50 (ms)   p99 (ms)   run  CPU s/s      GUI\n");
}

struct Bench {
    CountingInput& input;
    app::Form1& form1;
    HWND plain;
    double seconds;

    static int Deadlines(double seconds, int interval) {
        return std::max(4, static_cast<int>(seconds * 1000 / interval));
    }

    Figures Timer1(int interval, double runFor) {
        const int deadlines = Deadlines(runFor, interval);
        const rt::timing::ClockReport before = rt::timing::Report();
        input.stamps.clear();
        form1.mTextBox3.SetText(std::to_wstring(interval));
        const Cpu cpu0 = CpuSeconds();
        const double t0 = Seconds();
        form1.StartClicking();
        RunLoop(plain, (deadlines + 0.5) * interval / 1000.0);
        const Cpu cpu = CpuSeconds() - cpu0;
        form1.StopClicking();
        const Figures f = Measure(input.stamps, t0, interval, deadlines, cpu);
        const rt::timing::ClockReport after = rt::timing::Report();
        waitsPerTick =
            f.clicks == 0 ? 0.0 : static_cast<double>(after.waits - before.waits) / static_cast<double>(f.clicks);
        made = after.madeUp - before.madeUp;
        skipped = after.skipped - before.skipped;
        gaveWay = after.gaveWay - before.gaveWay;
        offThread = after.offThread - before.offThread;
        return f;
    }
    uint64_t made = 0, skipped = 0, gaveWay = 0, offThread = 0;
    double waitsPerTick = 0;

    Figures HighRes(int interval, double runFor, bool posting) {
        const int deadlines = Deadlines(runFor, interval);
        std::vector<double> stamps;
        stamps.reserve(1 << 16);
        g_windowTicks.clear();
        const Cpu cpu0 = CpuSeconds();
        const double t0 = Seconds();
        Cpu cpu{};
        {
            HighResThread thread(interval, posting ? plain : nullptr, stamps);
            RunLoop(plain, (deadlines + 0.5) * interval / 1000.0);
            cpu = CpuSeconds() - cpu0;
        }
        return Measure(posting ? g_windowTicks : stamps, t0, interval, deadlines, cpu);
    }

    Figures Plain(int interval, double runFor, bool naive) {
        const int deadlines = Deadlines(runFor, interval);
        g_windowTicks.clear();
        const Cpu cpu0 = CpuSeconds();
        const double t0 = Seconds();
        Cpu cpu{};
        if (naive) {
            NaiveThread thread(plain, interval);
            RunLoop(plain, (deadlines + 0.5) * interval / 1000.0);
            cpu = CpuSeconds() - cpu0;
        } else {
            SetTimer(plain, 1, static_cast<UINT>(interval), nullptr);
            RunLoop(plain, (deadlines + 0.5) * interval / 1000.0);
            cpu = CpuSeconds() - cpu0;
            KillTimer(plain, 1);
        }
        return Measure(g_windowTicks, t0, interval, deadlines, cpu);
    }

    void PrintTimer1(int interval, const Figures& f) {
        Print("Timer1", interval, f);
        std::printf(
            "                   deadlines made up %llu, skipped %llu; ticks that gave way to input %llu; clicked by "
            "the "
            "timing thread %llu\n",
            static_cast<unsigned long long>(made), static_cast<unsigned long long>(skipped),
            static_cast<unsigned long long>(gaveWay), static_cast<unsigned long long>(offThread));
    }
};

// How far from its own deadline each action (a click, or a step of a sequence) came, in ms, the deadlines
// counted from the first action, so that neither the clicks' start-up nor the sequence's counts: how late
// (an early one is not late), and the signed distance (early is negative).
struct Timeliness {
    size_t count;
    double lateP50, lateP99, lateMax;
    double p50, earliest;
};

// `dueMs[i]`: when action i is due after action 0.
Timeliness TimelinessOf(const std::vector<double>& stamps, const std::vector<double>& dueMs) {
    std::vector<double> off, late;
    for (size_t i = 0; i < stamps.size() && i < dueMs.size(); ++i) {
        off.push_back((stamps[i] - stamps[0]) * 1000 - (dueMs[i] - dueMs[0]));
        late.push_back(std::max(0.0, off.back()));
    }
    std::sort(off.begin(), off.end());
    std::sort(late.begin(), late.end());
    const auto at = [](const std::vector<double>& v, double q) {
        return v.empty() ? 0.0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    return {off.size(),     at(late, 0.50),
            at(late, 0.99), late.empty() ? 0.0 : late.back(),
            at(off, 0.50),  off.empty() ? 0.0 : off.front()};
}

// A small window of ours that shows one colour, painted at once when told, away from the pointer (in the
// corner, so that the steps stay with the timing thread).
class ColourPatch {
  public:
    static constexpr int kX = 200, kY = 200, kSize = 40;
    ColourPatch() {
        rt::RegisterWindowClass(kClass, DefWindowProcW, nullptr, 0, nullptr);
        window_.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClass, L"",
                                      WS_POPUP | WS_VISIBLE, kX, kY, kSize, kSize, nullptr, nullptr, rt::Instance(),
                                      nullptr));
    }
    // Paints it and gives when the colour was on the screen (the drawing flushed).
    double Show(COLORREF colour) {
        rt::WindowDC dc(window_.get());
        const rt::UniqueBrush brush(CreateSolidBrush(colour));
        const RECT all{0, 0, kSize, kSize};
        FillRect(dc.get(), &all, brush.get());
        GdiFlush();
        return Seconds();
    }
    bool shown() const { return window_.get() != nullptr; }

  private:
    static constexpr wchar_t kClass[] = L"BenchColourPatch";
    rt::UniqueWindow window_;
};

// How long after its colour appears an `until` goes on: the patch changes colour at odd moments, and a pass
// waits for each colour in turn with a click after each wait, so each click's stamp is when the run went on.
// The figures beside it: how long one read of the screen's pixel takes, which an `until` makes each poll.
bool UntilRow(CountingInput& input, app::Form1& form1, HWND plain, double seconds) {
    ColourPatch patch;
    if (!patch.shown()) {
        std::fprintf(stderr, "error: no window for the colour\n");
        return false;
    }
    patch.Show(RGB(255, 255, 255));
    RunLoop(plain, 0.2);
    std::vector<double> reads;
    for (int i = 0; i < 200; ++i) {
        const double t = Seconds();
        HDC screen = GetDC(nullptr);
        GetPixel(screen, ColourPatch::kX + 5, ColourPatch::kY + 5);
        ReleaseDC(nullptr, screen);
        reads.push_back((Seconds() - t) * 1000);
    }
    std::sort(reads.begin(), reads.end());
    const std::string at = std::to_string(ColourPatch::kX + 20) + "," + std::to_string(ColourPatch::kY + 20);
    const int passes = std::max(5, static_cast<int>(seconds * 10));
    const auto parsed = sequence::ParseSequence("until " + at + " is #FF0000 timeout 5000\nclick left here\nuntil " +
                                                at + " is #0000FF timeout 5000\nclick left here\n");
    const auto* steps = std::get_if<sequence::Sequence>(&parsed);
    if (!steps) return false;
    input.stamps.clear();
    form1.PlaySequence(*steps, passes, sequence::kNormalSpeed);
    std::vector<double> shown;
    uint32_t seed = 12345;
    for (int k = 0; k < 2 * passes && form1.sequencePlayer().Playing(); ++k) {
        seed = seed * 1664525 + 1013904223;
        RunLoop(plain, 0.020 + (seed >> 8) % 21 / 1000.0);  // 20 to 40 ms, so that the changes fall anywhere
        shown.push_back(patch.Show(k % 2 == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255)));
    }
    const double t0 = Seconds();
    while (form1.sequencePlayer().Playing() && Seconds() < t0 + 6)
        RunLoop(plain, 0.05);
    form1.StopClicking();
    // Each change's click: the first one after it and before the next change.
    std::vector<double> after;
    size_t next = 0;
    for (size_t k = 0; k < shown.size(); ++k) {
        while (next < input.stamps.size() && input.stamps[next] < shown[k])
            ++next;
        const double until = k + 1 < shown.size() ? shown[k + 1] : 1e300;
        if (next < input.stamps.size() && input.stamps[next] < until)
            after.push_back((input.stamps[next] - shown[k]) * 1000);
    }
    std::sort(after.begin(), after.end());
    const auto q = [](const std::vector<double>& v, double f) {
        return v.empty() ? 0.0 : v[static_cast<size_t>(f * static_cast<double>(v.size() - 1))];
    };
    std::printf(
        "  until: the step after it started %.3f ms (p50), %.3f ms (p99), %.3f ms (max) after the colour showed;\n"
        "         %zu of %zu changes met; one read of the screen's pixel %.3f ms (p50), %.3f ms (p99)\n",
        q(after, 0.5), q(after, 0.99), after.empty() ? 0.0 : after.back(), after.size(), shown.size(), q(reads, 0.5),
        q(reads, 0.99));
    std::fflush(stdout);
    if (after.empty()) {
        std::fprintf(stderr, "error: the until met none of the colour changes\n");
        return false;
    }
    return true;
}

// Each step of a sequence is one click at the pointer, so the input's stamps are the steps' starts. The
// sequences play through Form1::PlaySequence, as the program plays them (the gate opened, the filter of
// our own input armed), and end by themselves. False when a row made no step or click, or a sequence not
// every one of its steps: its figures would be of nothing.
bool SequenceRows(CountingInput& input, app::Form1& form1, HWND plain, double seconds) {
    const auto steps = [&](std::initializer_list<int32_t> waits) {
        sequence::Sequence out;
        int64_t total = 0;
        while (total < seconds * 1000)
            for (const int32_t wait : waits) {
                out.push_back(
                    sequence::MouseStep(sequence::StepKind::Click, sequence::Button::Left, std::nullopt, 0, wait));
                total += wait;
            }
        return out;
    };
    // `asked`: when the run was started, for how long its first action took to come.
    const auto print = [&](const char* what, const Timeliness& t, double asked) {
        std::printf("  %-26s %7zu  %8.3f  %8.3f  %8.3f  %8.3f  %8.3f  %8.3f\n", what, t.count, t.lateP50, t.lateP99,
                    t.lateMax, t.p50, t.earliest, input.stamps.empty() ? 0.0 : (input.stamps[0] - asked) * 1000);
        std::fflush(stdout);
    };
    std::printf(
        "\nhow far from its deadline each step or click starts (ms), the deadlines counted from the first of\n"
        "the row: steps or clicks; late p50, p99, max (early counts as 0); signed p50; earliest (early < 0);\n"
        "the first one after the start was asked\n");
    const struct {
        const char* name;
        sequence::Sequence steps;
    } runs[] = {{"sequence, 1 ms steps", steps({1})}, {"sequence, mixed waits", steps({1, 3, 7, 16, 2, 50, 10, 5})}};
    bool made = true;
    double stepsP99 = 0;
    for (const auto& run : runs) {
        std::vector<double> dueMs;
        for (const sequence::TimedAction& t : sequence::Flatten(run.steps, 1, sequence::kNormalSpeed, 0))
            if (t.action.kind != sequence::Action::Kind::Nothing) dueMs.push_back(static_cast<double>(t.atUs) / 1000);
        input.stamps.clear();
        const double t0 = Seconds();
        form1.PlaySequence(run.steps, 1, sequence::kNormalSpeed);
        while (form1.sequencePlayer().Playing() && Seconds() < t0 + seconds * 3 + 1)
            RunLoop(plain, 0.05);
        form1.StopClicking();  // (a run that has ended by itself is stopped already)
        const Timeliness t = TimelinessOf(input.stamps, dueMs);
        print(run.name, t, t0);
        stepsP99 = std::max(stepsP99, t.lateP99);
        if (input.stamps.size() != dueMs.size()) {
            std::fprintf(stderr, "error: %s: %zu of its %zu steps were made\n", run.name, input.stamps.size(),
                         dueMs.size());
            made = false;
        }
    }
    // The plain clicks at 1 ms: the k-th click after the first is due k ms after it.
    input.stamps.clear();
    form1.mTextBox3.SetText(L"1");
    const double t0 = Seconds();
    form1.StartClicking();
    RunLoop(plain, seconds);
    form1.StopClicking();
    std::vector<double> dueMs;
    for (size_t k = 0; k < input.stamps.size(); ++k)
        dueMs.push_back(static_cast<double>(k));
    const Timeliness clicks = TimelinessOf(input.stamps, dueMs);
    print("plain clicks at 1 ms", clicks, t0);
    if (clicks.count == 0) {
        std::fprintf(stderr, "error: the plain clicks at 1 ms made no click\n");
        made = false;
    }
    std::printf(
        "  late p99: the steps' %.3f ms at most, the clicks' %.3f ms (goal: the steps' within 1.25 times the "
        "clicks')\n",
        stepsP99, clicks.lateP99);
    std::fflush(stdout);
    return UntilRow(input, form1, plain, seconds) && made;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "spin") == 0) return Spin(std::atof(argv[2]));
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const bool cpuOnly = argc > 2 && std::strcmp(argv[2], "cpu") == 0;
    const bool idleOnly = argc > 2 && std::strcmp(argv[2], "idle") == 0;
    const bool loadedOnly = argc > 2 && std::strcmp(argv[2], "loaded") == 0;
    const bool sequenceOnly = argc > 2 && std::strcmp(argv[2], "sequence") == 0;
    for (int i = 1; i < argc; ++i)
        g_arguments += (i > 1 ? " " : "") + std::string(argv[i]);
    CountingInput input;
    NoBrowser noBrowser;
    SetCursorPos(0, 0);  // the real clicks go where no window of ours is
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    form1.Show();  // as at start-up: the main window open, its coordinate display ticking every 50 ms

    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowTimerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"BenchWindowTimer";
    RegisterClassW(&wc);
    HWND plain = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    Bench bench{input, form1, plain, seconds};

    // The sponsor popup slides in at start-up on a 10 ms timer: idle starts when it is in place.
    for (int i = 0; i < 100 && forms.form5().Timer1.Running(); ++i)
        RunLoop(plain, 0.1);
    if (sequenceOnly) {
        forms.form5().Unload();
        return SequenceRows(input, form1, plain, seconds) ? 0 : 1;
    }

    // Idle beside the plainest window with a pointer display (a program of its own), taken in turn three
    // times, with the Wine server's CPU in each look. The threads are read as they come and go. First with
    // the sponsor popup open, as at start-up, its pictures animating; then with it closed.
    const auto idleLooks = [&](const char* what) {
        RunLoop(plain, 3.0);  // what start-up leaves behind settles first, as the reference's first second does
        bench::KeptRunTime own(bench::OwnPid(g_arguments)), server(bench::ServerPid());
        const auto cpuNow = [&] {
            const double s = own.Seconds();
            return s >= 0 ? s : CpuSeconds().process;
        };
        const double look = std::max(seconds, 10.0);
        std::vector<double> ours, reference, oursServer, referenceServer, oursWith, referenceWith;
        bool serverKnown = true;
        for (int turn = 0; turn < 3; ++turn) {
            const double cpu0 = cpuNow(), server0 = server.Seconds();
            const double t0 = Seconds();
            RunLoop(plain, look);
            const double cpu1 = cpuNow(), server1 = server.Seconds();
            const double took = Seconds() - t0;
            const Idle other = ReferenceIdle(look);
            serverKnown = serverKnown && server0 >= 0 && server1 >= 0 && other.server >= 0;
            ours.push_back((cpu1 - cpu0) / took);
            reference.push_back(other.process);
            oursServer.push_back((server1 - server0) / took);
            referenceServer.push_back(other.server);
            oursWith.push_back(ours.back() + oursServer.back());
            referenceWith.push_back(other.process + other.server);
        }
        // And side by side, the reference running meanwhile: what the machine does besides weighs on both
        // alike (the server's figure then covers both, so it is left out).
        std::vector<double> oursBeside, referenceBeside;
        for (int turn = 0; turn < 3; ++turn) {
            const std::optional<ReferenceRun> run = StartReference(look);
            if (!run) break;
            RunLoop(plain, 1.0);  // its start and the second it settles for
            const double cpu0 = cpuNow(), t0 = Seconds();
            RunLoop(plain, look);
            oursBeside.push_back((cpuNow() - cpu0) / (Seconds() - t0));
            referenceBeside.push_back(FinishReference(*run).process);
        }
        const double a = Median(ours), b = Median(reference);
        std::printf(
            "idle, %s, the pointer still, the coordinate display ticking, median of 3: %.4f CPU s/s; the plain "
            "window with a 50 ms pointer display %.4f; ratio %.2f\n",
            what, a, b, b > 0 ? a / b : 0.0);
        std::printf("  the three looks: ours");
        for (double v : ours)
            std::printf(" %.4f", v);
        std::printf(", the plain window");
        for (double v : reference)
            std::printf(" %.4f", v);
        std::printf("\n");
        if (serverKnown) {
            const double c = Median(oursWith), d = Median(referenceWith);
            std::printf(
                "  the Wine server meanwhile (for every process of the prefix), median of 3: %.4f beside ours, "
                "%.4f beside the plain window; with the server: %.4f and %.4f, ratio %.2f\n",
                Median(oursServer), Median(referenceServer), c, d, d > 0 ? c / d : 0.0);
        }
        if (!oursBeside.empty()) {
            const double c = Median(oursBeside), d = Median(referenceBeside);
            std::printf(
                "  side by side, the plain window running meanwhile, median of %zu: %.4f and %.4f, ratio %.2f (goal <= "
                "1.1)\n",
                oursBeside.size(), c, d, d > 0 ? c / d : 0.0);
        }
        std::printf("\n");
        std::fflush(stdout);
    };
    if (!loadedOnly) idleLooks("the sponsor popup open");
    forms.form5().Unload();
    if (!loadedOnly) idleLooks("the sponsor popup closed");
    if (!loadedOnly) {
        // A picture with a tip under a resting pointer: the tip's show, its timers and its hiding.
        RECT lock{};
        GetWindowRect(form1.Image3.hwnd(), &lock);
        SetCursorPos((lock.left + lock.right) / 2, (lock.top + lock.bottom) / 2);
        idleLooks("the sponsor popup closed, the pointer resting on the lock picture");
        SetCursorPos(0, 0);
    }
    if (idleOnly) return 0;
    if (!loadedOnly) {
        std::printf(
            "Spacing is between ticks; run is the longest run of back-to-back ticks; CPU is seconds per second\n");
        std::printf("of the process and of its GUI thread. hi-res: a thread on a periodic high-resolution timer.\n");
        Header();
        for (int interval : {1, 2, 5, 10, 15, 16, 33, 50, 100, 1000}) {
            if (cpuOnly) break;
            bench.PrintTimer1(interval, bench.Timer1(interval, seconds));
            Print("SetTimer", interval, bench.Plain(interval, seconds, false));
            Print("naive", interval, bench.Plain(interval, seconds, true));
            Print("hi-res", interval, bench.HighRes(interval, seconds, false));
            std::fflush(stdout);
        }

        // CPU per click at 1 ms, every click a real mouse_event, next to the two lean designs: the median of
        // five turns each, taken in turn (ours, the references, ours...), so that a busy machine weighs on
        // all of them alike.
        {
            g_realClicks = true;
            const double runFor = std::max(seconds, 3.0);
            const double window = (Bench::Deadlines(runFor, 1) + 0.5) / 1000.0;
            enum Part { kProcess, kGui, kServer, kBoth };
            const auto perThousand = [&](const Figures& f, Part part) {
                const double cpu = part == kProcess  ? f.cpu.process
                                   : part == kGui    ? f.cpu.gui
                                   : part == kServer ? f.cpu.server
                                                     : f.cpu.process + f.cpu.server;
                return f.clicks == 0 ? 0.0 : cpu * window * 1000.0 / static_cast<double>(f.clicks);
            };
            constexpr int kTurns = 5;
            std::vector<Figures> runs[3];
            std::vector<double> waits;
            for (int turn = 0; turn < kTurns; ++turn) {
                runs[0].push_back(bench.Timer1(1, runFor));
                waits.push_back(bench.waitsPerTick);
                runs[1].push_back(bench.HighRes(1, runFor, false));
                runs[2].push_back(bench.HighRes(1, runFor, true));
            }
            // Each column is the median of its own five turns.
            const auto median = [&](int i, Part part) {
                std::vector<double> v;
                for (const Figures& f : runs[i])
                    v.push_back(perThousand(f, part));
                return Median(v);
            };
            const auto clicksPerSecond = [&](int i) {
                std::vector<double> v;
                for (const Figures& f : runs[i])
                    v.push_back(f.perSecond);
                return Median(v);
            };
            const double waitsPerTick = Median(waits);
            g_realClicks = false;
            const char* names[3] = {"Timer1", "hi-res thread, mouse_event", "hi-res thread, posted to a window"};
            std::printf(
                "\nCPU s per 1000 real clicks at 1 ms, median of 5 (process, its GUI thread, the Wine server, process\n"
                "and server; clicks/s):\n");
            for (int i = 0; i < 3; ++i)
                std::printf("  %-34s %.4f  %.4f  %.4f  %.4f  %7.1f\n", names[i], median(i, kProcess), median(i, kGui),
                            median(i, kServer), median(i, kBoth), clicksPerSecond(i));
            std::printf(
                "  Timer1 / posted %.2f, with the server %.2f (goal <= 1.1); Timer1 / leanest %.2f; 1 ms ratio %.3f "
                "(goal >= 0.99); %.2f waits of the timing thread per tick\n",
                median(0, kProcess) / median(2, kProcess), median(0, kBoth) / median(2, kBoth),
                median(0, kProcess) / median(1, kProcess), clicksPerSecond(0) / 1000.0, waitsPerTick);
            std::fflush(stdout);
        }

        // The click options' path against the plain one, every click a real mouse_event: a tick counts once
        // whatever its presses (a hold makes two calls, the release from a one-shot timer).
        {
            g_realClicks = true;
            const double runFor = std::max(seconds, 3.0);
            std::printf(
                "\nwith click options, real clicks (ticks/s, ratio, CPU s per 1000 ticks: process, GUI thread):\n");
            for (int interval : {1, 10}) {
                const int32_t vary = interval == 1 ? 1 : 3;  // at 1 ms neither can act: 1 - 1 leaves no room
                const struct {
                    const char* name;
                    int32_t varied;  // the jitter's or the hold's ms
                    app::ClickOptions options;
                } rows[] = {{"plain", 0, {}}, {"jitter", vary, {.jitterMs = vary}}, {"hold", vary, {.holdMs = vary}}};
                for (const auto& row : rows) {
                    form1.SetClickOptions(row.options);
                    form1.mTextBox3.SetText(std::to_wstring(interval));
                    const int32_t before = form1.clickCount();
                    const Cpu cpuBefore = CpuSeconds();
                    const double started = Seconds();
                    form1.StartClicking();
                    RunLoop(plain, runFor);
                    const Cpu cpu = CpuSeconds() - cpuBefore;
                    form1.StopClicking();
                    const double took = Seconds() - started;
                    const double ticks = form1.clickCount() - before;
                    std::printf("  %4d ms  %-6s %2d ms  %8.1f  %.3f  %.4f  %.4f\n", interval, row.name, row.varied,
                                ticks / took, ticks / took * interval / 1000.0,
                                ticks == 0 ? 0.0 : cpu.process * 1000.0 / ticks,
                                ticks == 0 ? 0.0 : cpu.gui * 1000.0 / ticks);
                    std::fflush(stdout);
                }
            }
            form1.SetClickOptions({});
            g_realClicks = false;
        }
        if (!cpuOnly && !SequenceRows(input, form1, plain, seconds)) return 1;
    }
    if (cpuOnly) return 0;

    // With every core busy: one CPU-bound process per core, for as long as these tables take. At 1 and
    // 2 ms, five turns of ours and the plain thread in turn, every click a real mouse_event; then the
    // longer intervals once.
    {
        const int longer[] = {5, 16, 50};
        constexpr int kLoadedTurns = 5;
        Load load((kLoadedTurns * 4 + std::size(longer) * 2) * (seconds + 0.2) + 10);
        Sleep(1000);  // the processes start
        std::printf("\nwith %zu CPU-bound processes beside it, real clicks, %d turns in turn:\n", load.count(),
                    kLoadedTurns);
        Header();
        g_realClicks = true;
        double rateGap[2] = {}, p99[2] = {};
        for (int turn = 0; turn < kLoadedTurns; ++turn) {
            for (int i = 0; i < 2; ++i) {
                const int interval = i + 1;
                const Figures ours = bench.Timer1(interval, seconds);
                bench.PrintTimer1(interval, ours);
                const Figures plainThread = bench.HighRes(interval, seconds, false);
                Print("hi-res", interval, plainThread);
                rateGap[i] = std::max(rateGap[i], plainThread.ratio - ours.ratio);
                p99[i] = std::max(p99[i], ours.p99);
                std::fflush(stdout);
            }
        }
        g_realClicks = false;
        for (int i = 0; i < 2; ++i)
            std::printf(
                "  %d ms: Timer1 behind the plain thread by %.3f at most (goal <= 0.01); its largest p99 %.2f ms (goal "
                "<= %d)\n",
                i + 1, rateGap[i], p99[i], i + 2);
        // The same load, the clicks only counted: what the clock keeps apart from the system's input path.
        std::printf("the clicks counted, not made (the clock without the system's input path):\n");
        for (int interval : {1, 2}) {
            bench.PrintTimer1(interval, bench.Timer1(interval, seconds));
            Print("hi-res", interval, bench.HighRes(interval, seconds, false));
            std::fflush(stdout);
        }
        std::printf("(a run longer than 21 at 1 ms holds the deadlines that fell due during a catch-up)\n");
        for (int interval : longer) {
            bench.PrintTimer1(interval, bench.Timer1(interval, seconds));
            Print("hi-res", interval, bench.HighRes(interval, seconds, false));
            std::fflush(stdout);
        }
    }

    // The clock alone: a form timer with an empty handler, next to the display timer.
    {
        rt::Form bare(rt::FormDesign{});
        bare.Load();
        rt::FormTimer timer(bare, 1, false, rt::TimerClock::Precise);
        std::vector<double> stamps;
        stamps.reserve(1 << 16);
        timer.onTick = [&] { stamps.push_back(Seconds()); };
        const int deadlines = static_cast<int>(seconds * 1000);
        const Cpu cpu0 = CpuSeconds();
        const double t0 = Seconds();
        timer.SetEnabled(true);
        RunLoop(plain, (deadlines + 0.5) / 1000.0);
        const Cpu cpu = CpuSeconds() - cpu0;
        timer.SetEnabled(false);
        std::printf("\nclock alone at 1 ms (empty handler):\n");
        Print("FormTimer", 1, Measure(stamps, t0, 1, deadlines, cpu));
    }
    const rt::timing::ClockReport report = rt::timing::Report();
    std::printf("\nclock: high-resolution timer flag %s; last stretch by the %s, lately %.0f us late\n",
                report.highResolutionTimer ? "taken" : "refused", report.shortByDelay ? "thread delay" : "timer",
                report.shortLatenessUs);
    DestroyWindow(plain);
    return 0;
}
