// How a run starts and stops beside the buttons: a run that lasts while the start hotkey is held.
// Real hotkeys and keys through the system's queue; the clicks go to a recorder and the click timer is
// ticked by hand, so that only the keys decide when the run ends.

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>

#include "app/click_options_window_win.h"
#include "app/forms_win.h"
#include "app/main_window_win.h"
#include "hotkeys/hotkey_test_support.h"
#include "hotkeys/hotkey_window_win.h"
#include "sequence_steps.h"
#include "win32_test_support.h"

namespace {

using namespace std::chrono_literals;
using hotkey_testing::DrainInput;
using hotkey_testing::Press;
using testing_support::InputRecorder;
using testing_support::MessageRecorder;
using testing_support::WaitUntil;

// Ctrl+Alt+F9 starts, Ctrl+Alt+F10 stops, both switched on.
constexpr char kHotKeys[] =
    "[RKHotKey]\r\n"
    "RKHotKey1Text=Ctrl + Alt + F9\r\nRKHotKey1KeyCode=120\r\nRKHotKey1ModKeyCode=3\r\n"
    "RKHotKey2Text=Ctrl + Alt + F10\r\nRKHotKey2KeyCode=121\r\nRKHotKey2ModKeyCode=3\r\n";

class StartAndStop : public testing::Test {
  protected:
    void LoadWith(const std::string& clickLines) {
        folder.Write(L"setting.ini", kHotKeys + std::string("[Click]\r\n") + clickLines);
        form1.Load();
        form3.Check1.SetValue(1);
        form3.RKHotKey1.SetHotKeyEnabled(true);
        form3.RKHotKey2.SetHotKeyEnabled(true);
        ASSERT_TRUE(form3.RKHotKey1.HotKeyEnabled() && form3.RKHotKey2.HotKeyEnabled());
        // Long enough that no real tick comes: the test ticks.
        form1.mTextBox3.SetText(L"5000");
    }
    // The start hotkey goes down and its modifiers up again: the held run clicks from then on.
    void HoldStartKey() {
        Press({VK_CONTROL, VK_MENU, VK_F9, -VK_MENU, -VK_CONTROL});
        ASSERT_TRUE(WaitUntil([&] { return form1.Timer1.Enabled(); }, 2s));
        ASSERT_TRUE(form1.HeldRun());
    }
    // The keyboard's auto-repeat of the held key: Windows gives the hotkey again for each (Wine does not).
    void RepeatStartKey() {
        Press({VK_F9, VK_F9});
        SendMessageW(form3.RKHotKey1.hotKeyWindow(), WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_ALT, VK_F9));
        ASSERT_TRUE(DrainInput());
    }
    size_t Clicks() const { return input.mouse.size(); }

    hotkey_testing::TempProgramFolder folder{L"-startstop"};
    InputRecorder input;
    MessageRecorder messages;
    testing_support::ProcessRecorder process;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    hotkeys::Form3& form3 = forms.form3();
};

// Its repeats neither start it afresh (the count of three holds across them) nor stop it; the release
// stops it by the stop rule, and the next press starts a new run.
TEST_F(StartAndStop, AHeldStartKeyClicksUntilItsReleaseAndItsRepeatsChangeNothing) {
    LoadWith("Trigger=Hold\r\nCount=3\r\n");
    HoldStartKey();
    form1.Timer1.Tick();
    form1.Timer1.Tick();
    RepeatStartKey();
    EXPECT_TRUE(form1.Timer1.Enabled());
    form1.Timer1.Tick();
    EXPECT_FALSE(form1.Timer1.Enabled()) << "the third tick was the run's last";
    EXPECT_EQ(Clicks(), 3u);
    RepeatStartKey();  // still held after the run ended by itself: nothing starts
    EXPECT_FALSE(form1.Timer1.Enabled());
    Press({-VK_F9});
    ASSERT_TRUE(DrainInput());

    HoldStartKey();
    form1.Timer1.Tick();
    Press({-VK_F9});
    EXPECT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }, 1s));
    EXPECT_TRUE(form1.teskbutton1.Enabled());
    EXPECT_FALSE(form1.inputGate().IsOpen());
    EXPECT_EQ(Clicks(), 4u);
    EXPECT_TRUE(messages.shown.empty());
}

// The stop hotkey stops a held run while its key is still down; the key's repeats and release after it
// start and stop nothing, and a toggle start meanwhile is left alone by that release.
TEST_F(StartAndStop, TheStopHotKeyStopsAHeldRunAndTheHeldKeyStartsNothingMore) {
    LoadWith("Trigger=Hold\r\n");
    HoldStartKey();
    Press({VK_CONTROL, VK_MENU, VK_F10, -VK_F10, -VK_MENU, -VK_CONTROL});
    ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }, 2s));
    RepeatStartKey();
    EXPECT_FALSE(form1.Timer1.Enabled());
    form1.StartClicking();
    Press({-VK_F9});
    ASSERT_TRUE(DrainInput());
    testing_support::PumpFor(100ms);
    EXPECT_TRUE(form1.Timer1.Enabled()) << "the start button's run is not the key's";
}

// By default the release of the start key changes nothing, as before.
TEST_F(StartAndStop, ByDefaultTheStartKeysReleaseLeavesTheRunGoing) {
    LoadWith("");
    Press({VK_CONTROL, VK_MENU, VK_F9, -VK_MENU, -VK_CONTROL});
    ASSERT_TRUE(WaitUntil([&] { return form1.Timer1.Enabled(); }, 2s));
    EXPECT_FALSE(form1.HeldRun());
    Press({-VK_F9});
    ASSERT_TRUE(DrainInput());
    testing_support::PumpFor(100ms);
    EXPECT_TRUE(form1.Timer1.Enabled());
}

// With the sequence window shown, the held key plays its steps, and the release stops them.
TEST_F(StartAndStop, AHeldStartKeyPlaysTheShownSequenceUntilItsRelease) {
    LoadWith("Trigger=Hold\r\n");
    app::SequenceWindow& window = forms.sequence();
    window.Show();
    window.SetSteps(testing_support::Steps("click left here wait 5000\nclick left here\n"));
    // Wine takes the keyboard's state from the display as a window of it becomes active, and keys sent
    // by SendInput are not in the display's: the activation is over before they go.
    testing_support::PumpFor(300ms);
    Press({VK_CONTROL, VK_MENU, VK_F9, -VK_MENU, -VK_CONTROL});
    ASSERT_TRUE(WaitUntil([&] { return form1.SequencePlaying(); }, 2s));
    EXPECT_FALSE(form1.Timer1.Enabled());
    Press({-VK_F9});
    EXPECT_TRUE(WaitUntil([&] { return !form1.SequencePlaying(); }, 1s));
    EXPECT_FALSE(form1.inputGate().IsOpen());
}

// The options window shows the choice, saves it on "确定" only, and keeps the file as it was at the default.
TEST_F(StartAndStop, TheOptionsWindowChoosesTheTrigger) {
    LoadWith("");
    app::ClickOptionsWindow& window = forms.clickOptions();
    window.Show();
    EXPECT_TRUE(window.triggerToggle.Value());
    EXPECT_FALSE(window.triggerHold.Value());
    EXPECT_EQ(testing_support::WindowText(window.triggerHold.hwnd()), L"按住时点击");
    window.OkClick();
    EXPECT_EQ(folder.Read(L"setting.ini").find("Trigger"), std::string::npos);

    window.Show();
    window.triggerToggle.SetValue(false);
    window.triggerHold.SetValue(true);
    window.OkClick();
    EXPECT_EQ(form1.clickOptions().trigger, app::Trigger::Hold);
    EXPECT_NE(folder.Read(L"setting.ini").find("Trigger=Hold\r\n"), std::string::npos);
    window.Show();
    EXPECT_TRUE(window.triggerHold.Value());
    window.triggerHold.SetValue(false);
    window.triggerToggle.SetValue(true);
    window.teskbutton2.events().Click();  // "取消"
    EXPECT_EQ(form1.clickOptions().trigger, app::Trigger::Hold);
}

}  // namespace
