#include "runtime/tick_delivery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/tick_schedule.h"

namespace {

using rt::timing::CatchUpCap;
using rt::timing::TickChannel;
using rt::timing::TickSchedule;
using rt::timing::TickSettings;
using Delivery = TickChannel::Delivery;

constexpr uint32_t kGen = 7;

// Brings a fresh channel of generation kGen to the given delivery state by real transitions.
void Prepare(TickChannel& c, bool posted, uint32_t owed) {
    c.Publish({kGen, 100, 0});
    if (posted) c.Serve(kGen, 1 + owed, owed);
}

bool Same(const Delivery& a, const Delivery& b) {
    return a.generation == b.generation && a.posted == b.posted && a.owed == b.owed;
}

// Every transition of the timing thread's side: which deadlines post, which are owed, which skipped.
TEST(TickChannel, ServeClaimsOwesOrSkips) {
    const struct {
        const char* row;
        bool posted;
        uint32_t owed;                      // state before
        uint32_t generation, reached, cap;  // the call
        bool post;
        uint32_t addedOwed, skipped;  // its result
        Delivery after;
    } rows[] = {
        {"idle, one deadline: posted", false, 0, kGen, 1, 1, true, 0, 0, {kGen, true, 0}},
        {"idle, woke late for three: one posted, two owed", false, 0, kGen, 3, 5, true, 2, 0, {kGen, true, 2}},
        {"idle, woke late beyond the cap", false, 0, kGen, 9, 2, true, 2, 6, {kGen, true, 2}},
        {"idle, cap 0: one posted, the rest skipped", false, 0, kGen, 4, 0, true, 0, 3, {kGen, true, 0}},
        {"posted: the deadline is owed", true, 0, kGen, 1, 1, false, 1, 0, {kGen, true, 1}},
        {"posted, cap 0: skipped", true, 0, kGen, 1, 0, false, 0, 1, {kGen, true, 0}},
        {"owed up to the cap: skipped", true, 1, kGen, 1, 1, false, 0, 1, {kGen, true, 1}},
        {"owed below the cap: fills it", true, 2, kGen, 5, 4, false, 2, 3, {kGen, true, 4}},
        {"another generation waits: the new one posts", true, 3, kGen + 1, 1, 4, true, 0, 0, {kGen + 1, true, 0}},
        {"nothing reached", true, 1, kGen, 0, 4, false, 0, 0, {kGen, true, 1}},
        {"generation 0 never posts", false, 0, 0, 1, 4, false, 0, 0, {0, false, 0}},
    };
    for (const auto& r : rows) {
        TickChannel c;
        Prepare(c, r.posted, r.owed);
        const TickChannel::Served s = c.Serve(r.generation, r.reached, r.cap);
        EXPECT_EQ(s.post, r.post) << r.row;
        EXPECT_EQ(s.owed, r.addedOwed) << r.row;
        EXPECT_EQ(s.skipped, r.skipped) << r.row;
        EXPECT_TRUE(Same(c.Load(), r.after)) << r.row;
        // Nothing is lost without being counted: every deadline reached is posted, owed or skipped.
        if (r.generation != 0) EXPECT_EQ((s.post ? 1u : 0u) + s.owed + s.skipped, r.reached) << r.row;
    }
}

// Every transition of the GUI thread's side and of a refused post.
TEST(TickChannel, FinishedAndPostFailed) {
    const struct {
        const char* row;
        bool posted;
        uint32_t owed;
        bool restarted;  // a new generation was published before the call
        uint32_t generation;
        bool again;
        Delivery after;
    } finished[] = {
        {"nothing owed: the claim ends", true, 0, false, kGen, false, {kGen, false, 0}},
        {"owed: the next one is posted at once", true, 2, false, kGen, true, {kGen, true, 1}},
        {"last owed one", true, 1, false, kGen, true, {kGen, true, 0}},
        {"restarted in the handler: nothing owed of the old schedule runs",
         true,
         2,
         true,
         kGen,
         false,
         {kGen, false, 0}},
        {"a stale generation changes nothing", true, 2, false, kGen - 1, false, {kGen, true, 2}},
        {"not posted: nothing to finish", false, 0, false, kGen, false, {0, false, 0}},
    };
    for (const auto& r : finished) {
        TickChannel c;
        Prepare(c, r.posted, r.owed);
        if (r.restarted) c.Publish({kGen + 1, 100, 0});
        EXPECT_EQ(c.Finished(r.generation), r.again) << r.row;
        EXPECT_TRUE(Same(c.Load(), r.after)) << r.row;
    }

    TickChannel c;
    Prepare(c, true, 3);
    EXPECT_EQ(c.PostFailed(kGen - 1), 0u);  // another generation's failure: not ours to clear
    EXPECT_TRUE(Same(c.Load(), {kGen, true, 3}));
    EXPECT_EQ(c.PostFailed(kGen), 3u);  // the claim and the owed deadlines go with the refused post
    EXPECT_TRUE(Same(c.Load(), {kGen, false, 0}));
    EXPECT_TRUE(c.Serve(kGen, 1, 3).post);  // so the next deadline posts afresh
}

// A tick held back behind the user's input keeps its claim but loses what was owed behind it.
TEST(TickChannel, DropOwedKeepsTheClaimOnly) {
    const struct {
        const char* row;
        bool posted;
        uint32_t owed;
        uint32_t generation;
        uint32_t dropped;
        Delivery after;
    } rows[] = {
        {"owed behind the tick: dropped", true, 3, kGen, 3, {kGen, true, 0}},
        {"nothing owed", true, 0, kGen, 0, {kGen, true, 0}},
        {"a stale generation changes nothing", true, 2, kGen - 1, 0, {kGen, true, 2}},
        {"not posted: nothing to drop", false, 0, kGen, 0, {0, false, 0}},
    };
    for (const auto& r : rows) {
        TickChannel c;
        Prepare(c, r.posted, r.owed);
        EXPECT_EQ(c.DropOwed(r.generation), r.dropped) << r.row;
        EXPECT_TRUE(Same(c.Load(), r.after)) << r.row;
    }
    // Deadlines reached while the held tick waits are owed anew; when it has run, nothing dropped runs.
    TickChannel c;
    Prepare(c, true, 3);
    c.DropOwed(kGen);
    EXPECT_FALSE(c.Serve(kGen, 1, 20).post);
    EXPECT_TRUE(c.Finished(kGen));   // the one owed since
    EXPECT_FALSE(c.Finished(kGen));  // and no more
    EXPECT_TRUE(Same(c.Load(), {kGen, false, 0}));
}

TEST(TickChannel, OnlyTheGenerationLastPublishedRuns) {
    TickChannel c;
    EXPECT_FALSE(c.Accepts(0));
    c.Publish({3, 10, 0});
    EXPECT_TRUE(c.Accepts(3));
    c.Publish({4, 20, 0});
    EXPECT_FALSE(c.Accepts(3));
    EXPECT_TRUE(c.Accepts(4));
    c.Publish({});
    EXPECT_FALSE(c.Accepts(4));
    EXPECT_FALSE(c.Accepts(0));
}

TEST(TickChannel, RefreshTakesEachChangeOnce) {
    TickChannel c;
    uint32_t seen = 0;
    TickSettings s;
    EXPECT_FALSE(c.Refresh(seen, s));  // nothing published yet
    c.Publish({5, 1000, 42});
    ASSERT_TRUE(c.Refresh(seen, s));
    EXPECT_EQ(s.generation, 5u);
    EXPECT_EQ(s.interval, 1000);
    EXPECT_EQ(s.start, 42);
    EXPECT_FALSE(c.Refresh(seen, s));
    c.Publish({});
    ASSERT_TRUE(c.Refresh(seen, s));
    EXPECT_EQ(s.generation, 0u);
}

TEST(CatchUpCap, TheDeadlinesOfTheWindow) {
    const struct {
        int64_t interval, window;
        uint32_t cap;
    } rows[] = {
        {1, 20, 20}, {2, 20, 10},  {3, 20, 6}, {16, 20, 1}, {20, 20, 1},
        {21, 20, 0}, {200, 20, 0}, {0, 20, 0}, {5, 0, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CatchUpCap(r.interval, r.window), r.cap) << r.interval << " in " << r.window;
}

// Both threads on a clock of whole 10 us steps, as the timer service runs them: the timing thread
// serves every deadline it reaches (those it woke too late for included), the GUI thread runs one
// queued tick per step unless it is stalled.
struct Span {
    int64_t from = 0, to = 0;  // [from, to)
    bool Holds(int64_t t) const { return from <= t && t < to; }
};

struct Scenario {
    const char* row;
    int64_t interval;  // us
    Span guiStall, timingStall;
    int64_t changeAt = -1;  // the GUI thread stops the timer (newInterval 0) or gives it a new interval
    int64_t newInterval = 0;
};

struct Outcome {
    std::vector<int64_t> ticks;  // when each tick ran
    std::vector<uint32_t> generations;
    size_t longestBurst = 0;  // ticks in a row, each less than a quarter interval after the one before
};

constexpr int64_t kMs = 1000;  // the simulated clock counts microseconds
constexpr int64_t kCatchUp = 20 * kMs;
constexpr int64_t kStep = 10;

Outcome Simulate(const Scenario& s, int64_t until) {
    TickChannel channel;
    uint32_t generation = 1;
    channel.Publish({generation, s.interval, 0});
    uint32_t seen = 0;
    TickSettings view;
    TickSchedule schedule;
    uint32_t cap = 0;
    std::deque<uint32_t> queue;
    Outcome out;
    size_t burst = 0;
    int64_t interval = s.interval;
    for (int64_t t = 0; t <= until; t += kStep) {
        if (t == s.changeAt) {
            if (s.newInterval == 0)
                channel.Publish({});
            else
                channel.Publish({++generation, s.newInterval, t});
        }
        if (!s.timingStall.Holds(t)) {
            if (channel.Refresh(seen, view)) {
                schedule = TickSchedule(view.start, view.interval);
                cap = CatchUpCap(view.interval, kCatchUp);
            }
            if (view.generation != 0) {
                const TickSchedule::Take take = schedule.TakeAt(t, 0);
                if (take.due && channel.Serve(view.generation, static_cast<uint32_t>(1 + take.skipped), cap).post)
                    queue.push_back(view.generation);
            }
        }
        if (s.guiStall.Holds(t) || queue.empty()) continue;
        const uint32_t g = queue.front();
        queue.pop_front();
        if (!channel.Accepts(g)) continue;
        if (g != 1) interval = s.newInterval;
        burst = !out.ticks.empty() && t - out.ticks.back() < interval / 4 ? burst + 1 : 1;
        out.longestBurst = std::max(out.longestBurst, burst);
        out.ticks.push_back(t);
        out.generations.push_back(g);
        if (channel.Finished(g)) queue.push_back(g);
    }
    return out;
}

// 100 deadlines of a 1 ms timer (200 ms ones at the end), with the GUI thread or the timing thread
// stalled for a while.
TEST(TickChannel, LateDeadlinesAreMadeUpWithinTheCap) {
    const struct {
        Scenario s;
        size_t ticks, longestBurst;
    } rows[] = {
        {{"on time", kMs, {}, {}, -1, 0}, 100, 1},
        {{"one late: its successor follows at once", kMs, {10'500, 12'500}, {}, -1, 0}, 100, 2},
        {{"many late within the cap: all made up", kMs, {10'500, 25'500}, {}, -1, 0}, 100, 15},
        // The waiting tick and 20 ms of deadlines behind it; the other 29 are skipped.
        {{"a stall beyond the cap", kMs, {10'500, 60'500}, {}, -1, 0}, 71, 21},
        {{"the timing thread woke late", kMs, {}, {10'500, 15'500}, -1, 0}, 100, 5},
        // Deadlines 11 to 15 have run of the 15 owed when the timer stops; nothing runs afterwards.
        {{"stop during catch-up", kMs, {10'500, 25'500}, {}, 25'550, 0}, 15, 5},
        // The same, with a new interval of 5 ms: the old schedule's owed ticks are dropped, the new one
        // ticks from the change (14 deadlines left).
        {{"interval change during catch-up", kMs, {10'500, 25'500}, {}, 25'550, 5 * kMs}, 15 + 14, 5},
    };
    for (const auto& r : rows) {
        const Outcome out = Simulate(r.s, 100 * kMs + 500);
        EXPECT_EQ(out.ticks.size(), r.ticks) << r.s.row;
        EXPECT_EQ(out.longestBurst, r.longestBurst) << r.s.row;
        if (r.s.changeAt < 0) continue;
        for (size_t i = 0; i < out.ticks.size(); ++i) {
            // Nothing of the schedule that was stopped or replaced runs after the change.
            if (out.generations[i] == 1) EXPECT_LT(out.ticks[i], r.s.changeAt) << r.s.row;
            if (out.generations[i] != 1) {
                const int64_t k = static_cast<int64_t>(i) - 15 + 1;
                EXPECT_EQ(out.ticks[i], r.s.changeAt + k * r.s.newInterval) << r.s.row;  // on time, from the change
            }
        }
    }
}

// At 200 ms a made-up tick would follow the late one at once: two clicks a target takes for a double
// click. Nothing is made up there; the deadline that passed while the tick waited is skipped.
TEST(TickChannel, LongIntervalsMakeNothingUp) {
    const Scenario s{"200 ms, the GUI thread stalled across a deadline", 200 * kMs, {150 * kMs, 450 * kMs}, {}, -1, 0};
    const Outcome out = Simulate(s, 1000 * kMs + 500);
    EXPECT_EQ(out.ticks, (std::vector<int64_t>{450 * kMs, 600 * kMs, 800 * kMs, 1000 * kMs}));
    EXPECT_EQ(out.longestBurst, 1u);
}

// The message queue of the stress test: the system's queue holds the slot and the generation.
class Queue {
  public:
    // Refuses now and then, as a full system queue would.
    bool Post(uint32_t generation) {
        std::lock_guard lock(mutex_);
        if (++posts_ % 97 == 0) return false;
        // The rule under test: never two ticks of one generation in the queue.
        if (std::count(items_.begin(), items_.end(), generation) != 0) ++doubled_;
        items_.push_back(generation);
        return true;
    }
    bool Take(uint32_t& generation) {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return false;
        generation = items_.front();
        items_.pop_front();
        return true;
    }
    int doubled() {
        std::lock_guard lock(mutex_);
        return doubled_;
    }

  private:
    std::mutex mutex_;
    std::deque<uint32_t> items_;
    int posts_ = 0;
    int doubled_ = 0;
};

// The two threads as the timer service runs them, without a clock: the timing thread serves a
// deadline whenever it looks, the GUI thread runs what arrives and restarts or stops the timer now
// and then. Run under ThreadSanitizer by the test command.
TEST(TickChannel, TwoThreadsKeepTheRules) {
    constexpr uint32_t kCap = 3;
    constexpr uint32_t kGenerations = 400;
    constexpr int kServes = 200000;
    TickChannel channel;
    Queue queue;
    // Per generation, counted by the thread that owns the figure.
    std::vector<uint64_t> reached(kGenerations + 2), posted(kGenerations + 2), skipped(kGenerations + 2),
        refused(kGenerations + 2), ran(kGenerations + 2);
    std::vector<uint64_t> refusedByGui(kGenerations + 2), dropped(kGenerations + 2);
    std::atomic<bool> timingDone{false};
    // The timing thread goes on until the GUI thread has been through its restarts, however the two are
    // scheduled on a busy machine.
    constexpr uint32_t kRestartsAtLeast = 11;
    std::atomic<uint32_t> published{1};
    uint32_t worstOwed = 0;
    uint64_t ranWhileStopped = 0, inconsistent = 0;

    std::thread timing([&] {
        uint32_t seen = 0;
        TickSettings view;
        uint32_t seed = 12345;
        for (int i = 0; i < kServes || published.load(std::memory_order_acquire) < kRestartsAtLeast; ++i) {
            if (channel.Refresh(seen, view)) {
                // A torn copy would mix two publications.
                if (view.generation != 0 && (view.interval != view.generation * 10 || view.start != -view.interval))
                    ++inconsistent;
            }
            if (view.generation == 0) {
                std::this_thread::yield();
                continue;
            }
            seed = seed * 1664525u + 1013904223u;
            const uint32_t n = 1 + (seed >> 28) % 4;
            const TickChannel::Served s = channel.Serve(view.generation, n, kCap);
            reached[view.generation] += n;
            skipped[view.generation] += s.skipped;
            if (s.post) {
                if (queue.Post(view.generation))
                    ++posted[view.generation];
                else
                    refused[view.generation] += 1 + channel.PostFailed(view.generation);
            }
            if ((seed >> 20) % 8 == 0) std::this_thread::yield();
        }
        timingDone.store(true, std::memory_order_release);
    });

    uint32_t generation = 1;
    channel.Publish({generation, 10, -10});
    bool stopped = false;
    uint64_t loops = 0;
    const auto drainOne = [&] {
        uint32_t g;
        if (!queue.Take(g)) return false;
        if (!channel.Accepts(g)) return true;
        if (stopped) ++ranWhileStopped;
        ++ran[g];
        worstOwed = std::max(worstOwed, channel.Load().owed);
        if (ran[g] % 7 == 0) dropped[g] += channel.DropOwed(g);  // as a tick that gave way to input
        if (channel.Finished(g)) {
            if (!queue.Post(g)) refusedByGui[g] += 1 + channel.PostFailed(g);
        }
        return true;
    };
    while (!timingDone.load(std::memory_order_acquire)) {
        if (!drainOne()) std::this_thread::yield();
        // Restarts and stops now and then; a stop is always followed by a restart.
        if (++loops % 1000 == 0 && (generation < kGenerations || stopped)) {
            if (!stopped && generation % 3 == 0) {
                stopped = true;
                channel.Publish({});
            } else {
                stopped = false;
                ++generation;
                channel.Publish({generation, generation * 10, -static_cast<int64_t>(generation) * 10});
                published.store(generation, std::memory_order_release);
            }
        }
    }
    timing.join();
    while (drainOne()) {
    }

    EXPECT_EQ(queue.doubled(), 0);
    EXPECT_EQ(ranWhileStopped, 0u);
    EXPECT_EQ(inconsistent, 0u);
    EXPECT_LE(worstOwed, kCap);
    EXPECT_GT(generation, 10u);  // the GUI thread got through restarts
    for (uint32_t g = 1; g <= generation; ++g) {
        // Never more ticks than deadlines: nothing is made up twice.
        ASSERT_LE(ran[g] + skipped[g] + dropped[g], reached[g]) << g;
    }
    // The last schedule ran to the end: every deadline it reached ran, was skipped beyond the cap,
    // dropped behind a tick that gave way, or went with a refused post.
    if (!stopped) {
        const uint32_t g = generation;
        const TickChannel::Delivery d = channel.Load();
        EXPECT_FALSE(d.posted && d.generation == g);
        EXPECT_EQ(ran[g] + skipped[g] + refused[g] + refusedByGui[g] + dropped[g], reached[g]);
    }
}

}  // namespace
