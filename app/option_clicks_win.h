#pragma once
// The clicks of a run with options: the button, the stop by count or time, the random interval and
// point, and presses held down by a one-shot timer so that the GUI thread never waits. The main window
// takes this path while an option is on, or while the run it started with a limit goes on; at the
// defaults its tick stays the plain one. Every press goes through the main window's input gate.

#include <functional>
#include <optional>
#include <vector>

#include "app/click_options.h"
#include "app/click_run.h"
#include "runtime/input_gate_win.h"
#include "runtime/timer_win.h"

namespace app {

class OptionClicks {
  public:
    // `stop` is the main window's StopClicking.
    OptionClicks(rt::Form& form, rt::InputGate& gate, std::function<void()> stop);

    const ClickOptions& options() const { return options_; }
    // The button, the jitter, the scatter and the hold apply from the next tick; a run's limits are
    // those it started with.
    void SetOptions(const ClickOptions& options) { options_ = options; }
    // No option on, and no limit of the run in progress: the plain clicks do.
    bool plain() const { return options_.ClicksArePlain() && !rule_.limited(); }
    int32_t runInterval() const { return interval_; }

    // Clicking starts from idle (a new run) or gets a new interval while it runs (the run goes on).
    // Returns the interval the click timer waits first.
    int32_t Started(bool newRun, int32_t interval, int64_t nowUs);
    // StopClicking: the run and its limits end, and what is left of the tick's presses is dropped (the
    // gate lets go of a press held down).
    void Stopped();

    // One tick of the click timer. `lockPoint` is where the lock keeps the cursor (none while
    // unlocked). Returns false when the time was up and nothing clicked; `last` tells whether this
    // was the run's last tick, and `nextInterval` the interval the timer waits next (0: unchanged).
    struct TickResult {
        bool clicked = false, last = false;
        int32_t nextInterval = 0;
    };
    TickResult Tick(bool doubleClick, std::optional<Coordinate> lockPoint, int64_t nowUs);

    rt::FormTimer holdTimer;   // the release of a held press
    rt::FormTimer limitTimer;  // the end of a run's time

  private:
    // The rest of the last tick's steps at once: a tick that came early never leaves a press down.
    void FinishLastTick();
    void RunSteps(bool waitForHolds);

    rt::InputGate& gate_;
    std::function<void()> stop_;
    ClickOptions options_;
    StopRule rule_;
    ClickRandom random_;
    DrawnDeadlines deadlines_;
    int32_t interval_ = 0;  // the typed interval of the run
    std::vector<ClickStep> steps_;
    size_t nextStep_ = 0;
};

}  // namespace app
