#include "app/start_delay_win.h"

namespace app {

// The precise clock, so that the first click comes at the end and not up to a system tick after it.
StartDelay::StartDelay(rt::Form& form, int64_t (*nowUs)())
    : timer(form, 0, false, rt::TimerClock::Precise), nowUs_(nowUs) {
    timer.onTick = [this] { Tick(); };
}

void StartDelay::Begin(int32_t delayMs) {
    const int64_t now = nowUs_();
    countdown_.Begin(now, delayMs);
    timer.SetEnabled(true);
    timer.SetInterval(countdown_.MsToNextChange(now));
    if (onSeconds) onSeconds(countdown_.SecondsLeft(now));
}

void StartDelay::Tick() {
    const int64_t now = nowUs_();
    if (countdown_.Over(now)) {
        timer.SetEnabled(false);
        if (onOver) onOver();
        return;
    }
    timer.SetInterval(countdown_.MsToNextChange(now));
    if (onSeconds) onSeconds(countdown_.SecondsLeft(now));
}

}  // namespace app
