#pragma once
// The clock behind the form timers: ticks at start + k * interval, delivered on the GUI thread.
// A timing thread only waits and posts; the tick itself always runs on the thread that started it.
// One tick message per timer waits in the queue at most. Deadlines that pass meanwhile are made up
// right after it, back to back, within a cap of 20 ms of the schedule; older ones are skipped, so a
// stall never turns into a long burst.
// Ticks never hold up the user: a tick that arrives while input or a hotkey waits in the GUI thread's
// queue runs only after it, from the system timer, and nothing is made up while input or a repaint waits.

#include <cstdint>
#include <functional>

namespace rt::timing {

// Starts periodic ticks for `key`, or restarts them with a new interval (the countdown starts anew):
// on the precise clock, or else on the system's window timer. A key keeps the clock it started with.
// A restart returns the ticks made off the GUI thread (below) that it has not been told of yet.
uint32_t Start(const void* key, int intervalMs, std::function<void()> tick, bool precise = true);
// Stops the ticks of `key`; no tick of it runs afterwards. The timing thread ends with the last timer.
// Returns the ticks made off the GUI thread (below) that it has not been told of yet.
uint32_t Stop(const void* key);

// Ticks that the timing thread carries out itself, at the deadline, instead of waking the GUI thread
// for each: `act` runs on the timing thread and must touch only what is safe there; `made(n)` then
// tells the GUI thread, on it, of n such ticks, at most about once a frame. Only while the pointer is
// not over a window of the GUI thread: the input a tick makes there must be taken between ticks
// (see above), so there each tick goes to the GUI thread as before. For a running precise timer, kept
// across its restarts until Stop; an empty `act` ends them. Once this call or Stop has returned, no
// `act` given before runs any more.
// A paced act keeps a schedule of its own instead of the timer's: it runs once at a deadline and
// returns the microseconds from now to its next one (0 or less: at once; kNotUntilRestart: none until
// the timer is started anew). While it may not run here, the timer's own ticks go to the GUI thread.
struct OffThreadTicks {
    std::function<void()> act;
    std::function<void(uint32_t)> made;
    std::function<int64_t()> paced;  // in place of `act`
};
void SetOffThreadTicks(const void* key, OffThreadTicks ticks);

// What the clock has measured of the system's waits, for the benchmark.
struct ClockReport {
    bool started = false;
    bool threadRunning = false;        // the timing thread exists (it ends with the last timer)
    bool highResolutionTimer = false;  // the system took the high-resolution flag
    bool shortByDelay = false;         // the last stretch before a deadline is waited by the thread delay
    double shortLatenessUs = 0;        // how late that wait lately woke (median)
    // Since the program started: the waits of the timing thread, deadlines made up behind a late tick, and deadlines
    // skipped beyond the catch-up cap (the GUI thread or the timing thread was late by more than that).
    uint64_t waits = 0;
    uint64_t madeUp = 0;
    uint64_t skipped = 0;
    uint64_t gaveWay = 0;    // ticks that gave way to waiting input and ran from the system timer
    uint64_t offThread = 0;  // ticks the timing thread carried out itself
};
ClockReport Report();

}  // namespace rt::timing
