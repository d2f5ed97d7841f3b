#include "app/option_clicks_win.h"

#include <algorithm>
#include <chrono>

#include "runtime/system_win.h"

namespace app {

namespace {

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

OptionClicks::OptionClicks(rt::Form& form, rt::InputGate& gate, std::function<void()> stop)
    : holdTimer(form, 0, false, rt::TimerClock::Precise),
      limitTimer(form, 0),
      gate_(gate),
      stop_(std::move(stop)),
      random_(static_cast<ClickRandom::result_type>(NowUs())) {
    holdTimer.onTick = [this] {
        holdTimer.SetEnabled(false);
        RunSteps(true);
    };
    limitTimer.onTick = [this] { stop_(); };
}

int32_t OptionClicks::Started(bool newRun, int32_t interval, int64_t nowUs) {
    interval_ = interval;
    if (newRun) {
        rule_.Begin(nowUs, options_.count, options_.seconds);
        if (const int32_t ms = rule_.MsUntilTimeLimit(nowUs)) {
            limitTimer.SetInterval(ms);
            limitTimer.SetEnabled(true);
        }
    }
    return deadlines_.Start(nowUs, DrawInterval(interval, options_.jitterMs, random_));
}

void OptionClicks::Stopped() {
    limitTimer.SetEnabled(false);
    holdTimer.SetEnabled(false);
    steps_.clear();
    nextStep_ = 0;
    rule_ = {};
}

OptionClicks::TickResult OptionClicks::Tick(bool doubleClick, std::optional<Coordinate> lockPoint, int64_t nowUs) {
    if (rule_.TimeIsUp(nowUs)) return {};
    FinishLastTick();
    if (lockPoint && options_.scatterPx > 0) {
        const Coordinate p = DrawScatter(*lockPoint, options_.scatterPx, random_);
        gate_.MoveCursor(p.x, p.y);
    }
    const int32_t jitter = std::clamp(options_.jitterMs, 0, std::max(interval_ - 1, 0));
    steps_ = PlanTick(options_.button, doubleClick, options_.holdMs, interval_ - jitter);
    nextStep_ = 0;
    RunSteps(true);
    TickResult result{.clicked = true, .last = rule_.CountTick()};
    if (jitter > 0 && !result.last)
        result.nextInterval = deadlines_.Next(nowUs, DrawInterval(interval_, jitter, random_));
    return result;
}

void OptionClicks::FinishLastTick() {
    holdTimer.SetEnabled(false);
    RunSteps(false);
}

void OptionClicks::RunSteps(bool waitForHolds) {
    while (nextStep_ < steps_.size()) {
        const ClickStep step = steps_[nextStep_++];
        gate_.MouseEvent(step.flags);
        if (waitForHolds && step.waitAfterMs > 0 && nextStep_ < steps_.size()) {
            holdTimer.SetInterval(step.waitAfterMs);
            holdTimer.SetEnabled(true);
            return;
        }
    }
}

}  // namespace app
