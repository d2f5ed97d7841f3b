#include "app/click_run.h"

#include <algorithm>
#include <limits>

#include "base/number.h"
#include "texts/texts.h"

namespace app {

void StopRule::Begin(int64_t nowUs, int32_t count, int32_t seconds) {
    startUs_ = nowUs;
    count_ = std::max(count, 0);
    limitUs_ = int64_t{std::max(seconds, 0)} * 1'000'000;
    ticks_ = 0;
}

bool StopRule::CountTick() {
    ++ticks_;
    return count_ > 0 && ticks_ >= count_;
}

int32_t StopRule::MsUntilTimeLimit(int64_t nowUs) const {
    if (limitUs_ <= 0) return 0;
    const int64_t left = startUs_ + limitUs_ - nowUs;
    return static_cast<int32_t>(std::clamp<int64_t>((left + 999) / 1000, 1, limitUs_ / 1000));
}

int32_t StartCountdown::SecondsLeft(int64_t nowUs) const {
    const int64_t left = std::max<int64_t>(endUs_ - nowUs, 0);
    return static_cast<int32_t>((left + 999'999) / 1'000'000);
}

int32_t StartCountdown::MsToNextChange(int64_t nowUs) const {
    const int64_t left = std::max<int64_t>(endUs_ - nowUs, 0);
    // The shown seconds drop when the time left reaches a whole second below them.
    const int64_t untilChange = left % 1'000'000 == 0 ? 1'000'000 : left % 1'000'000;
    const int64_t wait = std::min(left, untilChange);
    return static_cast<int32_t>(std::max<int64_t>((wait + 999) / 1000, 1));
}

std::u16string CountdownText(int32_t secondsLeft) {
    return texts::Format(texts::Name::StartDelayCountdown, {base::ToDecimal16(secondsLeft)});
}

int32_t DrawInterval(int32_t interval, int32_t jitter, ClickRandom& random) {
    const int32_t j = std::clamp(jitter, 0, std::max(interval - 1, 0));
    if (j == 0) return interval;
    return std::uniform_int_distribution<int32_t>(interval - j, interval + j)(random);
}

int32_t DrawnDeadlines::Start(int64_t nowUs, int32_t drawnMs) {
    deadlineUs_ = nowUs + int64_t{drawnMs} * 1000;
    return drawnMs;
}

int32_t DrawnDeadlines::Next(int64_t nowUs, int32_t drawnMs) {
    constexpr int64_t kStallUs = 20'000;
    const int64_t drawnUs = int64_t{drawnMs} * 1000;
    int64_t deadline = deadlineUs_ + drawnUs;
    // A tick comes up to a millisecond or so early (waits are whole milliseconds): that is kept. One far
    // earlier, or a stall, starts the deadlines afresh.
    constexpr int64_t kEarlyUs = 2'000;
    if (deadline > nowUs + drawnUs + kEarlyUs || deadline < nowUs - kStallUs) deadline = nowUs + drawnUs;
    deadlineUs_ = deadline;
    const int64_t waitMs = (deadline - nowUs + 500) / 1000;  // nearest whole millisecond
    return static_cast<int32_t>(std::clamp<int64_t>(waitMs, 1, 1'000'000));
}

Coordinate DrawScatter(Coordinate at, int32_t px, ClickRandom& random) {
    if (px <= 0) return at;
    std::uniform_int_distribution<int32_t> offset(-px, px);
    const auto move = [](int32_t v, int32_t d) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + d, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    const int32_t dx = offset(random), dy = offset(random);
    return {move(at.x, dx), move(at.y, dy)};
}

std::vector<ClickStep> PlanTick(ClickButton button, bool doubleClick, int32_t holdMs, int32_t shortestIntervalMs) {
    const ButtonFlags flags = FlagsFor(button);
    const int clicks = doubleClick ? 2 : 1;
    const bool hold = holdMs > 0 && int64_t{holdMs} * clicks < shortestIntervalMs;
    std::vector<ClickStep> steps;
    for (int i = 0; i < clicks; ++i) {
        if (hold) {
            steps.push_back({flags.down, holdMs});
            steps.push_back({flags.up, 0});
        } else {
            steps.push_back({flags.down | flags.up, 0});
        }
    }
    return steps;
}

}  // namespace app
