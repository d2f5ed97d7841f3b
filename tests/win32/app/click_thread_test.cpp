// Who makes the clicks of a run: the timing thread for a plain run while the pointer is off our windows
// (the GUI thread counts them), the GUI thread for a run with options or through an input stand-in not
// made for another thread. Either way every click is counted and none comes after the stop.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "app/click_rules.h"
#include "app/forms_win.h"
#include "app/main_window_win.h"
#include "runtime/text_win.h"
#include "win32_test_support.h"

namespace {

using namespace std::chrono_literals;
using testing_support::MessageRecorder;
using testing_support::PointerOffOurWindows;
using testing_support::PumpFor;
using testing_support::WaitUntil;

// An input stand-in that the timing thread may click through: it records which thread each call came
// from, and the flags.
class AnyThreadInput : public rt::SystemInput {
  public:
    AnyThreadInput() : previous_(rt::SetSystemInput(this)) {}
    ~AnyThreadInput() override { rt::SetSystemInput(previous_); }
    void MouseEvent(DWORD flags, DWORD, DWORD, DWORD, ULONG_PTR) override {
        (GetCurrentThreadId() == gui ? onGui : offGui).fetch_add(1);
        const std::lock_guard<std::mutex> lock(mutex);
        flagsSeen.push_back(flags);
    }
    bool CallableFromAnyThread() const override { return true; }
    int calls() const { return onGui.load() + offGui.load(); }

    const DWORD gui = GetCurrentThreadId();
    std::atomic<int> onGui{0}, offGui{0};
    std::mutex mutex;
    std::vector<DWORD> flagsSeen;

  private:
    rt::SystemInput* previous_;
};

class ClickThread : public testing::Test {
  protected:
    ClickThread() {
        form1.Load();
        form1.mTextBox3.SetText(L"1");
    }
    ~ClickThread() override { form1.StopClicking(); }

    std::wstring CountText() { return rt::ToWide(app::ClickCountText(form1.clickCount())); }

    AnyThreadInput input;
    MessageRecorder messages;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
};

TEST_F(ClickThread, APlainRunClicksFromTheTimingThreadAndCountsEveryClick) {
    for (const bool doubleClick : {false, true}) {
        ASSERT_TRUE(PointerOffOurWindows());
        form1.Check5.SetValue(doubleClick ? 1 : 0);
        input.onGui = input.offGui = 0;
        const int32_t before = form1.clickCount();
        form1.StartClicking();
        ASSERT_TRUE(WaitUntil([&] { return input.offGui.load() >= 200; })) << doubleClick;
        form1.StopClicking();
        const int calls = input.calls();
        const int32_t ticks = form1.clickCount() - before;
        EXPECT_EQ(input.onGui.load(), 0) << doubleClick;
        EXPECT_EQ(calls, ticks * (doubleClick ? 2 : 1)) << doubleClick;
        EXPECT_EQ(form1.Label9.Caption(), CountText()) << "the stop shows the true count";
        PumpFor(100ms);
        EXPECT_EQ(input.calls(), calls) << "no click after the stop";
        EXPECT_EQ(form1.clickCount() - before, ticks);
    }
}

TEST_F(ClickThread, OptionsClickFromTheGuiThreadFromTheMomentTheyAreSet) {
    ASSERT_TRUE(PointerOffOurWindows());
    form1.StartClicking();
    ASSERT_TRUE(WaitUntil([&] { return input.offGui.load() >= 50; }));
    form1.SetClickOptions({.button = app::ClickButton::Right});
    const int offThread = input.offGui.load();
    {
        const std::lock_guard<std::mutex> lock(input.mutex);
        input.flagsSeen.clear();
    }
    ASSERT_TRUE(WaitUntil([&] { return input.onGui.load() >= 50; }));
    form1.StopClicking();
    EXPECT_EQ(input.offGui.load(), offThread);
    const std::lock_guard<std::mutex> lock(input.mutex);
    for (const DWORD flags : input.flagsSeen)
        EXPECT_EQ(flags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP), 0u) << "only right clicks once set";
    EXPECT_EQ(input.calls(), form1.clickCount()) << "a tick of a right-click run is one click";
}

TEST_F(ClickThread, AStandInNotMadeForAnotherThreadGetsEveryClickOnTheGuiThread) {
    testing_support::InputRecorder recorder;  // installed over AnyThreadInput
    ASSERT_TRUE(PointerOffOurWindows());
    form1.StartClicking();
    ASSERT_TRUE(WaitUntil([&] { return recorder.mouse.size() >= 50; }));
    form1.StopClicking();
    EXPECT_EQ(input.calls(), 0);
    EXPECT_EQ(static_cast<int32_t>(recorder.mouse.size()), form1.clickCount());
}

}  // namespace
