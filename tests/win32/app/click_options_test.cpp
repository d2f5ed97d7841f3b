// The click options on the real main window: the settings file, the clicks each option makes, the menu,
// the options window and a second start's hand-over.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/click_options_window_win.h"
#include "app/command_line.h"
#include "app/floating_box_win.h"
#include "app/forms_win.h"
#include "app/main_window_win.h"
#include "base/number.h"
#include "hotkeys/hotkey_test_support.h"
#include "tray/tray_test_support.h"
#include "hotkeys/hotkey_window_win.h"
#include "runtime/form_win.h"
#include "text_fit.h"
#include "texts/texts.h"
#include "win32_test_support.h"
#include "windows/about_windows_win.h"

namespace {

using testing_support::InputRecorder;
using testing_support::MessageRecorder;
using testing_support::ShownMessage;
using testing_support::WaitUntil;
using Clock = std::chrono::steady_clock;

constexpr DWORD kLeftClick = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;

class ClickOptions : public testing::Test {
  protected:
    ~ClickOptions() override { rt::SetInterfaceLanguage(texts::Language::Chinese); }
    // The window is loaded by each test, after it has written the settings file it wants.
    app::Form1& Loaded() {
        form1.Load();
        return form1;
    }
    // Loads the window with these lines in the [Click] section and starts clicking at `interval`.
    void StartWith(const std::string& clickLines, const wchar_t* interval) {
        folder.Write(L"setting.ini", "[Click]\r\n" + clickLines);
        Loaded();
        form1.mTextBox3.SetText(interval);
        form1.StartClicking();
    }
    // A frequency typed, a file "s.txt" and the sequence window shown with the same one step, for every
    // way of starting.
    app::SequenceWindow& ReadyToPlay() {
        folder.Write(L"s.txt", "click left here wait 1000\r\n");
        form1.mTextBox3.SetText(L"100");
        app::SequenceWindow& window = forms.sequence();
        window.SetSteps(
            {sequence::MouseStep(sequence::StepKind::Click, sequence::Button::Left, std::nullopt, 0, 1000)});
        window.Show();
        return window;
    }
    hotkey_testing::TempProgramFolder folder{L"-click"};
    MessageRecorder messages;
    testing_support::ProcessRecorder process;  // unloading the main window ends the process
    app::Forms forms;
    app::Form1& form1 = forms.form1();
};

TEST_F(ClickOptions, WithoutSettingsEverythingIsAsBefore) {
    InputRecorder input;
    Loaded();
    EXPECT_TRUE(form1.clickOptions().IsDefault());
    EXPECT_TRUE(form1.teskbutton1.properties().toolTip.empty());
    form1.mTextBox3.SetText(L"100");
    form1.StartClicking();
    EXPECT_EQ(form1.Timer1.Interval(), 100);
    form1.Timer1.Tick();
    form1.Check5.SetValue(1);
    form1.Timer1.Tick();
    EXPECT_EQ(input.mouse.size(), 3u);
    for (const auto& call : input.mouse)
        EXPECT_EQ(call.flags, kLeftClick);
    EXPECT_FALSE(form1.optionClicks().holdTimer.Running());
    EXPECT_FALSE(form1.optionClicks().limitTimer.Running());
    EXPECT_EQ(folder.Read(L"setting.ini"), "");  // nothing is written
}

TEST_F(ClickOptions, StoredValuesAreReadWithoutRegardToCaseAndNeverWrittenBack) {
    const std::string stored =
        "[click]\r\nbutton=right\r\nCOUNT=3\r\nSeconds=\r\nJitterMs=2000\r\nScatterPx=x\r\nholdms=20\r\n";
    folder.Write(L"setting.ini", stored);
    Loaded();
    EXPECT_EQ(form1.clickOptions(), (app::ClickOptions{.button = app::ClickButton::Right, .count = 3, .holdMs = 20}));
    EXPECT_EQ(form1.teskbutton1.properties().toolTip, u"右键 · 3 次后停止 · 按住 20 毫秒");
    EXPECT_EQ(folder.Read(L"setting.ini"), stored);
}

TEST_F(ClickOptions, AValueLongerThanTheReadBufferReadsAsDamaged) {
    // Cut to its first 254 characters, each of these would read as a good value.
    const std::string blanks(253, ' ');
    folder.Write(L"setting.ini", "[Click]\r\nCount=1" + blanks + "9\r\nButton=Right" + blanks + "x\r\nHoldMs=20" +
                                     std::string(400, ' ') + "0\r\nSeconds=5\r\n");
    Loaded();
    EXPECT_EQ(form1.clickOptions(), (app::ClickOptions{.seconds = 5}));
}

TEST_F(ClickOptions, ACountStopsTheRunAtExactlyThatTickAtOneMillisecond) {
    InputRecorder input;
    StartWith("Count=25\r\n", L"1");
    form1.Timer3.SetEnabled(true);  // the lock ends with the run, as with the stop button
    ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }));
    EXPECT_EQ(input.mouse.size(), 25u);
    EXPECT_EQ(form1.clickCount(), 25);
    EXPECT_FALSE(form1.Timer3.Enabled());
    EXPECT_TRUE(form1.teskbutton1.Enabled());
    // A new run counts anew; the click counter goes on.
    form1.StartClicking();
    ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }));
    EXPECT_EQ(input.mouse.size(), 50u);
    EXPECT_EQ(form1.clickCount(), 50);
    EXPECT_EQ(form1.Label9.Caption(), L"已点击的次数:50");
}

TEST_F(ClickOptions, ATimeLimitEndsTheRunWithinAnIntervalOfIt) {
    folder.Write(L"setting.ini", "[Click]\r\nSeconds=1\r\n");
    InputRecorder input;
    Loaded();
    form1.mTextBox3.SetText(L"400");
    const auto start = Clock::now();
    form1.StartClicking();
    ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }, std::chrono::seconds(10)));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // Limit 1000 ms; the time limit's own timer ends it, so well before the tick at 1200 ms on a quiet
    // machine; the bound keeps a busy machine's margin.
    std::printf("the run stopped %lld ms after it started (limit 1000 ms)\n", static_cast<long long>(took));
    EXPECT_GE(took, 990);
    EXPECT_LE(took, 1000 + 400 + 500);
    EXPECT_LE(input.mouse.size(), 2u);  // ticks at 400 and 800 ms
    EXPECT_TRUE(form1.teskbutton1.Enabled());
}

TEST_F(ClickOptions, JitterDrawsEachNextIntervalAroundTheTypedOne) {
    InputRecorder input;
    StartWith("JitterMs=30\r\n", L"100");
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 400; ++i) {
        form1.Timer1.Tick();
        lowest = std::min(lowest, form1.Timer1.Interval());
        highest = std::max(highest, form1.Timer1.Interval());
    }
    EXPECT_EQ(lowest, 70);
    EXPECT_EQ(highest, 130);
    EXPECT_EQ(input.mouse.size(), 400u);
    form1.SetClickOptions({});  // switched off while clicking: the typed interval again
    EXPECT_EQ(form1.Timer1.Interval(), 100);
    form1.StopClicking();
}

TEST_F(ClickOptions, ScatterMovesEachClickNearTheLockedPointOnlyWhileLocked) {
    InputRecorder input;
    StartWith("ScatterPx=4\r\n", L"100");
    form1.Timer1.Tick();
    EXPECT_TRUE(input.cursorSets.empty());  // unlocked: clicks where the pointer is
    form1.mTextBox1.SetText(L"300");
    form1.mTextBox2.SetText(L"-20");
    form1.LockCursor();
    for (int i = 0; i < 50; ++i)
        form1.Timer1.Tick();
    ASSERT_EQ(input.cursorSets.size(), 50u);
    bool moved = false;
    for (const POINT& p : input.cursorSets) {
        EXPECT_TRUE(p.x >= 296 && p.x <= 304 && p.y >= -24 && p.y <= -16) << p.x << "," << p.y;
        moved |= p.x != 300 || p.y != -20;
    }
    EXPECT_TRUE(moved);
    form1.StopClicking();
}

//--- Real clicks in a target window

// A top-level window under the pointer that records its mouse buttons with the time of each input event.
class Target {
  public:
    Target() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VorlimClickTarget";
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"target", WS_POPUP | WS_VISIBLE, 40, 40, 200, 200,
                                nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetForegroundWindow(hwnd_);
        SetCursorPos(140, 140);
        testing_support::PumpMessages();
    }
    ~Target() { DestroyWindow(hwnd_); }
    struct Seen {
        UINT msg;
        LONG at;  // the event's time, ms
    };
    std::vector<Seen> seen;

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<Target*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) self->seen.push_back({msg, GetMessageTime()});
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    HWND hwnd_;
};

TEST_F(ClickOptions, EachButtonReachesTheTargetAsThatButtonsMessages) {
    Loaded();
    const struct {
        const char* button;
        UINT down, up;
    } cases[] = {{"Left", WM_LBUTTONDOWN, WM_LBUTTONUP},
                 {"Right", WM_RBUTTONDOWN, WM_RBUTTONUP},
                 {"Middle", WM_MBUTTONDOWN, WM_MBUTTONUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Target target;
        app::ClickOptions options;
        options.button = *app::ParseClickButton(std::u16string(c.button, c.button + strlen(c.button)));
        options.count = 1;  // not the plain path, even for the left button
        form1.SetClickOptions(options);
        form1.Timer1.Tick();
        ASSERT_TRUE(WaitUntil([&] { return target.seen.size() >= 2; }));
        EXPECT_EQ(target.seen[0].msg, c.down);
        EXPECT_EQ(target.seen[1].msg, c.up);
        testing_support::PumpMessages();
        EXPECT_EQ(target.seen.size(), 2u);
    }
}

TEST_F(ClickOptions, AHoldShowsAsTheTimeBetweenPressAndRelease) {
    Target target;
    StartWith("HoldMs=80\r\n", L"1000");
    form1.Timer1.Tick();
    EXPECT_TRUE(form1.optionClicks().holdTimer.Running());  // the press is down, the GUI thread goes on
    ASSERT_TRUE(WaitUntil([&] { return target.seen.size() >= 2; }));
    ASSERT_EQ(target.seen[0].msg, static_cast<UINT>(WM_LBUTTONDOWN));
    ASSERT_EQ(target.seen[1].msg, static_cast<UINT>(WM_LBUTTONUP));
    const LONG held = target.seen[1].at - target.seen[0].at;
    std::printf("held %ld ms (hold 80 ms)\n", static_cast<long>(held));
    EXPECT_GE(held, 75);
    EXPECT_LE(held, 80 + 200);
    form1.StopClicking();

    // A hold as long as the interval is no hold: press and release in one call.
    InputRecorder input;
    form1.mTextBox3.SetText(L"80");
    form1.StartClicking();
    form1.Timer1.Tick();
    ASSERT_EQ(input.mouse.size(), 1u);
    EXPECT_EQ(input.mouse[0].flags, kLeftClick);
    EXPECT_FALSE(form1.optionClicks().holdTimer.Running());
    form1.StopClicking();
}

TEST_F(ClickOptions, UnloadingReleasesAPressStillHeld) {
    InputRecorder input;
    StartWith("HoldMs=500\r\nButton=Middle\r\n", L"1000");
    form1.Timer1.Tick();
    ASSERT_EQ(input.mouse.size(), 1u);
    EXPECT_EQ(input.mouse[0].flags, static_cast<DWORD>(MOUSEEVENTF_MIDDLEDOWN));
    form1.Unload();
    ASSERT_EQ(input.mouse.size(), 2u);
    EXPECT_EQ(input.mouse[1].flags, static_cast<DWORD>(MOUSEEVENTF_MIDDLEUP));
}

//--- The menu and the options window

TEST_F(ClickOptions, TheMenuChecksTheCurrentButtonAndKeepsTheChoice) {
    Loaded();
    const auto states = [](app::ClickButton current) {
        const rt::UniqueMenu menu = app::MakeClickMenu(current);
        std::vector<bool> checked;
        for (UINT id : {app::kMenuLeft, app::kMenuRight, app::kMenuMiddle})
            checked.push_back((GetMenuState(menu.get(), id, MF_BYCOMMAND) & MF_CHECKED) != 0);
        return checked;
    };
    EXPECT_EQ(states(app::ClickButton::Left), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(states(app::ClickButton::Middle), (std::vector<bool>{false, false, true}));

    form1.ChooseMenuCommand(app::kMenuRight);
    EXPECT_EQ(form1.clickOptions().button, app::ClickButton::Right);
    EXPECT_EQ(form1.teskbutton1.properties().toolTip, u"右键");
    EXPECT_EQ(folder.Read(L"setting.ini"), "[Click]\r\nButton=Right\r\n");
    form1.ChooseMenuCommand(app::kMenuLeft);
    EXPECT_TRUE(form1.clickOptions().IsDefault());
    EXPECT_TRUE(form1.teskbutton1.properties().toolTip.empty());

    form1.ChooseMenuCommand(app::kMenuOptions);
    EXPECT_TRUE(forms.clickOptions().IsVisible());
}

// Closes a menu that a handler is tracking, after noting its items and their check marks.
struct MenuWatch {
    static inline std::vector<std::pair<UINT, bool>> items;  // id and check mark of each item
    static inline int menus = 0;
    static void CALLBACK Close(HWND, UINT, UINT_PTR, DWORD) {
        HWND window = FindWindowW(L"#32768", nullptr);
        if (!window || !IsWindowVisible(window)) return;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
        items.clear();
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i)
            items.push_back({GetMenuItemID(menu, i), (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) != 0});
        ++menus;
        EndMenu();
    }
    MenuWatch() {
        menus = 0;
        timer = SetTimer(nullptr, 0, 50, Close);
    }
    ~MenuWatch() { KillTimer(nullptr, timer); }
    UINT_PTR timer;
};

TEST_F(ClickOptions, TheTrayIconAndTheStartButtonOpenTheMenu) {
    Loaded();
    form1.ChooseMenuCommand(app::kMenuMiddle);
    MenuWatch watch;
    const std::vector<std::pair<UINT, bool>> expected = {{app::kMenuLeft, false},
                                                         {app::kMenuRight, false},
                                                         {app::kMenuMiddle, true},
                                                         {0, false},
                                                         {app::kMenuSequence, false},
                                                         {app::kMenuOptions, false},
                                                         {0, false},
                                                         {app::kMenuLock, false},
                                                         {app::kMenuHotKeys, false},
                                                         {app::kMenuHotKeysAtStart, false},
                                                         {app::kMenuAbout, false},
                                                         {0, false},
                                                         {app::kMenuLanguage, false}};
    HWND button = form1.teskbutton1.hwnd();
    const std::function<void()> opens[] = {
        [&] { SendMessageW(form1.OnSystray1.hwnd(), 0x200, 0, WM_RBUTTONUP); },  // the tray icon's right click
        [&] {
            SendMessageW(button, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
            SendMessageW(button, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
        },
        [&] { SendMessageW(button, WM_KEYDOWN, VK_APPS, 0); },  // the menu key
    };
    // The tray icon's menu begins with the way back to the main window and the stop.
    std::vector<std::pair<UINT, bool>> tray = {{app::kMenuShow, false}, {app::kMenuStop, false}, {0, false}};
    tray.insert(tray.end(), expected.begin(), expected.end());
    tray.insert(tray.end(), {{0, false}, {app::kMenuQuit, false}});  // and ends with the way out
    for (size_t i = 0; i < std::size(opens); ++i) {
        SCOPED_TRACE(i);
        opens[i]();
        EXPECT_EQ(MenuWatch::menus, static_cast<int>(i + 1));
        EXPECT_EQ(MenuWatch::items, i == 0 ? tray : expected);
    }
    // While clicking, the start button is disabled and takes no right click.
    form1.mTextBox3.SetText(L"1000");
    form1.StartClicking();
    SendMessageW(button, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(MenuWatch::menus, 3);
    form1.StopClicking();
}

// "启动时启用热键" on the menu is checked as stored, and each choice of it is kept.
TEST_F(ClickOptions, TheMenuSwitchesTheHotKeysOnAtStartAndChecksTheStoredValue) {
    folder.Write(L"setting.ini", "[RKHotKey]\r\nOnAtStart=1\r\n");
    Loaded();
    MenuWatch watch;
    const auto checked = [&] {
        SendMessageW(form1.teskbutton1.hwnd(), WM_KEYDOWN, VK_APPS, 0);
        const auto item = std::ranges::find(MenuWatch::items, app::kMenuHotKeysAtStart, &std::pair<UINT, bool>::first);
        EXPECT_NE(item, MenuWatch::items.end());
        return item != MenuWatch::items.end() && item->second;
    };
    EXPECT_TRUE(checked());
    form1.ChooseMenuCommand(app::kMenuHotKeysAtStart);
    EXPECT_EQ(folder.Read(L"setting.ini"), "[RKHotKey]\r\nOnAtStart=0\r\n");
    EXPECT_FALSE(checked());
    form1.ChooseMenuCommand(app::kMenuHotKeysAtStart);
    EXPECT_EQ(folder.Read(L"setting.ini"), "[RKHotKey]\r\nOnAtStart=1\r\n");
    EXPECT_TRUE(checked());
    EXPECT_TRUE(messages.shown.empty()) << "no combination stored: nothing to switch on, nothing to tell";
}

// The way out of every state: with the pointer locked and no hotkey set, the tray icon still answers
// the keyboard, and its menu stops and unlocks or brings the main window back.
TEST_F(ClickOptions, TheTrayIconAnswersTheKeyboardAndItsMenuStopsAndShows) {
    testing_support::NotifyRecorder notify;
    InputRecorder input;
    Loaded();
    form1.mTextBox1.SetText(L"10");
    form1.mTextBox2.SetText(L"20");
    form1.mTextBox3.SetText(L"1000");
    form1.LockCursor();
    form1.StartClicking();
    form1.Check3.SetValue(1);
    ASSERT_FALSE(form1.IsVisible());
    EXPECT_EQ(notify.Count(NIM_SETVERSION), 1) << "the keyboard's notices are asked for";
    HWND icon = form1.OnSystray1.hwnd();
    const auto notice = [&](UINT what) { SendMessageW(icon, 0x200, 0, what); };

    MenuWatch watch;
    notice(WM_CONTEXTMENU);  // the menu key on the focused icon
    EXPECT_EQ(MenuWatch::menus, 1);
    ASSERT_FALSE(MenuWatch::items.empty());
    EXPECT_EQ(MenuWatch::items[0].first, static_cast<UINT>(app::kMenuShow));
    notice(WM_RBUTTONDOWN);
    notice(WM_RBUTTONUP);
    notice(WM_CONTEXTMENU);  // what the shell sends after a right click's release
    EXPECT_EQ(MenuWatch::menus, 2) << "a right click opens one menu";
    notice(NIN_SELECT);  // a single click
    EXPECT_FALSE(form1.IsVisible());

    form1.ChooseMenuCommand(app::kMenuStop);
    EXPECT_FALSE(form1.Timer1.Enabled());
    EXPECT_FALSE(form1.Timer3.Enabled()) << "unlocked";
    EXPECT_FALSE(form1.IsVisible());
    notice(NIN_KEYSELECT);  // Enter on the focused icon: as a double-click
    EXPECT_TRUE(form1.IsVisible());
    EXPECT_EQ(form1.Check3.Value(), 0);
    form1.Check3.SetValue(1);
    form1.ChooseMenuCommand(app::kMenuShow);
    EXPECT_TRUE(form1.IsVisible());
    EXPECT_EQ(form1.Check3.Value(), 0);
}

// --tray handed over while the floating box stands in for the main window: the box goes, the icon comes.
TEST_F(ClickOptions, ACommandLinesTrayNeverLeavesTheFloatingBoxShownBesideTheIcon) {
    testing_support::NotifyRecorder notify;
    Loaded();
    form1.Check4.SetValue(1);
    ASSERT_TRUE(forms.form6().IsVisible());
    form1.ApplyCommandLine(std::get<app::CommandLine>(app::ParseCommandLine({u"--tray"})));
    EXPECT_FALSE(forms.form6().IsVisible());
    EXPECT_EQ(form1.Check4.Value(), 0);
    EXPECT_EQ(form1.Check3.Value(), 1);
    EXPECT_TRUE(form1.OnSystray1.Visible());
    EXPECT_FALSE(form1.IsVisible());
    form1.Check3.SetValue(0);
}

// The lock picture, "设置热键" and the About picture take no focus: the menu gives them a keyboard path.
TEST_F(ClickOptions, TheMenuLocksAndOpensTheHotKeyAndAboutWindows) {
    Loaded();
    form1.ChooseMenuCommand(app::kMenuLock);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], (ShownMessage{L"请输入鼠标点击的坐标！", L"错误", rt::MessageIcon::Information}));
    EXPECT_FALSE(form1.Timer3.Enabled());
    form1.mTextBox1.SetText(L"10");
    form1.mTextBox2.SetText(L"20");
    form1.ChooseMenuCommand(app::kMenuLock);
    EXPECT_TRUE(form1.Timer3.Enabled());
    form1.StopClicking();

    EXPECT_FALSE(forms.form3().IsVisible());
    form1.ChooseMenuCommand(app::kMenuHotKeys);
    EXPECT_TRUE(forms.form3().IsVisible());
    EXPECT_FALSE(forms.form2().IsVisible());
    form1.ChooseMenuCommand(app::kMenuAbout);
    EXPECT_TRUE(forms.form2().IsVisible());
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The options window keeps a dialog's keys: it opens on the button group, Enter in a field is "确定",
// Escape is "取消".
TEST_F(ClickOptions, TheWindowOpensFocusedAndTakesEnterAndEscape) {
    Loaded();
    form1.ChooseMenuCommand(app::kMenuRight);
    app::ClickOptionsWindow& window = forms.clickOptions();
    form1.ShowClickOptions();
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == window.Option2.hwnd(); }));

    window.fields[0].SetText(L"9");
    SetFocus(window.fields[0].txtMain());
    testing_support::TapKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !window.IsLoaded(); }));
    EXPECT_EQ(form1.clickOptions().count, 0);

    form1.ShowClickOptions();
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == window.Option2.hwnd(); }));
    window.fields[0].SetText(L"9");
    SetFocus(window.fields[0].txtMain());
    testing_support::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !window.IsLoaded(); }));
    EXPECT_EQ(form1.clickOptions(), (app::ClickOptions{.button = app::ClickButton::Right, .count = 9}));
    EXPECT_NE(folder.Read(L"setting.ini").find("Count=9"), std::string::npos);

    // A wrong field keeps the window open with its message, as the button does.
    form1.ShowClickOptions();
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == window.Option2.hwnd(); }));
    window.fields[1].SetText(L"x");
    testing_support::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return messages.shown.size() == 1; }));
    EXPECT_TRUE(window.IsLoaded());
    window.Unload();
}

TEST_F(ClickOptions, TheWindowChecksEveryFieldAndSavesOnlyOnOk) {
    folder.Write(L"setting.ini", "[Click]\r\nCount=7\r\n");
    Loaded();
    app::ClickOptionsWindow& window = forms.clickOptions();
    window.Show();
    EXPECT_EQ(testing_support::WindowText(window.hwnd()), L"点击选项");
    EXPECT_TRUE(window.Option1.Value());
    EXPECT_EQ(window.fields[0].Text(), L"7");
    EXPECT_EQ(window.fields[4].Text(), L"0");

    const struct {
        size_t field;
        const wchar_t* text;
        ShownMessage message;
    } wrong[] = {
        {0, L"", {L"请输入点击次数！", L"错误", rt::MessageIcon::Information}},
        {1, L"86401", {L"点击时间应该设置在0-86400范围内！", L"范围错误", rt::MessageIcon::Information}},
        {2, L"-1", {L"间隔随机应该设置在0-1000范围内！", L"范围错误", rt::MessageIcon::Information}},
        {3, L"2.5", {L"位置随机应该设置在0-100范围内！", L"范围错误", rt::MessageIcon::Information}},
        {4, L"x", {L"按住时间应该设置在0-1000范围内！", L"范围错误", rt::MessageIcon::Information}},
    };
    for (const auto& c : wrong) {
        messages.shown.clear();
        const std::wstring before = window.fields[c.field].Text();
        window.fields[c.field].SetText(c.text);
        window.OkClick();
        ASSERT_EQ(messages.shown.size(), 1u) << c.text;
        EXPECT_EQ(messages.shown[0], c.message);
        EXPECT_TRUE(window.IsLoaded());
        EXPECT_EQ(folder.Read(L"setting.ini"), "[Click]\r\nCount=7\r\n");
        window.fields[c.field].SetText(before);
    }
    EXPECT_EQ(form1.clickOptions().count, 7);

    window.Option3.SetValue(true);
    window.Option1.SetValue(false);
    const wchar_t* good[] = {L"500", L"60", L"20", L"5", L"30"};
    for (size_t i = 0; i < 5; ++i)
        window.fields[i].SetText(good[i]);
    messages.shown.clear();
    window.OkClick();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(form1.clickOptions(), (app::ClickOptions{app::ClickButton::Middle, 500, 60, 20, 5, 30}));
    EXPECT_EQ(folder.Read(L"setting.ini"),
              "[Click]\r\nCount=500\r\nButton=Middle\r\nSeconds=60\r\nJitterMs=20\r\nScatterPx=5\r\nHoldMs=30\r\n");

    // "取消" keeps everything.
    window.Show();
    window.fields[0].SetText(L"9");
    window.teskbutton2.events().Click();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(form1.clickOptions().count, 500);
}

TEST_F(ClickOptions, EveryTextOfTheOptionsWindowShowsWholeInEitherLanguage) {
    Loaded();
    app::ClickOptionsWindow& window = forms.clickOptions();
    for (const texts::Language language : {texts::Language::Chinese, texts::Language::English}) {
        SCOPED_TRACE(language == texts::Language::English ? "English" : "Chinese");
        const testing_support::LanguageFor chosen(language);
        window.Show();
        window.stopOnMoveBox.SetValue(1);  // the failsafe's field and unit in use
        testing_support::ExpectAllFit(window, "click options");
        window.Unload();
    }
}

// The open window changes its texts at once and keeps what was typed; its messages follow too.
TEST_F(ClickOptions, TheOpenOptionsWindowFollowsALanguageChange) {
    Loaded();
    app::ClickOptionsWindow& window = forms.clickOptions();
    window.Show();
    window.fields[1].SetText(L"86401");
    rt::SetInterfaceLanguage(texts::Language::English);
    using testing_support::WindowText;
    EXPECT_EQ(WindowText(window.hwnd()), L"Click options");
    EXPECT_EQ(WindowText(window.Option3.hwnd()), L"Middle");
    EXPECT_EQ(WindowText(window.triggerHold.hwnd()), L"Click while held");
    EXPECT_EQ(window.names[1].Caption(), L"Run time");
    EXPECT_EQ(window.units[5].Caption(), L"ms (wait after a start)");
    EXPECT_EQ(window.teskbutton1.Caption(), L"OK");
    EXPECT_EQ(window.fields[1].Text(), L"86401") << "what was typed stays";
    window.OkClick();
    EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{{L"Run time must be from 0 to 86400.", L"Out of range",
                                                          rt::MessageIcon::Information}}));
    EXPECT_TRUE(window.IsLoaded());

    rt::SetInterfaceLanguage(texts::Language::Chinese);
    EXPECT_EQ(WindowText(window.hwnd()), L"点击选项");
    EXPECT_EQ(WindowText(window.Option3.hwnd()), L"中键");
    EXPECT_EQ(WindowText(window.stopOnMoveBox.hwnd()), L"移动鼠标即停止");
    EXPECT_EQ(window.names[1].Caption(), L"点击时间");
    EXPECT_EQ(window.teskbutton2.Caption(), L"取消");
    window.Unload();
}

// A settings file that cannot be written: each attempt says so once, naming the file, and the values
// hold for this run.
TEST_F(ClickOptions, AFailedSaveIsToldOnceAndTheValuesHoldForThisRun) {
    const std::string stored = "[Click]\r\nCount=7\r\n";
    folder.Write(L"setting.ini", stored);
    Loaded();
    const rt::UniqueKernelHandle held = folder.HoldAgainstWriting(L"setting.ini");
    ASSERT_TRUE(held);
    const ShownMessage failed{
        L"无法保存设置到 setting.ini：\n" + folder.File(L"setting.ini") + L"\n\n设置只在这次运行中有效。", L"错误",
        rt::MessageIcon::Exclamation};

    form1.ChooseMenuCommand(app::kMenuMiddle);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], failed);
    EXPECT_EQ(form1.clickOptions(), (app::ClickOptions{.button = app::ClickButton::Middle, .count = 7}));

    messages.shown.clear();
    app::ClickOptionsWindow& window = forms.clickOptions();
    window.Show();
    window.fields[4].SetText(L"30");
    window.OkClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], failed);
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(form1.clickOptions(), (app::ClickOptions{.button = app::ClickButton::Middle, .count = 7, .holdMs = 30}));
    EXPECT_EQ(folder.Read(L"setting.ini"), stored);
}

// Every item reads in the interface's language but the one that switches, which names the other language.
TEST(ClickMenu, ReadsInTheLanguageChosen) {
    const auto isChinese = [](const std::wstring& text) {
        return std::ranges::any_of(text, [](wchar_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
    };
    for (const texts::Language language : {texts::Language::Chinese, texts::Language::English}) {
        const bool english = language == texts::Language::English;
        SCOPED_TRACE(english ? "English" : "Chinese");
        const testing_support::LanguageFor chosen(language);
        const rt::UniqueMenu menu = app::MakeClickMenu(app::ClickButton::Left, app::MenuOf::TrayIcon, true);
        std::vector<std::wstring> items;
        for (int i = 0; i < GetMenuItemCount(menu.get()); ++i) {
            wchar_t text[128] = {};
            if (GetMenuItemID(menu.get(), i) == 0) continue;  // a separator
            GetMenuStringW(menu.get(), static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            const bool languageItem = GetMenuItemID(menu.get(), i) == app::kMenuLanguage;
            EXPECT_EQ(isChinese(text), english == languageItem) << testing::PrintToString(std::wstring(text));
            items.emplace_back(text);
        }
        ASSERT_EQ(items.size(), 13u);
        const wchar_t* show = english ? L"Show main window" : L"显示主窗口";
        const wchar_t* options = english ? L"Click options..." : L"点击选项...";
        const wchar_t* other = english ? L"中文" : L"English";
        const wchar_t* quit = english ? L"Quit" : L"退出";
        EXPECT_EQ(items.front(), show);
        EXPECT_EQ(items[6], options);
        EXPECT_EQ(items[11], other);
        EXPECT_EQ(items.back(), quit);
    }
}

//--- A second start's hand-over

LRESULT SendArgs(HWND hwnd,
                 const std::vector<std::u16string>& args,
                 ULONG_PTR tag = app::kHandOffTag,
                 int trimBytes = 0) {
    std::vector<char16_t> block = app::EncodeHandOff(args);
    COPYDATASTRUCT data{tag, static_cast<DWORD>(block.size() * sizeof(char16_t) - trimBytes), block.data()};
    return SendMessageW(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

TEST_F(ClickOptions, ASecondStartsArgumentsStartAndStopTheRunningCopy) {
    InputRecorder input;
    Loaded();
    HWND hwnd = form1.hwnd();
    EXPECT_EQ(SendArgs(hwnd, {u"--interval", u"50", u"--button", u"right", u"--count=4", u"--start"}), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return input.mouse.size() >= 4 && !form1.Timer1.Enabled(); }));
    EXPECT_EQ(form1.mTextBox3.Text(), L"50");
    EXPECT_EQ(input.mouse.size(), 4u);
    EXPECT_EQ(input.mouse[0].flags, static_cast<DWORD>(MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP));
    EXPECT_EQ(folder.Read(L"setting.ini"), "");  // a command line's values are not saved

    EXPECT_EQ(SendArgs(hwnd, {u"--count", u"0", u"--start"}), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return form1.Timer1.Running(); }));
    EXPECT_EQ(SendArgs(hwnd, {u"--stop"}), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }));
    EXPECT_TRUE(messages.shown.empty());
}

// A command line's values are for the run it starts (without --start: the next run); when that run ends
// the saved options are back, and the start button's tip tells what the next run will do.
TEST_F(ClickOptions, ACommandLinesValuesLastForTheRunTheyAreFor) {
    InputRecorder input;
    StartWith("Button=Middle\r\n", L"1");
    form1.StopClicking();
    const auto apply = [&](std::vector<std::u16string> args) {
        form1.ApplyCommandLine(std::get<app::CommandLine>(app::ParseCommandLine(args)));
    };
    const auto tip = [&] { return form1.teskbutton1.properties().toolTip; };

    apply({u"--count", u"5", u"--button", u"right", u"--start"});
    EXPECT_EQ(tip(), u"中键") << "the next run: the saved options";
    ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }));
    EXPECT_EQ(input.mouse.size(), 5u);
    EXPECT_EQ(input.mouse.back().flags, static_cast<DWORD>(MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP));
    EXPECT_EQ(form1.clickOptions(), form1.savedClickOptions());
    EXPECT_EQ(tip(), u"中键");

    // The start button's run is the saved options' again: no count caps it.
    form1.StartClicking();
    ASSERT_TRUE(WaitUntil([&] { return input.mouse.size() >= 30; }));
    EXPECT_TRUE(form1.Timer1.Enabled());
    form1.StopClicking();
    EXPECT_EQ(input.mouse.back().flags, static_cast<DWORD>(MOUSEEVENTF_MIDDLEDOWN | MOUSEEVENTF_MIDDLEUP));

    // Without --start: for the next run, whoever starts it; and a --stop does not end them.
    apply({u"--seconds", u"60", u"--stop"});
    EXPECT_EQ(tip(), u"中键 · 60 秒后停止");
    form1.StartClicking();
    EXPECT_EQ(tip(), u"中键");
    EXPECT_TRUE(form1.optionClicks().limitTimer.Running());
    form1.StopClicking();
    EXPECT_FALSE(form1.optionClicks().limitTimer.Running());
    form1.StartClicking();
    EXPECT_FALSE(form1.optionClicks().limitTimer.Running()) << "the next run has no time limit";
    form1.StopClicking();
    EXPECT_EQ(folder.Read(L"setting.ini"), "[Click]\r\nButton=Middle\r\n") << "nothing of them is saved";
}

// The options window shows and saves the saved options, never the values of a command line.
TEST_F(ClickOptions, TheOptionsWindowEditsTheSavedOptionsOnly) {
    Loaded();
    form1.ApplyCommandLine(std::get<app::CommandLine>(app::ParseCommandLine({u"--count", u"500", u"--hold", u"30"})));
    EXPECT_EQ(form1.clickOptions().count, 500);
    app::ClickOptionsWindow& window = forms.clickOptions();
    window.Show();
    EXPECT_EQ(window.fields[0].Text(), L"0");
    EXPECT_EQ(window.fields[4].Text(), L"0");
    window.Option2.SetValue(true);
    window.Option1.SetValue(false);
    window.OkClick();
    EXPECT_EQ(folder.Read(L"setting.ini"),
              "[Click]\r\nButton=Right\r\nCount=0\r\nSeconds=0\r\nJitterMs=0\r\nScatterPx=0\r\nHoldMs=0\r\n");
    EXPECT_EQ(form1.clickOptions(), (app::ClickOptions{.button = app::ClickButton::Right}))
        << "the user's choice is in effect in their place";
}

TEST_F(ClickOptions, AWrongHandOverIsRefusedAndChangesNothing) {
    InputRecorder input;
    Loaded();
    HWND hwnd = form1.hwnd();
    form1.mTextBox3.SetText(L"100");
    const std::vector<std::vector<std::u16string>> wrong = {
        {u"--interval", u"0", u"--start"},
        {u"--count", u"abc", u"--start"},
        {u"--start", u"--bogus"},
        {u"--lock", u"1"},
        {u"--help"},
    };
    for (const auto& args : wrong)
        EXPECT_EQ(SendArgs(hwnd, args), FALSE);
    EXPECT_EQ(SendArgs(hwnd, {u"--start"}, 0x1234), FALSE);               // another tag
    EXPECT_EQ(SendArgs(hwnd, {u"--start"}, app::kHandOffTag, 1), FALSE);  // odd size
    EXPECT_EQ(SendArgs(hwnd, {u"--start"}, app::kHandOffTag, 2), FALSE);  // no final NUL
    COPYDATASTRUCT empty{app::kHandOffTag, 0, nullptr};
    EXPECT_EQ(SendMessageW(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty)), FALSE);
    testing_support::PumpMessages();
    EXPECT_FALSE(form1.Timer1.Enabled());
    EXPECT_FALSE(form1.Timer3.Enabled());
    EXPECT_EQ(form1.mTextBox3.Text(), L"100");
    EXPECT_TRUE(form1.clickOptions().IsDefault());
    EXPECT_TRUE(input.mouse.empty());
    EXPECT_TRUE(messages.shown.empty());
}

// One thing at a time: while recording, every way of starting is refused with the message, and the stop
// hotkey still ends the recording; while a sequence plays, "录制" waits.
TEST_F(ClickOptions, WhileRecordingEveryStartIsRefusedAndWhilePlayingRecordingWaits) {
    InputRecorder input;
    Loaded();
    app::SequenceWindow& window = ReadyToPlay();
    window.StartRecording();
    ASSERT_TRUE(window.Recording());
    app::CommandLine start;
    start.action = app::CommandLine::Action::Start;
    const std::wstring file = folder.File(L"s.txt");
    app::CommandLine played;
    played.sequenceFile = std::u16string(file.begin(), file.end());
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"start button", [&] { form1.teskbutton1.events().Click(); }},
        {"start hotkey", [&] { forms.form3().RKHotKey1.events.HotKeyPressed(); }},
        {"floating box's start", [&] { forms.form6().Image1.onClick(); }},
        {"--start", [&] { form1.ApplyCommandLine(start); }},
        {"--sequence", [&] { form1.ApplyCommandLine(played); }},
        {"the window's 播放", [&] { window.PlayClick(); }},
    };
    for (const auto& [name, how] : starts) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        how();
        EXPECT_EQ(messages.shown, (std::vector<testing_support::ShownMessage>{
                                      {L"正在录制，请先停止录制。", L"错误", rt::MessageIcon::Information}}));
        EXPECT_FALSE(form1.Timer1.Enabled());
        EXPECT_FALSE(form1.sequencePlayer().Playing());
        EXPECT_TRUE(window.Recording());
    }
    EXPECT_TRUE(input.mouse.empty());
    forms.form3().RKHotKey2.events.HotKeyPressed();  // the stop hotkey ends the recording
    EXPECT_FALSE(window.Recording());

    messages.shown.clear();
    window.PlayClick();
    ASSERT_TRUE(form1.sequencePlayer().Playing());
    EXPECT_FALSE(window.recordButton.Enabled());
    window.RecordClick();
    EXPECT_FALSE(window.Recording());
    form1.StopClicking();
    window.PlayingTick();
    EXPECT_TRUE(window.recordButton.Enabled());
    EXPECT_TRUE(messages.shown.empty());
}

//--- The start delay

app::CommandLine Parsed(const std::vector<std::u16string>& args) {
    return std::get<app::CommandLine>(app::ParseCommandLine(args));
}

// Every way of starting waits for the start delay, the start button and the floating box counting the
// seconds down, and every way of stopping calls it off: nothing is pressed or released, then or later.
TEST_F(ClickOptions, EveryStartWaitsForTheStartDelayAndEveryStopCallsItOff) {
    InputRecorder input;
    folder.Write(L"setting.ini", "[Click]\r\nStartDelayMs=2500\r\n");
    Loaded();
    app::SequenceWindow& window = ReadyToPlay();
    const std::wstring boxCount = forms.form6().Label3.Caption();
    const std::wstring file = folder.File(L"s.txt");
    const struct {
        const char* start;
        std::function<void()> how;
        const char* stop;
        std::function<void()> stopping;
    } cases[] = {
        {"start button", [&] { form1.teskbutton1.events().Click(); }, "stop button",
         [&] { form1.teskbutton2.events().Click(); }},
        {"start hotkey", [&] { forms.form3().RKHotKey1.events.HotKeyPressed(); }, "stop hotkey",
         [&] { forms.form3().RKHotKey2.events.HotKeyPressed(); }},
        {"floating box's start", [&] { forms.form6().Image1.onClick(); }, "floating box's stop",
         [&] { forms.form6().Image2.onClick(); }},
        {"--start", [&] { form1.ApplyCommandLine(Parsed({u"--start"})); }, "--stop",
         [&] { form1.ApplyCommandLine(Parsed({u"--stop"})); }},
        {"--sequence",
         [&] {
             form1.ApplyCommandLine(Parsed({u"--sequence", std::u16string(file.begin(), file.end())}));
         },
         "the tray menu's stop", [&] { form1.ChooseMenuCommand(app::kMenuStop); }},
        {"the window's 播放", [&] { window.PlayClick(); }, "the window's 停止", [&] { window.PlayClick(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + ", then " + c.stop);
        c.how();
        EXPECT_TRUE(form1.startDelay().Pending());
        EXPECT_EQ(form1.teskbutton1.Caption(), L"3 秒后开始");
        EXPECT_EQ(forms.form6().Label3.Caption(), L"3 秒后开始");
        EXPECT_FALSE(form1.teskbutton1.Enabled());
        EXPECT_FALSE(form1.Timer1.Enabled());
        EXPECT_FALSE(form1.sequencePlayer().Playing());
        c.stopping();
        EXPECT_FALSE(form1.startDelay().Pending());
        EXPECT_EQ(form1.teskbutton1.Caption(), L"开始点击");
        EXPECT_EQ(forms.form6().Label3.Caption(), boxCount);
        EXPECT_TRUE(form1.teskbutton1.Enabled());
        EXPECT_FALSE(form1.SequencePlaying());
    }
    testing_support::PumpFor(std::chrono::milliseconds(2700));
    EXPECT_TRUE(input.mouse.empty());
    EXPECT_TRUE(input.keys.empty());
    EXPECT_FALSE(form1.Timer1.Enabled());
    EXPECT_FALSE(form1.sequencePlayer().Playing());
    EXPECT_TRUE(messages.shown.empty());
}

// The first click comes at the delay's end, then one each interval; a command line's delay is for its run.
TEST_F(ClickOptions, TheFirstClickComesAtTheEndOfTheDelay) {
    InputRecorder input;
    Loaded();
    const auto start = Clock::now();
    const auto since = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start); };
    form1.ApplyCommandLine(Parsed({u"--delay", u"1200", u"--interval", u"1000", u"--start"}));
    EXPECT_EQ(form1.teskbutton1.Caption(), L"2 秒后开始");
    ASSERT_TRUE(WaitUntil([&] { return form1.teskbutton1.Caption() == L"1 秒后开始"; }));
    EXPECT_GE(since().count(), 199);
    EXPECT_TRUE(input.mouse.empty());
    ASSERT_TRUE(WaitUntil([&] { return !input.mouse.empty(); }));
    EXPECT_GE(since().count(), 1200);
    EXPECT_LT(since().count(), 1700);
    EXPECT_EQ(input.mouse.size(), 1u);
    EXPECT_EQ(form1.teskbutton1.Caption(), L"开始点击");
    EXPECT_FALSE(form1.teskbutton1.Enabled());
    EXPECT_EQ(form1.Timer1.Interval(), 1000);
    EXPECT_EQ(form1.clickCount(), 1);
    form1.StopClicking();
    EXPECT_EQ(form1.clickOptions(), form1.savedClickOptions());
    EXPECT_EQ(folder.Read(L"setting.ini"), "");

    // A sequence's first step too; the line's delay ends with the sequence, also when it ends by itself.
    folder.Write(L"s.txt", "click left here wait 0\r\n");
    const std::wstring file = folder.File(L"s.txt");
    input.mouse.clear();
    const auto played = Clock::now();
    form1.ApplyCommandLine(Parsed({u"--sequence", std::u16string(file.begin(), file.end()), u"--delay", u"300"}));
    EXPECT_TRUE(form1.SequencePlaying());
    ASSERT_TRUE(WaitUntil([&] { return !input.mouse.empty() && !form1.SequencePlaying(); }));
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - played).count(), 300);
    EXPECT_TRUE(form1.teskbutton1.Enabled());
    EXPECT_EQ(form1.clickOptions(), form1.savedClickOptions());
    ASSERT_GT(form1.SequenceStepsMade(), 0);
    form1.ApplyCommandLine(Parsed({u"--sequence", std::u16string(file.begin(), file.end()), u"--delay", u"300"}));
    EXPECT_EQ(form1.SequenceStepsMade(), 0) << "the sequence window shows no step of the run before meanwhile";
    form1.StopClicking();
}

TEST_F(ClickOptions, TheWindowSetsTheStartDelay) {
    Loaded();
    app::ClickOptionsWindow& window = forms.clickOptions();
    window.Show();
    EXPECT_EQ(window.fields[5].Text(), L"0");
    window.fields[5].SetText(L"60001");
    window.OkClick();
    EXPECT_EQ(
        messages.shown,
        (std::vector<ShownMessage>{{L"开始延迟应该设置在0-60000范围内！", L"范围错误", rt::MessageIcon::Information}}));
    window.fields[5].SetText(L"1500");
    window.OkClick();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(form1.clickOptions(), (app::ClickOptions{.startDelayMs = 1500}));
    EXPECT_NE(folder.Read(L"setting.ini").find("StartDelayMs=1500"), std::string::npos);
    EXPECT_EQ(form1.teskbutton1.properties().toolTip, u"延迟 1500 毫秒开始");
}

// --language goes over with the rest of a second start's line; a wrong one is refused as any wrong value.
TEST_F(ClickOptions, AHandOverTakesTheLanguageWithTheRest) {
    Loaded();
    HWND hwnd = form1.hwnd();
    EXPECT_EQ(SendArgs(hwnd, {u"--language", u"fr", u"--interval", u"30"}), FALSE);
    EXPECT_EQ(SendArgs(hwnd, {u"--interval", u"30", u"--language=en"}), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return form1.mTextBox3.Text() == L"30"; }));
    EXPECT_TRUE(messages.shown.empty());
}

// A flood of second starts before the window has applied any: a bounded number wait, the rest are refused.
TEST_F(ClickOptions, TheHandOversWaitingAreBoundedAndTheRestRefused) {
    Loaded();
    HWND hwnd = form1.hwnd();
    int taken = 0;
    for (int i = 0; i < 100; ++i)
        taken += SendArgs(hwnd, {u"--interval", base::ToDecimal16(10 + i)}) == TRUE;
    EXPECT_EQ(taken, 32);
    ASSERT_TRUE(WaitUntil([&] { return form1.mTextBox3.Text() == L"41"; }));  // the last one taken
    EXPECT_EQ(SendArgs(hwnd, {u"--interval", u"7"}), TRUE);                   // room again once applied
    ASSERT_TRUE(WaitUntil([&] { return form1.mTextBox3.Text() == L"7"; }));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClickOptions, ACommandLineFillsTheFieldsLocksAndGoesToTheTray) {
    InputRecorder input;
    Loaded();
    const auto parsed = app::ParseCommandLine(
        {u"--interval", u"2.5", u"--double", u"--lock", u"10,-20", u"--tray", u"--jitter", u"1", u"--start"});
    form1.ApplyCommandLine(std::get<app::CommandLine>(parsed));
    EXPECT_EQ(form1.mTextBox3.Text(), L"2.5");
    EXPECT_EQ(form1.Check5.Value(), 1);
    EXPECT_EQ(form1.mTextBox1.Text(), L"10");
    EXPECT_EQ(form1.mTextBox2.Text(), L"-20");
    EXPECT_TRUE(form1.Timer3.Enabled());
    EXPECT_EQ(form1.Check3.Value(), 1);
    EXPECT_FALSE(form1.IsVisible());
    EXPECT_TRUE(form1.Timer1.Running());
    EXPECT_EQ(form1.clickOptions().jitterMs, 1);
    form1.ApplyCommandLine(std::get<app::CommandLine>(app::ParseCommandLine({u"--move", u"5,6", u"--stop"})));
    EXPECT_FALSE(form1.Timer1.Enabled());
    ASSERT_FALSE(input.cursorSets.empty());
    EXPECT_EQ(input.cursorSets.back().x, 5);
    form1.Check3.SetValue(0);
}

}  // namespace
