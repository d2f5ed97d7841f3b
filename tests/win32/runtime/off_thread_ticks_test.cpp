// Ticks the timing thread carries out itself: where they run, that the GUI thread hears of every one of
// them, that none runs once the timer has stopped, and that they go back to the GUI thread while the
// pointer is over one of its windows. Nothing here asserts a rate.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "runtime/form_win.h"
#include "runtime/timer_service_win.h"
#include "runtime/timer_win.h"
#include "win32_test_support.h"

namespace {

using namespace std::chrono_literals;
using testing_support::PumpFor;
using testing_support::WaitUntil;

class OffThreadTicks : public testing::Test {
  protected:
    OffThreadTicks() {
        form.Load();
        // The pointer rests where no window of this thread is (the test's form is hidden).
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5);
        timer.onTick = [this] { ++onGui; };
        timer.onMadeOffThread = [this](uint32_t n) {
            EXPECT_EQ(GetCurrentThreadId(), gui);
            told += n;
        };
    }
    ~OffThreadTicks() override { timer.SetEnabled(false); }

    void Act() {
        timer.SetOffThreadTick([this] {
            if (GetCurrentThreadId() != gui) acts.fetch_add(1);
        });
    }

    rt::Form form{rt::FormDesign{L"off-thread test"}};
    rt::FormTimer timer{form, 1, false, rt::TimerClock::Precise};
    const DWORD gui = GetCurrentThreadId();
    std::atomic<int> acts{0};
    int onGui = 0;
    uint64_t told = 0;
};

TEST_F(OffThreadTicks, RunOnTheTimingThreadAndAreAllToldToTheGuiThread) {
    Act();
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return told >= 100; }));
    EXPECT_EQ(onGui, 0);
    timer.SetEnabled(false);  // tells what was made since the last notice
    EXPECT_EQ(told, static_cast<uint64_t>(acts.load()));
    const int stoppedAt = acts.load();
    PumpFor(100ms);
    EXPECT_EQ(acts.load(), stoppedAt) << "nothing runs once the timer has stopped";
    EXPECT_EQ(told, static_cast<uint64_t>(stoppedAt));
}

TEST_F(OffThreadTicks, EveryWayOfEndingThemEndsThemAtOnce) {
    const struct {
        const char* name;
        std::function<void()> end;
        bool stillTicks;  // on the GUI thread afterwards
    } ways[] = {
        {"Enabled false", [this] { timer.SetEnabled(false); }, false},
        {"Interval 0", [this] { timer.SetInterval(0); }, false},
        {"no tick of its own", [this] { timer.SetOffThreadTick({}); }, true},
        {"unload", [this] { form.Unload(); }, false},
    };
    for (const auto& way : ways) {
        form.Load();
        timer.SetInterval(1);
        Act();
        timer.SetEnabled(true);
        ASSERT_TRUE(WaitUntil([&] { return acts.load() >= 20; })) << way.name;
        way.end();
        const int endedAt = acts.load();
        onGui = 0;
        PumpFor(100ms);
        EXPECT_EQ(acts.load(), endedAt) << way.name;
        EXPECT_EQ(onGui > 0, way.stillTicks) << way.name;
        timer.SetEnabled(false);
        timer.SetOffThreadTick({});
    }
}

// A stop disarms them: a timer switched on again without its act ticks on the GUI thread, so a start
// never runs the act of the run before.
TEST_F(OffThreadTicks, AStopDisarmsThemUntilTheyAreGivenAgain) {
    Act();
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return acts.load() >= 20; }));
    timer.SetEnabled(false);
    const int stoppedAt = acts.load();
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return onGui >= 20; }));
    EXPECT_EQ(acts.load(), stoppedAt);
    Act();
    ASSERT_TRUE(WaitUntil([&] { return acts.load() >= stoppedAt + 20; })) << "armed again by its owner";
}

TEST_F(OffThreadTicks, ARestartTellsWhatWasMadeBeforeAndGoesOn) {
    Act();
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return acts.load() >= 20; }));
    timer.SetInterval(60000);
    EXPECT_EQ(told, static_cast<uint64_t>(acts.load())) << "nothing is left waiting for a tick a minute away";
    timer.SetInterval(2);
    const int before = acts.load();
    ASSERT_TRUE(WaitUntil([&] { return acts.load() >= before + 20; })) << "the new schedule ticks off the thread too";
}

TEST_F(OffThreadTicks, StopWhileTheGuiThreadDoesNotAnswerAndGoOnWhenItDoes) {
    Act();
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return acts.load() >= 20; }));
    const int before = acts.load();
    Sleep(1000);  // stuck: no message is taken, not even the notices
    const int duringTheStall = acts.load() - before;
    EXPECT_LT(duringTheStall, 600) << "about a quarter of a second of ticks at most, not a second's";
    ASSERT_TRUE(WaitUntil([&] { return acts.load() >= before + duringTheStall + 50; }));
    EXPECT_GT(onGui, 0) << "meanwhile its own tick waited for it";
}

TEST_F(OffThreadTicks, GoToTheGuiThreadWhileThePointerIsOverItsWindow) {
    form.Show();
    RECT r{};
    GetWindowRect(form.hwnd(), &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(WaitUntil([&] {
        POINT p{};
        GetCursorPos(&p);
        return WindowFromPoint(p) != nullptr &&
               GetWindowThreadProcessId(WindowFromPoint(p), nullptr) == GetCurrentThreadId();
    }));
    Act();
    timer.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return onGui >= 50; }));
    EXPECT_EQ(acts.load(), 0);

    // Off the window, they leave the GUI thread within a look or two at the pointer.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5);
    ASSERT_TRUE(WaitUntil([&] { return acts.load() >= 50; }));
    timer.SetEnabled(false);
    EXPECT_EQ(told, static_cast<uint64_t>(acts.load()));
}

}  // namespace
