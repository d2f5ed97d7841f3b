#include "runtime/precise_clock_win.h"

#include <mmsystem.h>

#include <algorithm>
#include <array>

namespace rt::timing {

namespace {

int64_t CounterRate() {
    static const int64_t rate = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<int64_t>(f.QuadPart);
    }();
    return rate;
}

// Relative due time in 100 ns units, as the system's waits take it (negative means relative).
LARGE_INTEGER RelativeDue(int64_t counts) {
    LARGE_INTEGER due;
    due.QuadPart = -std::max<int64_t>(1, counts * 10'000'000 / CounterRate());
    return due;
}

// Whole milliseconds, rounded up, for the waits that take no finer unit.
int64_t Milliseconds(int64_t counts) {
    return std::max<int64_t>(1, (counts * 1000 + CounterRate() - 1) / CounterRate());
}

template <typename Fn>
Fn Resolve(const wchar_t* module, const char* name) {
    const HMODULE m = GetModuleHandleW(module);
    const FARPROC p = m ? GetProcAddress(m, name) : nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(p));
}

// Not in every SDK's headers; the values are fixed by the system.
constexpr DWORD kHighResolutionTimer = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr int kProcessPowerThrottling = 4;
constexpr ULONG kPowerThrottlingVersion = 1;
constexpr ULONG kIgnoreTimerResolution = 0x4;
struct PowerThrottlingState {
    ULONG Version, ControlMask, StateMask;
};

}  // namespace

int64_t Now() {
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<int64_t>(c.QuadPart);
}

int64_t CountsFromMicroseconds(int64_t microseconds) {
    return microseconds * CounterRate() / 1'000'000;
}

void KeepTimerResolutionWhenHidden() {
    using SetInfoFn = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);
    static const bool done = [] {
        if (const auto set = Resolve<SetInfoFn>(L"kernel32.dll", "SetProcessInformation")) {
            // Controlled, and not throttled: timer resolution requests hold whatever the window state.
            PowerThrottlingState state{kPowerThrottlingVersion, kIgnoreTimerResolution, 0};
            set(GetCurrentProcess(), kProcessPowerThrottling, &state, sizeof state);
        }
        return true;
    }();
    (void)done;
}

// Both short waits start unmeasured, at no lateness: the one chosen shows its real figure within a wait.
Waits::Waits()
    : timerLate_(0, 50, 2 * CountsFromMicroseconds(1000)), delayLate_(0, 50, 2 * CountsFromMicroseconds(1000)) {
    using CreateTimerFn = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD);
    if (const auto create = Resolve<CreateTimerFn>(L"kernel32.dll", "CreateWaitableTimerExW")) {
        timer_.reset(create(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS));
        highResolution_ = static_cast<bool>(timer_);
    }
    if (!timer_) timer_.reset(CreateWaitableTimerW(nullptr, FALSE, nullptr));
    delay_ = Resolve<DelayFn>(L"ntdll.dll", "NtDelayExecution");
}

bool Waits::Long(int64_t length, HANDLE wake) {
    if (!timer_) return WaitForSingleObject(wake, static_cast<DWORD>(Milliseconds(length))) == WAIT_OBJECT_0;
    const LARGE_INTEGER due = RelativeDue(length);
    SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE);
    const HANDLE handles[] = {wake, timer_.get()};
    return WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0;
}

void Waits::Short(int64_t length) {
    Measured(ShortByDelay(), length);
}

void Waits::ProbeOther(int64_t length) {
    if (delay_) Measured(!ShortByDelay(), length);
}

void Waits::Measured(bool byDelay, int64_t length) {
    const int64_t before = Now();
    if (byDelay)
        DelayWait(length);
    else
        TimerWait(length);
    (byDelay ? delayLate_ : timerLate_).Add(Now() - before - length);
}

void Waits::TimerWait(int64_t length) {
    if (!timer_) return Sleep(static_cast<DWORD>(Milliseconds(length)));
    const LARGE_INTEGER due = RelativeDue(length);
    SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE);
    WaitForSingleObject(timer_.get(), INFINITE);
}

void Waits::DelayWait(int64_t length) {
    LARGE_INTEGER due = RelativeDue(length);
    delay_(FALSE, &due);
}

void FineSystemTimer::Hold(bool on) {
    if (on == held_) return;
    held_ = on;
    if (on)
        timeBeginPeriod(1);
    else
        timeEndPeriod(1);
}

}  // namespace rt::timing
