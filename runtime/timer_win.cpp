#include "runtime/timer_win.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/dispatch_guard.h"
#include "runtime/form_win.h"
#include "runtime/precise_clock_win.h"
#include "runtime/timer_service_win.h"

namespace rt {

namespace {

// The timer whose system clock tick runs now (GUI thread only); a tick may destroy its own timer.
const void* g_inClockTick = nullptr;

// The timers that tick along with slower ones (GUI thread only).
std::vector<FormTimer*>& AlongTimers() {
    static std::vector<FormTimer*> timers;
    return timers;
}

}  // namespace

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
    if (shown_) RemoveShownWatcher(this);
    std::erase(AlongTimers(), this);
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
    milliseconds = milliseconds < 0 ? 0 : milliseconds;
    if (g_inClockTick == this && milliseconds == interval_ && clock_ == TimerClock::System && running_ && !resting_)
        return;
    interval_ = milliseconds;
    Restart();
}

void FormTimer::Tick() {
    if (inTick_ || !onTick) return;
    inTick_ = true;
    tickedSinceOn_ = true;
    // A failing handler ends this tick only: the timer keeps ticking.
    GuardedCall(onTick);
    inTick_ = false;
}

void FormTimer::SetOffThreadTick(std::function<void()> act) {
    offThreadAct_ = std::move(act);
    pacedAct_ = {};
    if (running_) OffThreadToService();
}

void FormTimer::SetPacedOffThreadTick(std::function<int64_t()> act) {
    offThreadAct_ = {};
    pacedAct_ = std::move(act);
    if (running_) OffThreadToService();
}

void FormTimer::OffThreadToService() {
    if (clock_ != TimerClock::Precise) return;
    timing::SetOffThreadTicks(this, {offThreadAct_, [this](uint32_t ticks) { MadeOffThread(ticks); }, pacedAct_});
}

void FormTimer::MadeOffThread(uint32_t ticks) {
    if (ticks > 0 && onMadeOffThread) GuardedCall([&] { onMadeOffThread(ticks); });
}

void FormTimer::RestWhileHidden(std::function<bool()> shown) {
    if (!shown_) AddShownWatcher(this);
    shown_ = std::move(shown);
    if (running_) FormShownChanged();
}

void FormTimer::Restart() {
    if (enabled_ && interval_ > 0 && form_.IsLoaded()) {
        const bool wasRunning = running_;
        if (!wasRunning) tickedSinceOn_ = false;
        running_ = true;
        resting_ = shown_ && !shown_();
        if (resting_) {
            MadeOffThread(timing::Stop(this));
            return;
        }
        const uint32_t untold = StartClock();
        if (!wasRunning && (offThreadAct_ || pacedAct_)) OffThreadToService();
        MadeOffThread(untold);
    } else {
        Stop();
    }
}

uint32_t FormTimer::StartClock() {
    if (clock_ == TimerClock::System)
        nextDeadline_ = timing::Now() + timing::CountsFromMicroseconds(int64_t{interval_} * 1000);
    return timing::Start(
        this, interval_, [this] { ClockTick(); }, clock_ == TimerClock::Precise);
}

void FormTimer::Stop(bool tellMade) {
    offThreadAct_ = {};
    pacedAct_ = {};
    if (!running_) return;
    running_ = false;
    resting_ = false;
    const uint32_t untold = timing::Stop(this);
    if (tellMade) MadeOffThread(untold);
}

void FormTimer::FormShownChanged() {
    if (!running_ || !shown_) return;
    const bool shown = shown_();
    if (shown == !resting_) return;
    resting_ = !shown;
    MadeOffThread(resting_ ? timing::Stop(this) : StartClock());
    if (!resting_ && tickedSinceOn_) Tick();  // what it drew before it rested may be out of date
}

void FormTimer::TickAlongWithSlowerTimers() {
    if (std::exchange(alongSlower_, true)) return;
    AlongTimers().push_back(this);
}

void FormTimer::ClockTick() {
    if (clock_ == TimerClock::Precise) return Tick();
    // The system clock keeps its period's phase; deadlines that passed while the thread was busy come as
    // one tick.
    const int64_t now = timing::Now(), period = timing::CountsFromMicroseconds(int64_t{interval_} * 1000);
    // Its own tick, already due when it ticked along with a slower timer, may still come: it is that one.
    if (std::exchange(tickedAlong_, false) && now < nextDeadline_ - period / 2) return;
    if (period > 0 && nextDeadline_ <= now) nextDeadline_ += ((now - nextDeadline_) / period + 1) * period;
    const int interval = interval_;  // the tick may stop this timer or change its interval
    const void* const outer = std::exchange(g_inClockTick, this);
    Tick();
    g_inClockTick = outer;
    TickAlong(this, interval);
}

void FormTimer::TickAlong(const void* waking, int wakingInterval) {
    const std::vector<FormTimer*>& along = AlongTimers();
    if (std::all_of(along.begin(), along.end(), [&](const FormTimer* t) { return t == waking; })) return;
    const std::vector<FormTimer*> timers = AlongTimers();  // a tick may add or remove timers
    for (FormTimer* t : timers) {
        if (t == waking || std::find(AlongTimers().begin(), AlongTimers().end(), t) == AlongTimers().end()) continue;
        if (!t->running_ || t->resting_ || t->inTick_ || wakingInterval < 2 * t->interval_) continue;
        // Its next interval counts from this tick, also when its own is about due: left to come, that one
        // would often take a wake-up of its own, a moment after this one.
        t->MadeOffThread(t->StartClock());
        t->tickedAlong_ = true;
        t->Tick();
    }
}

void FormTimer::FormDestroyed() {
    Stop(false);
    enabled_ = designEnabled_;
    interval_ = designInterval_;
}

}  // namespace rt
