#pragma once
// One run of clicking with options: when it stops by itself, the interval each next tick waits, where
// a scattered click lands and the presses and releases of one tick. Times are microseconds of any
// steady clock, so the rules run on a simulated one in tests.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/click_options.h"
#include "app/click_rules.h"

namespace app {

// A run begins when clicking starts from idle; a new interval while clicking keeps the run going.
class StopRule {
  public:
    void Begin(int64_t nowUs, int32_t count, int32_t seconds);
    bool limited() const { return count_ > 0 || limitUs_ > 0; }
    // Before a tick's clicks: whether the time limit has passed (the tick then stops without clicking).
    bool TimeIsUp(int64_t nowUs) const { return limitUs_ > 0 && nowUs - startUs_ >= limitUs_; }
    // After a tick's clicks: whether that was the run's last tick.
    bool CountTick();
    // Milliseconds from `nowUs` to the time limit (at least 1), or 0 without one.
    int32_t MsUntilTimeLimit(int64_t nowUs) const;
    int64_t ticks() const { return ticks_; }

  private:
    int64_t startUs_ = 0, limitUs_ = 0, ticks_ = 0;
    int32_t count_ = 0;
};

// The wait between a start and the run it starts: the whole seconds it shows and when its timer wakes.
class StartCountdown {
  public:
    void Begin(int64_t nowUs, int32_t delayMs) { endUs_ = nowUs + int64_t{delayMs} * 1000; }
    bool Over(int64_t nowUs) const { return nowUs >= endUs_; }
    // The seconds left, rounded up: "3" from the start of a 2.5 s wait, never 0 before its end.
    int32_t SecondsLeft(int64_t nowUs) const;
    // Milliseconds (at least 1, rounded up) to the next change of the seconds shown, or to the end.
    int32_t MsToNextChange(int64_t nowUs) const;

  private:
    int64_t endUs_ = 0;
};
// What the start button and the floating box show meanwhile.
std::u16string CountdownText(int32_t secondsLeft);

using ClickRandom = std::mt19937;

// Uniform in [interval - j, interval + j] with j = min(jitter, interval - 1): never below 1 ms and the
// mean stays the typed interval.
int32_t DrawInterval(int32_t interval, int32_t jitter, ClickRandom& random);
// The waits of a timer whose every next interval is drawn anew. A new interval counts from the moment it
// is set, that is from a tick that came a little late; so each wait is aimed at the previous deadline
// plus the drawn interval, and lateness and whole-millisecond rounding never add up. After a stall of
// more than 20 ms (or a tick far too early) the deadlines start afresh from that tick, as the click
// timer's catch-up does.
class DrawnDeadlines {
  public:
    // The first wait from `nowUs`.
    int32_t Start(int64_t nowUs, int32_t drawnMs);
    // At a tick at `nowUs`: the wait to the previous deadline plus `drawnMs`, at least 1 ms.
    int32_t Next(int64_t nowUs, int32_t drawnMs);

  private:
    int64_t deadlineUs_ = 0;
};

// A point uniformly within +-px of `at` on both axes (kept inside 32 bits).
Coordinate DrawScatter(Coordinate at, int32_t px, ClickRandom& random);

// The mouse_event calls of one tick: each made `waitAfterMs` before the next one.
struct ClickStep {
    uint32_t flags;
    int32_t waitAfterMs;
};
// One click of the button (two in double-click mode). A hold keeps each press down for holdMs, when
// all the holds of a tick fit in the shortest interval that may follow (else no hold); without a hold,
// a click is one call with the press and release flags together.
std::vector<ClickStep> PlanTick(ClickButton button, bool doubleClick, int32_t holdMs, int32_t shortestIntervalMs);

}  // namespace app
