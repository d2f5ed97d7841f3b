// The form timer's contract on the real clock: restart, stop, modal loops, one tick per deadline.
// Limits are generous; nothing here asserts a rate.

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "runtime/form_win.h"
#include "runtime/timer_service_win.h"
#include "runtime/timer_win.h"
#include "win32_test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::PumpFor;
using testing_support::PumpMessages;
using testing_support::WaitUntil;

int ThreadsOfThisProcess() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int n = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++n;
    CloseHandle(snapshot);
    return n;
}

class FormTimerTest : public testing::Test {
  protected:
    FormTimerTest() { form.Load(); }

    // Counts ticks of `timer`, with their times and the thread they ran on.
    void Count(rt::FormTimer& t) {
        t.onTick = [this] {
            ticks.push_back(Clock::now());
            if (GetCurrentThreadId() != gui) ++offThread;
            if (onTick) onTick();
        };
    }

    rt::Form form{rt::FormDesign{L"timer test"}};
    rt::FormTimer timer{form, 1, false, rt::TimerClock::Precise};
    std::vector<Clock::time_point> ticks;
    std::function<void()> onTick;
    int offThread = 0;
    const DWORD gui = GetCurrentThreadId();
};

TEST_F(FormTimerTest, EveryWayOfStoppingStopsAtOnce) {
    // Each way is tried with ticks queued: the GUI thread sleeps while the clock keeps going.
    const struct {
        const char* name;
        std::function<void(rt::FormTimer&)> stop;
    } ways[] = {
        {"Enabled false", [](rt::FormTimer& t) { t.SetEnabled(false); }},
        {"Interval 0", [](rt::FormTimer& t) { t.SetInterval(0); }},
        {"new interval", [](rt::FormTimer& t) { t.SetInterval(60000); }},  // a restart drops what was queued
        {"unload", [this](rt::FormTimer&) { form.Unload(); }},
    };
    for (const auto& way : ways) {
        form.Load();
        timer.SetInterval(1);
        timer.SetEnabled(true);
        Count(timer);
        ticks.clear();
        ASSERT_TRUE(WaitUntil([&] { return ticks.size() >= 5; })) << way.name;
        Sleep(30);
        way.stop(timer);
        const size_t stoppedAt = ticks.size();
        PumpFor(150ms);
        EXPECT_EQ(ticks.size(), stoppedAt) << way.name;
        EXPECT_EQ(offThread, 0) << way.name;
        timer.SetEnabled(false);
    }
}

TEST_F(FormTimerTest, AHandlerThatStopsItsTimerGetsNoFurtherTick) {
    Count(timer);
    onTick = [this] {
        if (ticks.size() == 3) timer.SetEnabled(false);
    };
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return ticks.size() >= 3; }));
    PumpFor(100ms);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(FormTimerTest, ANewIntervalRestartsTheCountdown) {
    const struct {
        int before, after;
        std::chrono::milliseconds setAfter;
    } cases[] = {
        {300, 300, 200ms},   // without the restart the tick would come 100 ms after it
        {5000, 200, 100ms},  // a shorter interval counts from the change, not from the start
        {200, 400, 50ms},
    };
    for (const auto& c : cases) {
        timer.SetInterval(c.before);
        timer.SetEnabled(true);
        Count(timer);
        ticks.clear();
        PumpFor(c.setAfter);
        ASSERT_TRUE(ticks.empty()) << c.before;
        const auto restart = Clock::now();
        timer.SetInterval(c.after);
        ASSERT_TRUE(WaitUntil([&] { return !ticks.empty(); }, 3s)) << c.after;
        const auto first = std::chrono::duration_cast<std::chrono::milliseconds>(ticks[0] - restart);
        EXPECT_GE(first.count(), c.after - 5) << c.before << " -> " << c.after;
        EXPECT_LT(first.count(), c.after + 500) << c.before << " -> " << c.after;
        timer.SetEnabled(false);
    }
}

// The GUI thread falls behind. At 1 ms the deadlines of the last 20 ms are made up back to back when
// it comes back, the older ones are skipped; at 50 ms nothing is made up. Either way the clock goes on
// at its own pace afterwards.
TEST_F(FormTimerTest, LateDeadlinesAreMadeUpWithinTwentyMilliseconds) {
    // The first pass of the message loop after the stall holds the waiting tick and those made up behind
    // it; the made-up count is read from the clock, since on a busy machine the timing thread may itself
    // see the passed deadlines only after that pass.
    const struct {
        int interval;
        DWORD stall;
        uint64_t madeUpAtLeast, madeUpAtMost;
        size_t firstPassAtMost;
    } cases[] = {
        {1, 12, 5, 24, 24},    // about 12 deadlines passed: nearly all made up
        {1, 300, 14, 24, 24},  // 300 passed: 20 ms behind the waiting tick (and a few due meanwhile)
        {50, 300, 0, 0, 1},    // nothing made up beyond the cap in time
    };
    for (const auto& c : cases) {
        timer.SetInterval(c.interval);
        Count(timer);
        timer.SetEnabled(true);
        ASSERT_TRUE(WaitUntil([&] { return !ticks.empty(); })) << c.interval;
        PumpMessages();
        ticks.clear();
        const uint64_t madeUpBefore = rt::timing::Report().madeUp;
        const auto start = Clock::now();
        Sleep(c.stall);
        const auto pass = Clock::now();
        PumpMessages();
        // Deadlines that fall due while the pass runs come on top (a busy machine may hold the thread
        // inside it for a while, and those may be made up in turn), but none from before the last 20 ms
        // of the stall.
        const auto passMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pass).count();
        const auto duringPass = static_cast<size_t>(passMs / c.interval);
        EXPECT_LE(ticks.size(), c.firstPassAtMost + duringPass)
            << c.interval << " ms, stalled " << c.stall << ", the pass took " << passMs << " ms";
        const uint64_t madeUp = rt::timing::Report().madeUp - madeUpBefore;
        EXPECT_LE(madeUp, c.madeUpAtMost + (c.madeUpAtMost > 0 ? duringPass : 0))
            << c.interval << " ms, stalled " << c.stall << ", the pass took " << passMs << " ms";
        // Made-up deadlines the timing thread saw late still arrive, within the wait below.
        WaitUntil([&] { return rt::timing::Report().madeUp - madeUpBefore >= c.madeUpAtLeast; }, 2s);
        EXPECT_GE(rt::timing::Report().madeUp - madeUpBefore, c.madeUpAtLeast) << c.interval << " ms";
        timer.SetEnabled(false);
        PumpMessages();
        EXPECT_LE(
            ticks.size(),
            static_cast<size_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() / c.interval + 1))
            << "never more ticks than deadlines, " << c.interval << " ms";
        EXPECT_EQ(offThread, 0);
    }
}

// Ticks of one timer keep coming while another handler holds a modal loop open; the tick closes it.
TEST_F(FormTimerTest, TicksContinueInsideModalLoops) {
    constexpr wchar_t kTitle[] = L"timer test box";
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    } loops[] = {
        {"message box", [&] { MessageBoxW(nullptr, L"ticking", kTitle, MB_OK); },
         [&] { PostMessageW(FindWindowW(L"#32770", kTitle), WM_COMMAND, IDOK, 0); }},
        {"popup menu",
         [&] {
             HMENU menu = CreatePopupMenu();
             AppendMenuW(menu, MF_STRING, 1, L"item");
             SetForegroundWindow(form.hwnd());
             TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, form.hwnd(), nullptr);
             DestroyMenu(menu);
         },
         [] { EndMenu(); }},
    };
    for (const auto& loop : loops) {
        bool inside = false, closed = false;
        int insideTicks = 0;
        timer.SetInterval(5);
        Count(timer);
        onTick = [&] {
            if (!inside || closed) return;
            if (++insideTicks == 10) {
                closed = true;
                loop.close();
            }
        };
        // Should the loop never tick, the test fails instead of hanging: a watchdog cancels the loop.
        std::atomic<bool> done{false}, fired{false};
        const HWND owner = form.hwnd();
        std::thread watchdog([&] {
            for (int i = 0; i < 100 && !done; ++i)
                Sleep(100);
            if (done) return;
            fired = true;
            PostMessageW(FindWindowW(L"#32770", kTitle), WM_COMMAND, IDOK, 0);
            PostMessageW(owner, WM_CANCELMODE, 0, 0);
        });
        timer.SetEnabled(true);
        inside = true;
        loop.open();
        inside = false;
        done = true;
        watchdog.join();
        timer.SetEnabled(false);
        EXPECT_FALSE(fired) << loop.name;
        EXPECT_GE(insideTicks, 10) << loop.name;
        EXPECT_EQ(offThread, 0) << loop.name;
    }
}

TEST_F(FormTimerTest, TheTimingThreadEndsWithTheLastTimer) {
    const int before = ThreadsOfThisProcess();
    rt::FormTimer other(form, 7, false, rt::TimerClock::Precise);
    Count(timer);
    timer.SetEnabled(true);
    other.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return !ticks.empty(); }));
    EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
    timer.SetEnabled(false);
    EXPECT_EQ(ThreadsOfThisProcess(), before + 1);  // one timer still runs
    other.SetEnabled(false);
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

// A timer that drives a display ticks on the system's window timer: no timing thread wakes for it.
TEST_F(FormTimerTest, SystemClockTimersTickWithoutTheTimingThread) {
    const int before = ThreadsOfThisProcess();
    rt::FormTimer display(form, 20);
    ASSERT_EQ(display.Clock(), rt::TimerClock::System);
    Count(display);
    display.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return ticks.size() >= 3; }));
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    EXPECT_FALSE(rt::timing::Report().threadRunning);
    EXPECT_EQ(offThread, 0);
    Sleep(60);  // a tick falls due while the GUI thread sleeps: stopping drops it
    display.SetEnabled(false);
    const size_t stoppedAt = ticks.size();
    PumpFor(100ms);
    EXPECT_EQ(ticks.size(), stoppedAt);
}

// A display timer rests while its form is off screen: no tick, Enabled and Running as set. Back on
// screen it ticks at once, if it had ticked since it was switched on, so that nothing stale shows.
TEST_F(FormTimerTest, ADisplayTimerRestsWhileItsFormIsOffScreenAndTicksAtOnceWhenBack) {
    rt::FormTimer display(form, 10);
    display.RestWhileHidden([this] { return form.IsShown(); });
    Count(display);
    display.SetEnabled(true);
    EXPECT_TRUE(display.Running());
    EXPECT_TRUE(display.Resting()) << "the form is loaded, not shown";
    PumpFor(100ms);
    EXPECT_TRUE(ticks.empty());

    form.Show();
    EXPECT_FALSE(display.Resting());
    EXPECT_TRUE(ticks.empty()) << "nothing was drawn yet: the first tick comes an interval later, as at a start";
    ASSERT_TRUE(WaitUntil([&] { return ticks.size() >= 2; }));

    HWND hwnd = form.hwnd();
    const struct {
        const char* name;
        std::function<void()> away, back;
    } ways[] = {
        {"hidden", [this] { form.Hide(); }, [this] { form.Show(); }},
        {"minimised", [hwnd] { ShowWindow(hwnd, SW_MINIMIZE); }, [hwnd] { ShowWindow(hwnd, SW_RESTORE); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.away();
        EXPECT_TRUE(display.Resting());
        EXPECT_TRUE(display.Enabled());
        EXPECT_TRUE(display.Running());
        const size_t away = ticks.size();
        PumpFor(100ms);
        EXPECT_EQ(ticks.size(), away) << "no tick while off screen";
        way.back();
        EXPECT_FALSE(display.Resting());
        EXPECT_EQ(ticks.size(), away + 1) << "one tick as it comes back, before anything paints";
        EXPECT_TRUE(WaitUntil([&] { return ticks.size() >= away + 3; })) << "and the clock goes on";
    }

    // Switched off while resting, it stays off when the form comes back; a new interval keeps it resting.
    form.Hide();
    display.SetInterval(20);
    EXPECT_TRUE(display.Resting());
    display.SetEnabled(false);
    EXPECT_FALSE(display.Resting());
    const size_t off = ticks.size();
    form.Show();
    PumpFor(100ms);
    EXPECT_EQ(ticks.size(), off);
    EXPECT_EQ(offThread, 0);
}

// An ordinary timer ticks whatever its form does; a display timer asks what it shows, here another form.
TEST_F(FormTimerTest, OnlyADisplayTimerRestsAndItAsksTheFormsItShowsOn) {
    rt::Form other{rt::FormDesign{L"other display"}};
    other.Load();
    rt::FormTimer plain(form, 10), display(form, 10);
    display.RestWhileHidden([&] { return other.IsShown(); });
    int plainTicks = 0;
    plain.onTick = [&] { ++plainTicks; };
    plain.SetEnabled(true);
    display.SetEnabled(true);
    form.Show();
    EXPECT_TRUE(display.Resting()) << "its own form does not show it";
    other.Show();
    EXPECT_FALSE(display.Resting());
    form.Hide();
    EXPECT_FALSE(display.Resting());
    EXPECT_FALSE(plain.Resting());
    const int before = plainTicks;
    EXPECT_TRUE(WaitUntil([&] { return plainTicks >= before + 2; })) << "the hidden form's plain timer ticks on";
    other.Unload();
    EXPECT_TRUE(display.Resting()) << "an unloaded form shows nothing";
}

// A display timer that ticks along with slower ones shares their wake-ups: each tick of a system timer at
// least twice its interval is followed at once by one of its own, in the same message. Resting, it is
// left alone.
TEST_F(FormTimerTest, ADisplayTimerTicksAlongWithSlowerSystemTimers) {
    form.Show();
    std::vector<char> seen;
    rt::FormTimer display(form, 40), slow(form, 100);
    display.RestWhileHidden([this] { return form.IsShown(); });
    display.TickAlongWithSlowerTimers();
    display.onTick = [&] { seen.push_back('d'); };
    slow.onTick = [&] { seen.push_back('s'); };
    display.SetEnabled(true);
    slow.SetEnabled(true);
    const auto slowTicks = [&] { return std::count(seen.begin(), seen.end(), 's'); };
    ASSERT_TRUE(WaitUntil([&] { return slowTicks() >= 4; }));
    slow.SetEnabled(false);
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] != 's') continue;
        EXPECT_TRUE(i + 1 < seen.size() && seen[i + 1] == 'd') << "slow tick at " << i;
    }

    seen.clear();
    form.Hide();
    slow.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return slowTicks() >= 2; }));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 'd'), 0);
}

// A display timer out of step with the slower one ticks along with it and so falls in step; from then on
// its own tick, due with the slower one's every fifth, comes along with it: it neither ticks twice at those
// deadlines (its own, queued meanwhile, is dropped) nor loses one.
TEST_F(FormTimerTest, ADisplayTimerInStepWithTheSlowerOneTicksOncePerDeadline) {
    form.Show();
    std::vector<std::pair<char, Clock::time_point>> seen;
    rt::FormTimer display(form, 50), slow(form, 250);
    display.TickAlongWithSlowerTimers();
    display.onTick = [&] { seen.emplace_back('d', Clock::now()); };
    slow.onTick = [&] { seen.emplace_back('s', Clock::now()); };
    display.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return !seen.empty(); }));
    PumpFor(35ms);  // the display's own deadlines then fall some 10 ms after the slower one's
    slow.SetEnabled(true);
    const auto slowTicks = [&] {
        return std::count_if(seen.begin(), seen.end(), [](auto& e) { return e.first == 's'; });
    };
    ASSERT_TRUE(WaitUntil([&] { return slowTicks() >= 6; }, 10s));
    slow.SetEnabled(false);
    display.SetEnabled(false);
    std::vector<size_t> slowAt;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i].first == 's') slowAt.push_back(i);
    for (size_t k = 0; k + 1 < slowAt.size(); ++k) {
        const size_t i = slowAt[k];
        ASSERT_TRUE(i + 2 < seen.size());
        EXPECT_EQ(seen[i + 1].first, 'd') << "slow tick " << k;
        EXPECT_GE(seen[i + 2].second - seen[i + 1].second, 20ms) << "the display ticked twice at slow tick " << k;
        const auto between = slowAt[k + 1] - i - 1;
        EXPECT_GE(between, 3u) << "display ticks lost after slow tick " << k;
        EXPECT_LE(between, 6u) << "display ticks doubled after slow tick " << k;
    }
}

// The same interval set again in a tick of the system clock keeps the period: a handler that takes most of
// the interval does not push the next tick back by its own time.
TEST_F(FormTimerTest, TheSameIntervalSetInItsOwnTickKeepsThePeriod) {
    rt::FormTimer t(form, 100);
    std::vector<Clock::time_point> at;
    t.onTick = [&] {
        at.push_back(Clock::now());
        Sleep(60);
        t.SetInterval(100);
    };
    t.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return at.size() >= 7; }, 10s));
    t.SetEnabled(false);
    std::vector<Clock::duration> gaps;
    for (size_t i = 2; i < at.size(); ++i)
        gaps.push_back(at[i] - at[i - 1]);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    EXPECT_LT(gaps[gaps.size() / 2], 140ms) << "each tick restarted the countdown (160 ms apart)";

    // Another interval still restarts it.
    at.clear();
    t.onTick = [&] {
        at.push_back(Clock::now());
        if (at.size() == 1) t.SetInterval(300);
    };
    t.SetInterval(100);
    t.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return at.size() >= 2; }, 10s));
    EXPECT_GE(at[1] - at[0], 250ms);
}

// More timers than the precise clock keeps slots for: every one of them still ticks.
TEST_F(FormTimerTest, ManyTimersAllTick) {
    constexpr int kTimers = 300;
    std::vector<std::unique_ptr<rt::FormTimer>> timers;
    std::vector<int> counts(kTimers, 0);
    for (int i = 0; i < kTimers; ++i) {
        timers.push_back(std::make_unique<rt::FormTimer>(form, 20 + i % 7, false, rt::TimerClock::Precise));
        rt::FormTimer& t = *timers.back();
        t.onTick = [&counts, &t, i] {
            ++counts[i];
            t.SetEnabled(false);
        };
        t.SetEnabled(true);
    }
    ASSERT_TRUE(WaitUntil([&] { return std::all_of(counts.begin(), counts.end(), [](int c) { return c > 0; }); }));
    PumpFor(100ms);
    for (int i = 0; i < kTimers; ++i)
        EXPECT_EQ(counts[i], 1) << i;
}

}  // namespace
