#pragma once
// The system side of the precise clock: the performance counter, the waits the timing thread can make,
// and the system timer resolution.

#include <windows.h>

#include <cstdint>

#include "runtime/handles_win.h"
#include "runtime/tick_schedule.h"

namespace rt::timing {

int64_t Now();  // performance counter
int64_t CountsFromMicroseconds(int64_t microseconds);

// Once per process: keep a raised timer resolution while our windows are hidden or occluded, which
// newer systems otherwise take away (an auto-clicker's window is usually behind its target).
void KeepTimerResolutionWhenHidden();

// The waits of the timing thread, made and used on that thread only.
class Waits {
  public:
    // Creates the timer: a high-resolution one where the system offers it.
    Waits();
    Waits(const Waits&) = delete;
    Waits& operator=(const Waits&) = delete;

    // Waits `length` counts or until `wake` is set; returns true when `wake` ended the wait.
    bool Long(int64_t length, HANDLE wake);

    // The last stretch before a deadline, by whichever of the timer and the thread delay has lately
    // overshot less. A timer that takes the high-resolution flag may still wake on the millisecond, or
    // only when the system is idle, so this is measured as it goes rather than assumed.
    void Short(int64_t length);
    int64_t ShortLateness() const { return ShortByDelay() ? delayLate_.Value() : timerLate_.Value(); }
    bool ShortByDelay() const { return delay_ && delayLate_.Value() <= timerLate_.Value(); }
    // With a deadline far off: one short wait by the method not in use, so that its figure stays current.
    void ProbeOther(int64_t length);

    bool highResolutionTimer() const { return highResolution_; }

  private:
    using DelayFn = LONG(NTAPI*)(BOOLEAN, PLARGE_INTEGER);
    void Measured(bool byDelay, int64_t length);
    void TimerWait(int64_t length);
    void DelayWait(int64_t length);

    UniqueKernelHandle timer_;
    bool highResolution_ = false;
    DelayFn delay_ = nullptr;
    Lateness timerLate_;
    Lateness delayLate_;
};

// The 1 ms system timer resolution, held only while some timer below 16 ms runs.
class FineSystemTimer {
  public:
    FineSystemTimer() = default;
    FineSystemTimer(const FineSystemTimer&) = delete;
    FineSystemTimer& operator=(const FineSystemTimer&) = delete;
    ~FineSystemTimer() { Hold(false); }
    void Hold(bool on);

  private:
    bool held_ = false;
};

}  // namespace rt::timing
