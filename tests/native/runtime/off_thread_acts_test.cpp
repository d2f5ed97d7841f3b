// The ticks the timing thread carries out itself: none of a generation once the GUI thread has moved
// on from it, every one told; and the notice whose going unanswered stops them.

#include "runtime/off_thread_acts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using rt::timing::MadeNotice;
using rt::timing::OffThreadActs;

TEST(OffThreadActs, OnlyTheGenerationSetOrFollowedRuns) {
    OffThreadActs acts(4);
    int ran = 0, told = 0;
    const auto made = [&] { ++told; };
    EXPECT_FALSE(acts.Any());
    EXPECT_FALSE(acts.Run(1, 7, 1, made)) << "nothing set";
    acts.Set(
        1, [&] { ++ran; }, 7);
    EXPECT_TRUE(acts.Any());
    EXPECT_TRUE(acts.For(1, 7));
    EXPECT_FALSE(acts.For(1, 8));
    EXPECT_TRUE(acts.Run(1, 7, 3, made));
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(told, 1);
    acts.Follow(1, 8);  // a restart
    EXPECT_FALSE(acts.Run(1, 7, 1, made));
    EXPECT_TRUE(acts.Run(1, 8, 1, made));
    acts.Follow(2, 9);  // a slot without an act gains none
    EXPECT_FALSE(acts.For(2, 9));
    acts.End(1);
    EXPECT_FALSE(acts.Run(1, 8, 1, made));
    EXPECT_FALSE(acts.Any());
    acts.Set(3, {}, 5);  // an empty act is none
    EXPECT_FALSE(acts.For(3, 5));
    EXPECT_FALSE(acts.Run(9, 1, 1, made)) << "no such slot";
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(told, 2);

    acts.Set(
        0, [] { throw 1; }, 3);
    EXPECT_TRUE(acts.Run(0, 3, 2, made)) << "a failing act counts as carried out";
}

// The GUI thread moves from generation to generation, now and then ending the acts; the timing thread
// runs whatever it finds. Once a change has returned, no act of before runs; every act run is told.
TEST(OffThreadActs, TwoThreadsNeverRunAnActOfBefore) {
    OffThreadActs acts(2);
    constexpr uint32_t kGenerations = 3000;
    // What the GUI thread has done, stored once the call has returned: 2g once act g is set (or
    // followed), 2g + 1 once it is ended. Act g running after 2g + 1 is an act of before.
    std::atomic<uint32_t> returned{0};
    std::atomic<uint64_t> stale{0}, ran{0}, told{0};
    std::atomic<bool> done{false};

    std::thread timing([&] {
        uint32_t look = 0;
        while (!done.load(std::memory_order_acquire)) {
            const uint32_t g = ++look % (kGenerations + 2);
            if (!acts.For(0, g)) {
                std::this_thread::yield();
                continue;
            }
            acts.Run(0, g, 2, [&] { told.fetch_add(2, std::memory_order_relaxed); });
        }
    });

    for (uint32_t g = 1; g <= kGenerations; ++g) {
        if (g % 5 == 0) {
            acts.End(0);
            returned.store(2 * (g - 1) + 1, std::memory_order_release);
        }
        acts.Set(
            0,
            [&, g] {
                ran.fetch_add(1, std::memory_order_relaxed);
                if (returned.load(std::memory_order_acquire) > 2 * g) stale.fetch_add(1, std::memory_order_relaxed);
            },
            g);
        returned.store(2 * g, std::memory_order_release);
        if (g % 3 == 0) {
            acts.Follow(0, g + 1);  // a restart under the next generation: the same act goes on
            acts.Set(0, {}, 0);
            returned.store(2 * g + 1, std::memory_order_release);
        }
        for (int i = 0; i < 50; ++i)
            std::this_thread::yield();
    }
    acts.End(0);
    done.store(true, std::memory_order_release);
    timing.join();
    EXPECT_EQ(stale.load(), 0u);
    EXPECT_EQ(told.load(), ran.load());
    EXPECT_GT(ran.load(), 0u);
}

TEST(MadeNotice, OneInFlightAtATimeAndTheGuardArmsAlsoWhenThePostFailed) {
    MadeNotice notice(16, 250);
    EXPECT_TRUE(notice.MayAct(0));
    EXPECT_TRUE(notice.ShouldPost(0));
    EXPECT_FALSE(notice.ShouldPost(10)) << "not before a frame";
    EXPECT_FALSE(notice.ShouldPost(20)) << "one in flight at a time";
    EXPECT_TRUE(notice.MayAct(250));
    EXPECT_FALSE(notice.MayAct(251)) << "unanswered for too long";
    notice.Answered();
    EXPECT_TRUE(notice.MayAct(1000));
    EXPECT_TRUE(notice.ShouldPost(1000));

    // The queue refused it: nothing resets the notice but the GUI thread's answer, so the guard still arms.
    MadeNotice refused(16, 250);
    ASSERT_TRUE(refused.ShouldPost(100));  // the caller's post fails here
    for (int64_t t = 116; t <= 350; t += 16)
        EXPECT_FALSE(refused.ShouldPost(t));
    EXPECT_FALSE(refused.MayAct(351));
}

TEST(MadeNotice, TwoThreadsNeverActLongUnanswered) {
    MadeNotice notice(2, 40);
    std::atomic<int64_t> clock{0};
    std::atomic<bool> done{false};
    std::atomic<int64_t> lastAnswer{0};
    std::atomic<uint64_t> late{0}, posts{0};
    std::thread timing([&] {
        while (!done.load(std::memory_order_acquire)) {
            const int64_t now = clock.fetch_add(1, std::memory_order_acq_rel);
            if (notice.MayAct(now)) {
                if (now - lastAnswer.load(std::memory_order_acquire) > 40 + 2 + 1000) late.fetch_add(1);
                if (notice.ShouldPost(now)) posts.fetch_add(1);
            }
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 20000; ++i) {
        if (i % 7 == 0) {
            lastAnswer.store(clock.load(std::memory_order_acquire), std::memory_order_release);
            notice.Answered();
        }
        std::this_thread::yield();
    }
    done.store(true, std::memory_order_release);
    timing.join();
    EXPECT_GT(posts.load(), 0u);
    EXPECT_EQ(late.load(), 0u);
}

}  // namespace
