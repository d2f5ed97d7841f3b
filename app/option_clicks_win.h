#pragma once
// The clicks of a run with options: the button, the stop by count or time, the random interval and
// point, and presses held down by a one-shot timer so that the GUI thread never waits. The main window
// takes this path only while an option is on; at the defaults its tick stays the plain one.

#include <functional>
#include <optional>
#include <vector>

#include "app/click_options.h"
#include "app/click_run.h"
#include "runtime/timer_win.h"

namespace app {

class OptionClicks {
  public:
    // `stop` is the main window's StopClicking.
    OptionClicks(rt::Form& form, std::function<void()> stop);

    const ClickOptions& options() const { return options_; }
    void SetOptions(const ClickOptions& options) { options_ = options; }
    bool plain() const { return options_.IsDefault(); }
    int32_t runInterval() const { return interval_; }

    // Clicking starts from idle (a new run) or gets a new interval while it runs (the run goes on).
    // Returns the interval the click timer waits first.
    int32_t Started(bool newRun, int32_t interval, int64_t nowUs);
    // StopClicking: the time limit ends; a press held down still ends at its time.
    void Stopped();

    // One tick of the click timer. `lockPoint` is where the lock keeps the cursor (none while
    // unlocked). Returns false when the time was up and nothing clicked; `last` tells whether this
    // was the run's last tick, and `nextInterval` the interval the timer waits next (0: unchanged).
    struct TickResult {
        bool clicked = false, last = false;
        int32_t nextInterval = 0;
    };
    TickResult Tick(bool doubleClick, std::optional<Coordinate> lockPoint, int64_t nowUs);

    // Makes every press still held down go up now (the window goes away).
    void ReleaseNow();

    rt::FormTimer holdTimer;   // the release of a held press
    rt::FormTimer limitTimer;  // the end of a run's time

  private:
    void RunSteps(bool waitForHolds);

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
