#pragma once
// Deadline arithmetic of the precise clock. Times are counts of one fixed-rate integer clock.

#include <array>
#include <cstddef>
#include <cstdint>

namespace rt::timing {

// The ticks of one timer fall due at start + k * interval (k = 1, 2, ...). A wake-up that comes late
// still serves its deadline as long as the next one has not passed; later than that, it serves the
// latest one reached and tells how many it passed over (the caller may make them up). So the
// long-run rate is exact and nothing drifts.
class TickSchedule {
  public:
    TickSchedule() = default;
    TickSchedule(int64_t start, int64_t interval);

    int64_t NextDeadline() const { return start_ + next_ * interval_; }
    int64_t Interval() const { return interval_; }

    struct Take {
        bool due = false;
        int64_t skipped = 0;  // deadlines passed over before the one served
    };
    // At time `now`, counting a wake-up up to `early` before a deadline as on time: serves the latest
    // deadline reached, if any, and moves past it.
    Take TakeAt(int64_t now, int64_t early);

  private:
    int64_t start_ = 0;
    int64_t interval_ = 1;
    int64_t next_ = 1;
};

// How late one kind of wait tends to wake: a quantile of its recent lateness, so the next wait can be
// asked to end that much earlier. Stays at `initial` until the first sample, and within [0, cap].
class Lateness {
  public:
    Lateness(int64_t initial, int percent, int64_t cap);
    void Add(int64_t late);
    int64_t Value() const { return value_; }

  private:
    static constexpr size_t kSamples = 32;
    std::array<int64_t, kSamples> samples_{};
    size_t count_ = 0;
    size_t next_ = 0;
    int percent_;
    int64_t cap_;
    int64_t value_;
};

// The next step towards a deadline `remaining` away: hand the tick over now, a long wait (one that also
// watches for changes) ending `longLate` before the deadline while the deadline is more than twice
// that away, or else a short one ending `shortLate` before. A deadline less than `onTime` away, or
// nearer than half a short wait's usual lateness, is served at once.
struct WaitStep {
    enum class Kind { Deliver, Long, Short };
    Kind kind = Kind::Deliver;
    int64_t length = 0;
};
WaitStep PlanWait(int64_t remaining, int64_t longLate, int64_t shortLate, int64_t onTime);

// What the timing thread knows when it chooses its next step towards the nearest deadline.
struct WaitChoice {
    bool fine = false;      // some timer runs below the system's own tick
    int64_t remaining = 0;  // to the deadline
    int64_t onTime = 0;     // nearer than this, the deadline is served at once
    // Fine: how late a long and a short wait tend to wake, and whether the deadline's short wait is spent.
    int64_t longLate = 0, shortLate = 0;
    bool shortWaitSpent = false;
    // Coarse: how late a wait tends to wake, and whether one for this deadline has ended already.
    int64_t coarseLate = 0;
    bool waitedFor = false;
};
// Fine timers go by PlanWait, one short wait per deadline at most (a second buys a few tens of
// microseconds for another wake-up). With every timer at the system's tick or more, one wait per
// deadline, aimed to end on it as often early as late, and the tick goes at the wake-up: only a
// wake-up far too early waits again.
WaitStep ChooseWait(const WaitChoice& c);

}  // namespace rt::timing
