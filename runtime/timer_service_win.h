#pragma once
// The clock behind the form timers: ticks at start + k * interval, delivered on the GUI thread.
// A timing thread only waits and posts; the tick itself always runs on the thread that started it.
// While a tick has not run yet, the deadlines that pass are skipped, so ticks never come in a burst.

#include <cstdint>
#include <functional>

namespace rt::timing {

// Starts periodic ticks for `key`, or restarts them with a new interval (the countdown starts anew).
void Start(const void* key, int intervalMs, std::function<void()> tick);
// Stops the ticks of `key`; no tick of it runs afterwards. The timing thread ends with the last timer.
void Stop(const void* key);

// What the clock has measured of the system's waits, for the benchmark.
struct ClockReport {
    bool started = false;
    bool highResolutionTimer = false;  // the system took the high-resolution flag
    bool shortByDelay = false;         // the last stretch before a deadline is waited by the thread delay
    double shortLatenessUs = 0;        // how late that wait lately woke (median)
    // Deadlines passed over since the program started: the timing thread woke too late for them, or
    // the GUI thread was still busy with an earlier tick (and another one was already waiting).
    uint64_t skippedLate = 0;
    uint64_t skippedBusy = 0;
};
ClockReport Report();

}  // namespace rt::timing
