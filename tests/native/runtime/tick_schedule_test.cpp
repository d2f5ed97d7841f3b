#include "runtime/tick_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

using rt::timing::ChooseWait;
using rt::timing::Lateness;
using rt::timing::PlanWait;
using rt::timing::TickSchedule;
using rt::timing::WaitChoice;
using rt::timing::WaitStep;
using Kind = WaitStep::Kind;

TEST(TickSchedule, ServesTheLatestDeadlineReachedAndSkipsTheOnesBefore) {
    const struct {
        int64_t now, early;
        bool due;
        int64_t skipped, nextAfter;
    } cases[] = {
        {1099, 0, false, 0, 1100},  // not yet
        {1099, 1, true, 0, 1200},   // within the early margin
        {1100, 0, true, 0, 1200},   // on time
        {1199, 0, true, 0, 1200},   // late, but before the next deadline: still this one's tick
        {1200, 0, true, 1, 1300},   // the next one passed too: the first is skipped
        {1350, 0, true, 2, 1400},   // one tick for the latest, never three
    };
    for (const auto& c : cases) {
        TickSchedule s(1000, 100);
        const auto take = s.TakeAt(c.now, c.early);
        EXPECT_EQ(take.due, c.due) << c.now;
        EXPECT_EQ(take.skipped, c.skipped) << c.now;
        EXPECT_EQ(s.NextDeadline(), c.nextAfter) << c.now;
    }
}

TEST(TickSchedule, AServedDeadlineIsNotServedAgain) {
    TickSchedule s(0, 100);
    EXPECT_TRUE(s.TakeAt(150, 0).due);
    EXPECT_FALSE(s.TakeAt(150, 0).due);
    EXPECT_FALSE(s.TakeAt(199, 0).due);
    EXPECT_TRUE(s.TakeAt(200, 0).due);
}

// Late wake-ups, each less than an interval late, neither lose a tick nor move the deadlines: after a
// long run the count and the next deadline are exactly those of a perfect clock.
TEST(TickSchedule, LateWakeUpsDoNotDrift) {
    const int64_t start = 12345, interval = 1000;
    TickSchedule s(start, interval);
    uint32_t seed = 1;
    int64_t served = 0;
    for (int k = 1; k <= 100000; ++k) {
        seed = seed * 1664525u + 1013904223u;
        const int64_t late = static_cast<int64_t>(seed >> 8) % interval;  // 0 .. interval-1
        const auto take = s.TakeAt(start + k * interval + late, 0);
        ASSERT_TRUE(take.due) << k;
        ASSERT_EQ(take.skipped, 0) << k;
        ++served;
    }
    EXPECT_EQ(served, 100000);
    EXPECT_EQ(s.NextDeadline(), start + 100001 * interval);
}

TEST(TickSchedule, ANonPositiveIntervalStillAdvances) {
    TickSchedule s(0, 0);
    EXPECT_TRUE(s.TakeAt(5, 0).due);
    EXPECT_GT(s.NextDeadline(), 5);
}

TEST(Lateness, FollowsAQuantileOfTheRecentSamples) {
    Lateness median(7, 50, 1000);
    EXPECT_EQ(median.Value(), 7);  // nothing measured yet
    for (int64_t v : {30, 10, 20})
        median.Add(v);
    EXPECT_EQ(median.Value(), 20);

    Lateness high(0, 90, 1000);
    for (int64_t v = 1; v <= 10; ++v)
        high.Add(v * 10);
    EXPECT_EQ(high.Value(), 90);
}

TEST(Lateness, ClampsAndForgetsOldSamples) {
    Lateness l(0, 50, 500);
    l.Add(-40);
    EXPECT_EQ(l.Value(), 0);  // woke early: nothing to take off
    for (int i = 0; i < 5; ++i)
        l.Add(5000);
    EXPECT_EQ(l.Value(), 500);
    for (int i = 0; i < 32; ++i)
        l.Add(100);  // a window of recent samples only
    EXPECT_EQ(l.Value(), 100);
}

TEST(PlanWait, PicksTheStepForTheTimeLeft) {
    // Long waits wake up to 1000 late, short ones 100; on time within 50.
    const struct {
        int64_t remaining;
        Kind kind;
        int64_t length;
    } cases[] = {
        {50, Kind::Deliver, 0},    {0, Kind::Deliver, 0},    {-300, Kind::Deliver, 0},
        {80, Kind::Short, 1},      {100, Kind::Short, 1},    {600, Kind::Short, 500},
        {2100, Kind::Short, 2000}, {2101, Kind::Long, 1101}, {50000, Kind::Long, 49000},
    };
    for (const auto& c : cases) {
        const WaitStep step = PlanWait(c.remaining, 1000, 100, 50);
        EXPECT_EQ(step.kind, c.kind) << c.remaining;
        EXPECT_EQ(step.length, c.length) << c.remaining;
    }
    // Nearer than half a short wait's lateness, serving now is closer than waiting.
    EXPECT_EQ(PlanWait(80, 1000, 200, 50).kind, Kind::Deliver);
}

// Fine timers: PlanWait until the deadline's short wait is spent. Coarse ones: one wait aimed at the
// deadline less its usual lateness (300 here), again only after a wake-up far too early. On time within 50.
TEST(ChooseWait, FineOrCoarse) {
    const struct {
        const char* row;
        bool fine;
        int64_t remaining;
        bool spentOrWaited;  // the short wait spent (fine), a wait for this deadline ended (coarse)
        Kind kind;
        int64_t length;
    } rows[] = {
        {"fine, far: long wait", true, 50000, false, Kind::Long, 49000},
        {"fine, near: short wait", true, 600, false, Kind::Short, 500},
        {"fine, short wait spent: served", true, 600, true, Kind::Deliver, 0},
        {"fine, on time", true, 40, false, Kind::Deliver, 0},
        {"coarse, far: one wait less its lateness", false, 50000, false, Kind::Long, 49700},
        {"coarse, nearer than its lateness: still a wait", false, 200, false, Kind::Long, 1},
        {"coarse, woke within its lateness: served", false, 340, true, Kind::Deliver, 0},
        {"coarse, woke far too early: waits again", false, 5000, true, Kind::Long, 4700},
        {"coarse, on time", false, 50, false, Kind::Deliver, 0},
        {"coarse, late", false, -100, true, Kind::Deliver, 0},
    };
    for (const auto& r : rows) {
        WaitChoice c;
        c.fine = r.fine;
        c.remaining = r.remaining;
        c.onTime = 50;
        c.longLate = 1000;
        c.shortLate = 100;
        c.coarseLate = 300;
        (r.fine ? c.shortWaitSpent : c.waitedFor) = r.spentOrWaited;
        const WaitStep step = ChooseWait(c);
        EXPECT_EQ(step.kind, r.kind) << r.row;
        EXPECT_EQ(step.length, r.length) << r.row;
    }
}

// The waits as a millisecond-bound system gives them: a long wait (through the system's timer) ends on
// the next whole millisecond after its length and then some; a short one (a thread delay) 90 us late.
// Paced as the timing thread paces them, every deadline of a 1, 2 and 5 ms timer is served on time.
TEST(PlanWait, MillisecondTimersStillServeEveryDeadline) {
    constexpr int64_t us = 1;
    constexpr int64_t ms = 1000 * us;
    for (int64_t interval : {1 * ms, 2 * ms, 5 * ms}) {
        TickSchedule schedule(0, interval);
        Lateness longLate(2 * ms, 90, 20 * ms), shortLate(0, 50, 2 * ms);
        int64_t now = 37, served = 0, skipped = 0, worst = 0;
        while (now < 2000 * ms) {
            const int64_t deadline = schedule.NextDeadline();
            const WaitStep step = PlanWait(deadline - now, longLate.Value(), shortLate.Value(), 50 * us);
            if (step.kind == Kind::Deliver) {
                const auto take = schedule.TakeAt(now, std::max<int64_t>(50 * us, deadline - now));
                ASSERT_TRUE(take.due);
                ++served;
                skipped += take.skipped;
                worst = std::max(worst, now - deadline);
                now += 20 * us;  // posting
            } else if (step.kind == Kind::Long) {
                const int64_t end = (now + step.length + ms - 1) / ms * ms + 120 * us;
                longLate.Add(end - now - step.length);
                now = end;
            } else {
                shortLate.Add(90 * us);
                now += step.length + 90 * us;
            }
        }
        EXPECT_EQ(skipped, 0) << interval;
        EXPECT_GE(served, 2000 * ms / interval - 1) << interval;
        EXPECT_LT(worst, interval / 2) << interval;
    }
}

}  // namespace
