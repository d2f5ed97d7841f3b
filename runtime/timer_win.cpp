#include "runtime/timer_win.h"

#include "runtime/dispatch_guard.h"
#include "runtime/form_win.h"
#include "runtime/timer_service_win.h"

namespace rt {

FormTimer::FormTimer(Form& form, int interval, bool enabled, TimerClock clock)
    : form_(form),
      designInterval_(interval),
      designEnabled_(enabled),
      clock_(clock),
      enabled_(enabled),
      interval_(interval) {
    form.AddPart(this);
}

FormTimer::~FormTimer() {
    Stop();
    form_.RemovePart(this);
}

bool FormTimer::Enabled() {
    form_.Load();
    return enabled_;
}

void FormTimer::SetEnabled(bool enabled) {
    form_.Load();
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Restart();
}

int FormTimer::Interval() {
    form_.Load();
    return interval_;
}

void FormTimer::SetInterval(int milliseconds) {
    form_.Load();
    interval_ = milliseconds < 0 ? 0 : milliseconds;
    Restart();
}

void FormTimer::Tick() {
    if (inTick_ || !onTick) return;
    inTick_ = true;
    // A failing handler ends this tick only: the timer keeps ticking.
    GuardedCall(onTick);
    inTick_ = false;
}

void FormTimer::Restart() {
    if (enabled_ && interval_ > 0 && form_.IsLoaded()) {
        running_ = true;
        timing::Start(
            this, interval_, [this] { Tick(); }, clock_ == TimerClock::Precise);
    } else {
        Stop();
    }
}

void FormTimer::Stop() {
    if (!running_) return;
    running_ = false;
    timing::Stop(this);
}

void FormTimer::FormDestroyed() {
    Stop();
    enabled_ = designEnabled_;
    interval_ = designInterval_;
}

}  // namespace rt
