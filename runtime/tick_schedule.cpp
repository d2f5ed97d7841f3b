#include "runtime/tick_schedule.h"

#include <algorithm>

namespace rt::timing {

TickSchedule::TickSchedule(int64_t start, int64_t interval) : start_(start), interval_(interval > 0 ? interval : 1) {}

TickSchedule::Take TickSchedule::TakeAt(int64_t now, int64_t early) {
    const int64_t reached = now + early - start_;
    if (reached < next_ * interval_) return {};
    const int64_t index = reached / interval_;  // the latest deadline reached
    Take take{true, index - next_};
    next_ = index + 1;
    return take;
}

Lateness::Lateness(int64_t initial, int percent, int64_t cap)
    : percent_(std::clamp(percent, 0, 100)), cap_(cap), value_(std::clamp<int64_t>(initial, 0, cap)) {}

void Lateness::Add(int64_t late) {
    samples_[next_] = late;
    next_ = (next_ + 1) % kSamples;
    count_ = std::min<size_t>(count_ + 1, size_t{kSamples});
    std::array<int64_t, kSamples> sorted = samples_;
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto at = sorted.begin() + static_cast<std::ptrdiff_t>((count_ - 1) * static_cast<size_t>(percent_) / 100);
    std::nth_element(sorted.begin(), at, end);
    value_ = std::clamp<int64_t>(*at, 0, cap_);
}

WaitStep PlanWait(int64_t remaining, int64_t longLate, int64_t shortLate, int64_t onTime) {
    if (remaining <= onTime) return {};
    // A long wait only pays while its own lateness is small beside the time left; nearer, short waits
    // (which keep closer to time) take over.
    if (remaining > 2 * longLate + shortLate) return {WaitStep::Kind::Long, remaining - longLate};
    // Closer than half a short wait's lateness, serving now misses the deadline by less than waiting would.
    if (remaining * 2 <= shortLate) return {};
    return {WaitStep::Kind::Short, std::max<int64_t>(remaining - shortLate, 1)};
}

WaitStep ChooseWait(const WaitChoice& c) {
    if (c.fine) return c.shortWaitSpent ? WaitStep{} : PlanWait(c.remaining, c.longLate, c.shortLate, c.onTime);
    const bool close = c.remaining <= c.onTime || (c.waitedFor && c.remaining <= c.coarseLate + c.onTime);
    if (close) return {};
    return {WaitStep::Kind::Long, std::max<int64_t>(c.remaining - c.coarseLate, 1)};
}

}  // namespace rt::timing
