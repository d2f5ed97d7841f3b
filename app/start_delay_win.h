#pragma once
// The wait between a start and the run or sequence it starts: a GUI timer that wakes only when the
// seconds shown change and at the end, so that nothing spins meanwhile.

#include <cstdint>
#include <functional>

#include "app/click_run.h"
#include "runtime/timer_win.h"

namespace app {

class StartDelay {
  public:
    // `nowUs`: microseconds of a steady clock.
    StartDelay(rt::Form& form, int64_t (*nowUs)());

    // Counts `delayMs` down from now: `onSeconds` at once and at each change of the whole seconds left,
    // `onOver` at the end.
    void Begin(int32_t delayMs);
    // Called off; nothing of it runs after this.
    void Cancel() { timer.SetEnabled(false); }
    bool Pending() { return timer.Enabled(); }

    std::function<void(int32_t secondsLeft)> onSeconds;
    std::function<void()> onOver;
    rt::FormTimer timer;

  private:
    void Tick();
    int64_t (*nowUs_)();
    StartCountdown countdown_;
};

}  // namespace app
