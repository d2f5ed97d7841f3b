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
    Stop(false);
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

void FormTimer::SetOffThreadTick(std::function<void()> act) {
    offThreadAct_ = std::move(act);
    if (running_) OffThreadToService();
}

void FormTimer::OffThreadToService() {
    if (clock_ != TimerClock::Precise) return;
    timing::SetOffThreadTicks(this, {offThreadAct_, [this](uint32_t ticks) { MadeOffThread(ticks); }});
}

void FormTimer::MadeOffThread(uint32_t ticks) {
    if (ticks > 0 && onMadeOffThread) GuardedCall([&] { onMadeOffThread(ticks); });
}

void FormTimer::Restart() {
    if (enabled_ && interval_ > 0 && form_.IsLoaded()) {
        const bool wasRunning = running_;
        running_ = true;
        const uint32_t untold = timing::Start(
            this, interval_, [this] { Tick(); }, clock_ == TimerClock::Precise);
        if (!wasRunning && offThreadAct_) OffThreadToService();
        MadeOffThread(untold);
    } else {
        Stop();
    }
}

void FormTimer::Stop(bool tellMade) {
    if (!running_) return;
    running_ = false;
    const uint32_t untold = timing::Stop(this);
    if (tellMade) MadeOffThread(untold);
}

void FormTimer::FormDestroyed() {
    Stop(false);
    offThreadAct_ = {};
    enabled_ = designEnabled_;
    interval_ = designInterval_;
}

}  // namespace rt
