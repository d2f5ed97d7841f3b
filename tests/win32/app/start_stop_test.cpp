// How a run starts and stops beside the buttons: a run that lasts while the start hotkey is held, and
// the failsafe that stops at the user's own move of the pointer. Real hotkeys, keys and moves through
// the system's queue; the click timer is ticked by hand, so that only they decide when the run ends.

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>

#include "app/click_options_window_win.h"
#include "app/forms_win.h"
#include "app/main_window_win.h"
#include "base/number.h"
#include "hotkeys/hotkey_test_support.h"
#include "hotkeys/hotkey_window_win.h"
#include "runtime/text_win.h"
#include "sequence_steps.h"
#include "tray/tray_balloon_win.h"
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

// A move of the user's: input without our mark, to a point of the screen.
void UserMoveTo(POINT p) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = p.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = p.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

std::wstring Number(int32_t n) {
    return rt::ToWide(base::ToDecimal16(n));
}

class StartAndStop : public testing::Test {
  protected:
    ~StartAndStop() override { tray::Module6::RemoveTrayBalloons(); }
    void LoadWith(const std::string& clickLines, const char* hotKeys = kHotKeys) {
        folder.Write(L"setting.ini", hotKeys + std::string("[Click]\r\n") + clickLines);
        form1.Load();
        form3.Check1.SetValue(1);
        form3.RKHotKey1.SetHotKeyEnabled(true);
        form3.RKHotKey2.SetHotKeyEnabled(true);
        ASSERT_TRUE(form3.RKHotKey1.HotKeyEnabled() && form3.RKHotKey2.HotKeyEnabled());
        // Long enough that no real tick comes: the test ticks.
        form1.mTextBox3.SetText(L"5000");
        SettleActivation();
    }
    // Wine takes the keyboard's state from the display as a window of it becomes active, and keys sent
    // by SendInput are not in the display's: the activation is over before they go.
    static void SettleActivation() { testing_support::PumpFor(300ms); }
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
    // The pointer off our windows, and a point `by` pixels from it towards the middle of the screen.
    POINT PointerPut(int by) {
        EXPECT_TRUE(testing_support::PointerOffOurWindows());
        POINT p{};
        GetCursorPos(&p);
        start = p;
        return {p.x + (p.x > GetSystemMetrics(SM_CXSCREEN) / 2 ? -by : by), p.y};
    }
    bool Running() { return form1.Timer1.Enabled() || form1.SequencePlaying(); }

    hotkey_testing::TempProgramFolder folder{L"-startstop"};
    POINT start{};
    MessageRecorder messages;
    testing_support::ProcessRecorder process;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    hotkeys::Form3& form3 = forms.form3();
};

// The held-key tests click into a recorder.
class HeldStart : public StartAndStop {
  protected:
    size_t Clicks() const { return input.mouse.size(); }
    InputRecorder input;
};

// The failsafe's tests move the real pointer.
class Failsafe : public StartAndStop {};

// The lock, a scattered click and the pointer's place now are the program's moves: only the user's own
// move past the distance stops the run, and the lock with it.
TEST_F(Failsafe, StopsAtTheUsersOwnMoveOnly) {
    LoadWith("StopOnMove=30\r\nScatterPx=50\r\n");
    const POINT lock = PointerPut(200);
    form1.mTextBox1.SetText(Number(lock.x));
    form1.mTextBox2.SetText(Number(lock.y));
    form1.LockCursor();
    form1.StartClicking();
    for (int i = 0; i < 5; ++i) {
        form1.Timer1.Tick();  // each click within 50 px of the point, then the lock puts it back
        testing_support::PumpFor(60ms);
    }
    EXPECT_TRUE(Running());
    UserMoveTo({lock.x + 10, lock.y});
    testing_support::PumpFor(200ms);
    EXPECT_TRUE(Running()) << "10 px is within the distance";
    UserMoveTo({lock.x, lock.y + 100});
    EXPECT_TRUE(WaitUntil([&] { return !Running(); }, 1s));
    EXPECT_FALSE(form1.Timer3.Enabled()) << "the lock ends with the stop";
    EXPECT_FALSE(form1.inputGate().IsOpen());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Failsafe, LetsASequencesMovesBeAndStopsItAtTheUsers) {
    LoadWith("StopOnMove=30\r\n");
    const POINT away = PointerPut(300);
    const std::string a = std::to_string(away.x) + "," + std::to_string(away.y);
    const std::string b = std::to_string(start.x) + "," + std::to_string(start.y);
    form1.PlaySequence(testing_support::Steps("move " + a + " wait 100\nmove " + b + " wait 100\nmove " + a +
                                              " wait 5000\nmove " + b + "\n"),
                       1, 100);
    testing_support::PumpFor(400ms);
    EXPECT_TRUE(form1.SequencePlaying());
    UserMoveTo({away.x + 10, away.y});  // from where the sequence put the pointer
    testing_support::PumpFor(200ms);
    EXPECT_TRUE(form1.SequencePlaying());
    UserMoveTo({away.x, away.y + 100});
    EXPECT_TRUE(WaitUntil([&] { return !form1.SequencePlaying(); }, 1s));
}

// Without the option the user's moves change nothing.
TEST_F(Failsafe, IsOffByDefault) {
    LoadWith("");
    const POINT away = PointerPut(300);
    form1.StartClicking();
    UserMoveTo(away);
    testing_support::PumpFor(300ms);
    EXPECT_TRUE(Running());
}

// The options window switches it on at 30 px, checks a typed distance as the other fields, and keeps
// the file as it was while it stays off.
TEST_F(StartAndStop, TheOptionsWindowSwitchesTheFailsafe) {
    LoadWith("");
    app::ClickOptionsWindow& window = forms.clickOptions();
    window.Show();
    EXPECT_EQ(window.stopOnMoveBox.Value(), 0);
    EXPECT_FALSE(IsWindowEnabled(window.stopOnMoveField.hwnd()));
    window.OkClick();
    EXPECT_EQ(folder.Read(L"setting.ini").find("StopOnMove"), std::string::npos);

    window.Show();
    window.stopOnMoveBox.SetValue(1);
    EXPECT_EQ(window.stopOnMoveField.Text(), L"30");
    EXPECT_TRUE(IsWindowEnabled(window.stopOnMoveField.hwnd()));
    window.stopOnMoveField.SetText(L"10001");
    window.OkClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, L"移动距离应该设置在0-10000范围内！");
    EXPECT_TRUE(window.IsLoaded());
    window.stopOnMoveField.SetText(L"45");
    window.OkClick();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(form1.clickOptions().stopOnMovePx, 45);
    EXPECT_NE(folder.Read(L"setting.ini").find("StopOnMove=45\r\n"), std::string::npos);

    window.Show();
    EXPECT_EQ(window.stopOnMoveBox.Value(), 1);
    window.stopOnMoveBox.SetValue(0);
    window.OkClick();
    EXPECT_EQ(form1.clickOptions().stopOnMovePx, 0);
    EXPECT_NE(folder.Read(L"setting.ini").find("StopOnMove=0\r\n"), std::string::npos);
}

// Its repeats neither start it afresh (the count of three holds across them) nor stop it; the release
// stops it by the stop rule, and the next press starts a new run.
TEST_F(HeldStart, AHeldStartKeyClicksUntilItsReleaseAndItsRepeatsChangeNothing) {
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
TEST_F(HeldStart, TheStopHotKeyStopsAHeldRunAndTheHeldKeyStartsNothingMore) {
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
TEST_F(HeldStart, ByDefaultTheStartKeysReleaseLeavesTheRunGoing) {
    LoadWith("");
    Press({VK_CONTROL, VK_MENU, VK_F9, -VK_MENU, -VK_CONTROL});
    ASSERT_TRUE(WaitUntil([&] { return form1.Timer1.Enabled(); }, 2s));
    EXPECT_FALSE(form1.HeldRun());
    Press({-VK_F9});
    ASSERT_TRUE(DrainInput());
    testing_support::PumpFor(100ms);
    EXPECT_TRUE(form1.Timer1.Enabled());
}

// A side button as the start hotkey: the run lasts while it is held, also for the hotkey's own account
// of the button (the system never saw its press).
TEST_F(HeldStart, AHeldSideButtonClicksUntilItsRelease) {
    LoadWith("Trigger=Hold\r\n",
             "[RKHotKey]\r\nRKHotKey1Text=X1\r\nRKHotKey1KeyCode=5\r\nRKHotKey1ModKeyCode=0\r\n"
             "RKHotKey2Text=Ctrl + Alt + F10\r\nRKHotKey2KeyCode=121\r\nRKHotKey2ModKeyCode=3\r\n");
    ASSERT_TRUE(testing_support::PointerOffOurWindows());
    INPUT button{};
    button.type = INPUT_MOUSE;
    button.mi.mouseData = XBUTTON1;
    button.mi.dwFlags = MOUSEEVENTF_XDOWN;
    SendInput(1, &button, sizeof button);
    ASSERT_TRUE(WaitUntil([&] { return form1.Timer1.Enabled(); }, 2s));
    EXPECT_TRUE(form1.HeldRun());
    testing_support::PumpFor(100ms);
    EXPECT_TRUE(form1.Timer1.Enabled());
    button.mi.dwFlags = MOUSEEVENTF_XUP;
    SendInput(1, &button, sizeof button);
    EXPECT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }, 1s));
    EXPECT_TRUE(messages.shown.empty());
}

// With the sequence window shown, the held key plays its steps, and the release stops them.
TEST_F(HeldStart, AHeldStartKeyPlaysTheShownSequenceUntilItsRelease) {
    LoadWith("Trigger=Hold\r\n");
    app::SequenceWindow& window = forms.sequence();
    window.Show();
    window.SetSteps(testing_support::Steps("click left here wait 5000\nclick left here\n"));
    SettleActivation();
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
