#include "app/click_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using app::StopRule;

constexpr int64_t kMs = 1000;

// The click timer's deliveries on a simulated clock: deadlines at k * interval; while the GUI thread
// is stalled nothing runs, and when it wakes the deadlines of the last 20 ms run back to back at that
// moment (older ones are skipped), as the timing service does. Each tick runs the rule as the tick
// handler does and reports whether it clicked; the run ends at the first stop.
struct Simulation {
    int64_t intervalUs;
    std::vector<std::pair<int64_t, int64_t>> stalls;  // [from, to) in microseconds

    struct Result {
        int64_t clicks = 0;
        int64_t stoppedAtUs = -1;
    };
    Result Run(StopRule& rule, int64_t untilUs, std::vector<std::pair<int64_t, int64_t>> intervalChanges = {}) const {
        Result result;
        int64_t interval = intervalUs, last = 0;  // the schedule restarts with a new interval
        int64_t k = 1;
        while (true) {
            for (const auto& [at, newInterval] : intervalChanges)
                if (at > last && at <= last + k * interval) {  // StartClicking again while clicking
                    last = at;
                    interval = newInterval;
                    k = 1;
                }
            int64_t due = last + k * interval;
            if (due > untilUs) return result;
            int64_t now = due;
            for (const auto& [from, to] : stalls)
                if (due >= from && due < to) now = to;
            if (now != due) {  // late: only the last 20 ms of deadlines are made up
                const int64_t reached = (now - last) / interval;
                const int64_t made = std::min<int64_t>(reached - k + 1, std::max<int64_t>(1, 20 * kMs / interval));
                k = reached - made + 1;
            }
            if (rule.TimeIsUp(now)) {
                result.stoppedAtUs = now;
                return result;
            }
            ++result.clicks;
            if (rule.CountTick()) {
                result.stoppedAtUs = now;
                return result;
            }
            ++k;
        }
    }
};

TEST(StopRule, CountAndTimeLimitsOnASimulatedClock) {
    const struct {
        const char* name;
        int64_t intervalUs;
        int32_t count, seconds;
        std::vector<std::pair<int64_t, int64_t>> stalls;
        int64_t clicks, stoppedAtUs;  // -1: never stops
    } cases[] = {
        {"no limits", 10 * kMs, 0, 0, {}, 100, -1},
        {"count at 1 ms", 1 * kMs, 500, 0, {}, 500, 500 * kMs},
        {"count of one", 100 * kMs, 1, 0, {}, 1, 100 * kMs},
        {"count reached inside a catch-up", 1 * kMs, 100, 0, {{90 * kMs, 200 * kMs}}, 100, 200 * kMs},
        {"count past a skipped stretch", 1 * kMs, 100, 0, {{50 * kMs, 500 * kMs}}, 100, 531 * kMs},
        {"seconds", 100 * kMs, 0, 1, {}, 9, 1000 * kMs},
        {"seconds, stopped inside a catch-up", 1 * kMs, 0, 1, {{990 * kMs, 1005 * kMs}}, 989, 1005 * kMs},
        {"count first", 10 * kMs, 50, 1, {}, 50, 500 * kMs},
        {"seconds first", 10 * kMs, 500, 1, {}, 99, 1000 * kMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StopRule rule;
        rule.Begin(0, c.count, c.seconds);
        const auto result = Simulation{c.intervalUs, c.stalls}.Run(rule, 1000 * kMs + 1);
        EXPECT_EQ(result.clicks, c.clicks);
        EXPECT_EQ(result.stoppedAtUs, c.stoppedAtUs);
        if (c.seconds && result.stoppedAtUs >= 0 && result.clicks < c.count)  // within an interval + 20 ms
            EXPECT_LE(result.stoppedAtUs, c.seconds * 1000 * kMs + c.intervalUs + 20 * kMs);
    }
}

TEST(StopRule, ANewIntervalWhileClickingKeepsTheRunsCountAndClock) {
    StopRule rule;
    rule.Begin(0, 30, 0);
    // 10 ticks at 10 ms, then StartClicking again with 1 ms at 105 ms: the count goes on, 20 more ticks.
    const auto counted = Simulation{10 * kMs, {}}.Run(rule, 10'000 * kMs, {{105 * kMs, 1 * kMs}});
    EXPECT_EQ(counted.clicks, 30);
    EXPECT_EQ(counted.stoppedAtUs, 125 * kMs);

    StopRule timed;
    timed.Begin(0, 0, 1);
    const auto clocked = Simulation{100 * kMs, {}}.Run(timed, 10'000 * kMs, {{550 * kMs, 300 * kMs}});
    EXPECT_EQ(clocked.clicks, 6);  // 100..500, then 850; the tick at 1150 is past the second
    EXPECT_EQ(clocked.stoppedAtUs, 1150 * kMs);
}

TEST(StopRule, BeginStartsAFreshRunAndTheLimitTimerAimsAtTheEnd) {
    StopRule rule;
    rule.Begin(0, 2, 0);
    EXPECT_FALSE(rule.CountTick());
    EXPECT_TRUE(rule.CountTick());
    rule.Begin(5 * kMs, 2, 0);  // stopping and starting again: a new run of two
    EXPECT_FALSE(rule.CountTick());
    EXPECT_FALSE(StopRule{}.limited());

    rule.Begin(1000 * kMs, 0, 2);
    EXPECT_EQ(rule.MsUntilTimeLimit(1000 * kMs), 2000);
    EXPECT_EQ(rule.MsUntilTimeLimit(2999 * kMs + 1), 1);
    EXPECT_EQ(rule.MsUntilTimeLimit(5000 * kMs), 1);
    EXPECT_FALSE(rule.TimeIsUp(2999 * kMs + 999));
    EXPECT_TRUE(rule.TimeIsUp(3000 * kMs));
    rule.Begin(0, 5, 0);
    EXPECT_EQ(rule.MsUntilTimeLimit(0), 0);
}

// A 2.5 s wait shows 3, 2, 1, each change a wake-up of its timer, and ends on time.
TEST(StartCountdown, ShowsTheSecondsLeftAndWakesAtEachChange) {
    app::StartCountdown countdown;
    countdown.Begin(10 * kMs, 2500);
    const struct {
        int64_t atUs;
        int32_t seconds, nextMs;
        bool over;
    } cases[] = {
        {10 * kMs, 3, 500, false},    {510 * kMs, 2, 1000, false}, {510 * kMs - 1, 3, 1, false},
        {1510 * kMs, 1, 1000, false}, {2000 * kMs, 1, 510, false}, {2509 * kMs + 1, 1, 1, false},
        {2510 * kMs, 0, 1, true},     {9000 * kMs, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atUs);
        EXPECT_EQ(countdown.SecondsLeft(c.atUs), c.seconds);
        EXPECT_EQ(countdown.MsToNextChange(c.atUs), c.nextMs);
        EXPECT_EQ(countdown.Over(c.atUs), c.over);
    }
    countdown.Begin(0, 60'000);
    EXPECT_EQ(countdown.SecondsLeft(0), 60);
    EXPECT_EQ(app::CountdownText(3), u"3 秒后开始");
}

TEST(JitterDraw, StaysInBoundsWithTheTypedMean) {
    const struct {
        int32_t interval, jitter, lo, hi;
    } cases[] = {{100, 20, 80, 120}, {10, 50, 1, 19}, {1, 5, 1, 1}, {5000, 1000, 4000, 6000}, {50, 0, 50, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " +- " << c.jitter);
        app::ClickRandom random(12345);
        constexpr int kDraws = 200'000;
        int64_t sum = 0;
        int32_t lo = INT32_MAX, hi = INT32_MIN;
        for (int i = 0; i < kDraws; ++i) {
            const int32_t v = app::DrawInterval(c.interval, c.jitter, random);
            sum += v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, c.lo);  // both ends are reached
        EXPECT_EQ(hi, c.hi);
        const double mean = static_cast<double>(sum) / kDraws;
        const double width = c.hi - c.lo;
        // The standard error of the mean of a uniform draw is width / sqrt(12 * n); allow five of them.
        EXPECT_NEAR(mean, c.interval, 5 * width / std::sqrt(12.0 * kDraws) + 1e-9);
    }
}

TEST(DrawnDeadlines, LatenessAndRoundingDoNotAddUp) {
    // Each tick runs a little after (or before) the wait it was given ended; waits are whole milliseconds.
    const struct {
        int32_t interval, jitter;
        int64_t latenessUs;
    } cases[] = {{10, 3, 900}, {10, 0, 900}, {2, 1, 400}, {100, 50, 3000}, {10, 3, -300}, {10, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " +- " << c.jitter << ", late " << c.latenessUs);
        app::ClickRandom random(99);
        app::DrawnDeadlines deadlines;
        int64_t now = 0;
        int64_t wait = deadlines.Start(now, app::DrawInterval(c.interval, c.jitter, random));
        constexpr int kTicks = 20'000;
        for (int i = 0; i < kTicks; ++i) {
            now += wait * 1000 + c.latenessUs;
            wait = deadlines.Next(now, app::DrawInterval(c.interval, c.jitter, random));
            ASSERT_GE(wait, 1);
        }
        // The mean spacing is the typed interval (a naive restart would give interval + lateness).
        const double meanMs = static_cast<double>(now) / kTicks / 1000.0;
        EXPECT_NEAR(meanMs, c.interval, 0.02 * c.interval + 0.01);
    }
    // After a stall the deadlines start again from the late tick instead of bursting.
    app::DrawnDeadlines deadlines;
    deadlines.Start(0, 10);
    EXPECT_EQ(deadlines.Next(500'000, 10), 10);
    EXPECT_EQ(deadlines.Next(515'000, 10), 5);   // the deadline 520 ms
    EXPECT_EQ(deadlines.Next(519'500, 10), 11);  // half a millisecond early: the deadline stays, 530 ms
    EXPECT_EQ(deadlines.Next(519'600, 10), 10);  // 20 ms early: afresh
}

TEST(ScatterDraw, CoversTheSquareAroundThePoint) {
    app::ClickRandom random(7);
    int seen[7][7] = {};
    for (int i = 0; i < 20'000; ++i) {
        const auto p = app::DrawScatter({100, -50}, 3, random);
        ASSERT_TRUE(p.x >= 97 && p.x <= 103 && p.y >= -53 && p.y <= -47) << p.x << "," << p.y;
        ++seen[p.x - 97][p.y + 53];
    }
    for (const auto& row : seen)
        for (int n : row)
            EXPECT_GT(n, 250);  // about 408 each
    const auto edge = app::DrawScatter({INT32_MAX, INT32_MIN}, 100, random);
    EXPECT_LE(edge.x, INT32_MAX);
    EXPECT_GE(edge.y, INT32_MIN);
    EXPECT_EQ(app::DrawScatter({4, 5}, 0, random).x, 4);
}

TEST(PlanTick, PressesAndReleasesOfOneTick) {
    using app::ClickButton;
    using Steps = std::vector<app::ClickStep>;
    const auto same = [](const Steps& a, const Steps& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const app::ClickStep& x, const app::ClickStep& y) {
            return x.flags == y.flags && x.waitAfterMs == y.waitAfterMs;
        });
    };
    EXPECT_TRUE(same(app::PlanTick(ClickButton::Left, false, 0, 100), Steps{{6, 0}}));
    EXPECT_TRUE(same(app::PlanTick(ClickButton::Right, true, 0, 100), Steps{{0x18, 0}, {0x18, 0}}));
    EXPECT_TRUE(same(app::PlanTick(ClickButton::Middle, false, 30, 100), Steps{{0x20, 30}, {0x40, 0}}));
    EXPECT_TRUE(same(app::PlanTick(ClickButton::Left, true, 30, 100), Steps{{2, 30}, {4, 0}, {2, 30}, {4, 0}}));
    // No hold when the holds would not fit before the next tick.
    EXPECT_TRUE(same(app::PlanTick(ClickButton::Left, false, 100, 100), Steps{{6, 0}}));
    EXPECT_TRUE(same(app::PlanTick(ClickButton::Left, true, 50, 100), Steps{{6, 0}, {6, 0}}));
    EXPECT_TRUE(same(app::PlanTick(ClickButton::Left, false, 99, 100), Steps{{2, 99}, {4, 0}}));
}

}  // namespace
