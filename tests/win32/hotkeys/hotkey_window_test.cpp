#include "hotkeys/hotkey_window_win.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/main_window_win.h"
#include "app/forms_win.h"
#include "hotkey_test_support.h"
#include "tray/tray_balloon_win.h"
#include "win32_test_support.h"

namespace {

using hotkey_testing::Chord;
using hotkey_testing::DrainInput;
using hotkey_testing::HotKeyProbe;
using hotkey_testing::Press;
using testing_support::InputRecorder;
using testing_support::MessageRecorder;
using testing_support::ShownMessage;
using testing_support::WaitUntil;
using testing_support::WindowText;

const ShownMessage kConflict{L"热键冲突，请换一个热键。", L"错误", rt::MessageIcon::Error};
const ShownMessage kNoHotKey{L"未设置热键", L"错误", rt::MessageIcon::Error};
const ShownMessage kNeedCoordinates{L"请输入鼠标点击的坐标！", L"错误", rt::MessageIcon::Information};

// A left click as the mouse makes it: press and release on the box.
void ClickBox(rt::CheckBox& box) {
    SendMessageW(box.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(box.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

// The space bar on the focused box.
void SpaceBox(rt::CheckBox& box) {
    SendMessageW(box.hwnd(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(box.hwnd(), WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001));
}

constexpr char kStoredHotKeys[] =
    "[RKHotKey]\r\n"
    "RKHotKey1Text=Ctrl + Alt + F9\r\nRKHotKey1KeyCode=120\r\nRKHotKey1ModKeyCode=3\r\n"
    "RKHotKey2Text=Ctrl + Alt + F10\r\nRKHotKey2KeyCode=121\r\nRKHotKey2ModKeyCode=3\r\n"
    "RKHotKey3Text=Ctrl + Alt + F11\r\nRKHotKey3KeyCode=122\r\nRKHotKey3ModKeyCode=3\r\n";

// The program's windows in a folder of their own, not yet loaded.
class TheProgram : public testing::Test {
  protected:
    ~TheProgram() override { tray::Module6::RemoveTrayBalloons(); }

    hotkey_testing::TempProgramFolder folder;
    InputRecorder input;
    MessageRecorder messages;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    hotkeys::Form3& form3 = forms.form3();
};

class SettingsWindow : public TheProgram {
  protected:
    SettingsWindow() {
        folder.Write(L"setting.ini", kStoredHotKeys);
        form1.Load();
    }
};

TEST_F(SettingsWindow, OpensFromTheMainWindowWithItsLayoutAndNothingSwitchedOn) {
    EXPECT_FALSE(form3.IsLoaded()) << "not loaded at start-up";
    SendMessageW(form1.existingHwnd(), WM_COMMAND, MAKEWPARAM(0, STN_CLICKED),
                 reinterpret_cast<LPARAM>(form1.Label7.hwnd()));
    ASSERT_TRUE(form3.IsVisible());
    EXPECT_EQ(WindowText(form3.hwnd()), L"热键设置");
    EXPECT_EQ(GetParent(form3.hwnd()), nullptr);
    EXPECT_EQ(GetWindow(form3.hwnd(), GW_OWNER), nullptr);
    RECT client;
    GetClientRect(form3.hwnd(), &client);
    EXPECT_EQ(client.right, rt::TwipsToPixelsX(3495));
    EXPECT_EQ(client.bottom, rt::TwipsToPixelsY(3435));

    // Child windows in tab order, each where the layout puts it.
    struct Expected {
        rt::Control* control;
        const wchar_t* text;
        rt::TwipsRect rect;
    } expected[] = {
        {&form3.RKHotKey1, nullptr, {480, 600, 1335, 375}},
        {&form3.RKHotKey2, nullptr, {480, 1560, 1335, 375}},
        {&form3.RKHotKey3, nullptr, {480, 2400, 1335, 375}},
        {&form3.teskbutton1, L"保存设置", {1200, 2880, 1095, 495}},
        {&form3.Check1, L"使其生效", {2040, 600, 1215, 375}},
        {&form3.Check2, L"使其生效", {2040, 1680, 1095, 255}},
        {&form3.Check3, L"使其生效", {2040, 2400, 1215, 375}},
        {&form3.Label1, L"开始点击热键设置", {480, 240, 1455, 255}},
        {&form3.Label2, L"停止点击/解锁热键设置", {480, 1200, 2415, 255}},
        {&form3.Label3, L"坐标锁定热键设置", {480, 2040, 1455, 255}},
    };
    HWND child = GetWindow(form3.hwnd(), GW_CHILD);
    for (const auto& e : expected) {
        ASSERT_EQ(child, e.control->hwnd());
        if (e.text) {
            EXPECT_EQ(WindowText(child), e.text);
        }
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, form3.hwnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, rt::TwipsToPixelsX(e.rect.left));
        EXPECT_EQ(r.top, rt::TwipsToPixelsY(e.rect.top));
        EXPECT_EQ(r.right - r.left, rt::TwipsToPixelsX(e.rect.width));
        EXPECT_EQ(r.bottom - r.top, rt::TwipsToPixelsY(e.rect.height));
        child = GetWindow(child, GW_HWNDNEXT);
    }

    for (auto* box : {&form3.Check1, &form3.Check2, &form3.Check3})
        EXPECT_EQ(box->Value(), 0);
    for (auto* field : {&form3.RKHotKey1, &form3.RKHotKey2, &form3.RKHotKey3}) {
        EXPECT_FALSE(field->HotKeyEnabled());
        EXPECT_EQ(field->INIFileName(), L"setting.ini");
    }
    EXPECT_EQ(form3.RKHotKey2.Text(), L"Ctrl + Alt + F10");
    EXPECT_EQ(GetFocus(), form3.RKHotKey1.txtHotKey());
}

TEST_F(SettingsWindow, HasItsOwnIconInThreeSizes) {
    form3.Load();
    ASSERT_NE(form3.icon(), nullptr);
    EXPECT_NE(form3.icon(), form1.icon());
    for (int size : {48, 32, 16}) {
        rt::UniqueIcon icon(rt::LoadIconResource(2, size));  // IDI_HOTKEYS
        ASSERT_TRUE(icon) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        BITMAP bm{};
        GetObjectW(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

TEST_F(SettingsWindow, MouseSwitchesTheFirstTwoAndSpaceOnlyTheThird) {
    ClickBox(form3.Check1);
    EXPECT_EQ(form3.Check1.Value(), 1);
    EXPECT_TRUE(form3.RKHotKey1.HotKeyEnabled());
    ClickBox(form3.Check1);
    EXPECT_FALSE(form3.RKHotKey1.HotKeyEnabled());

    // The space bar toggles the first two boxes without switching their fields...
    SpaceBox(form3.Check2);
    EXPECT_EQ(form3.Check2.Value(), 1);
    EXPECT_FALSE(form3.RKHotKey2.HotKeyEnabled());
    // ...until the next mouse release on the box, whichever button.
    SendMessageW(form3.Check2.hwnd(), WM_RBUTTONUP, 0, 0);
    EXPECT_TRUE(form3.RKHotKey2.HotKeyEnabled());
    EXPECT_EQ(form3.Check2.Value(), 1);

    SpaceBox(form3.Check3);
    EXPECT_EQ(form3.Check3.Value(), 1);
    EXPECT_TRUE(form3.RKHotKey3.HotKeyEnabled());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsWindow, NewCombinationInATickedFieldNeedsTwoClicksToRegister) {
    form3.Show();
    ClickBox(form3.Check1);
    ASSERT_TRUE(form3.RKHotKey1.HotKeyEnabled());
    hotkey_testing::FocusField(form3, form3.RKHotKey1);
    Chord({VK_CONTROL, VK_MENU, VK_F8});
    ASSERT_TRUE(WaitUntil([&] { return form3.RKHotKey1.KeyCode() == VK_F8; }));
    EXPECT_FALSE(form3.RKHotKey1.HotKeyEnabled());
    EXPECT_EQ(form3.Check1.Value(), 1) << "the box stays ticked";

    ClickBox(form3.Check1);
    EXPECT_EQ(form3.Check1.Value(), 0);
    EXPECT_FALSE(form3.RKHotKey1.HotKeyEnabled());
    {
        HotKeyProbe probe;
        EXPECT_TRUE(probe.Register(MOD_CONTROL | MOD_ALT, VK_F8)) << "nothing registered by the first click";
    }
    ClickBox(form3.Check1);
    EXPECT_EQ(form3.Check1.Value(), 1);
    EXPECT_TRUE(form3.RKHotKey1.HotKeyEnabled());
    HotKeyProbe probe;
    EXPECT_FALSE(probe.Register(MOD_CONTROL | MOD_ALT, VK_F8));
    EXPECT_TRUE(probe.Register(MOD_CONTROL | MOD_ALT, VK_F9)) << "the old combination is free";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsWindow, RefusedSwitchesUntickTheirBoxes) {
    folder.Write(L"setting.ini",
                 "[RKHotKey]\r\n"
                 "RKHotKey1Text=Ctrl + Alt + F9\r\nRKHotKey1KeyCode=120\r\nRKHotKey1ModKeyCode=3\r\n"
                 "RKHotKey3Text=Ctrl + Alt + F9\r\nRKHotKey3KeyCode=120\r\nRKHotKey3ModKeyCode=3\r\n");
    ClickBox(form3.Check1);
    ASSERT_TRUE(form3.RKHotKey1.HotKeyEnabled());

    // Same combination: one conflict message, the field cleared, the box unticked; the handler's
    // second run (from its own write-back) changes nothing.
    form3.Check3.SetValue(1);
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kConflict});
    EXPECT_EQ(form3.Check3.Value(), 0);
    EXPECT_EQ(form3.RKHotKey3.Text(), L"无");
    EXPECT_EQ(form3.RKHotKey3.KeyCode(), 0);
    EXPECT_TRUE(form3.RKHotKey1.HotKeyEnabled());

    messages.shown.clear();
    ClickBox(form3.Check2);  // a field showing "无"
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kNoHotKey});
    EXPECT_EQ(form3.Check2.Value(), 0);
}

TEST_F(SettingsWindow, SavingStoresAllThreeAndHidesWhileTheHotKeysGoOn) {
    form3.Show();
    ClickBox(form3.Check2);
    ASSERT_TRUE(form3.RKHotKey2.HotKeyEnabled());
    folder.Write(L"setting.ini", "");
    SendMessageW(form3.teskbutton1.hwnd(), BM_CLICK, 0, 0);
    EXPECT_FALSE(form3.IsVisible());
    EXPECT_TRUE(form3.IsLoaded());
    const std::string file = folder.Read(L"setting.ini");
    for (const char* line : {"RKHotKey1Text=Ctrl + Alt + F9", "RKHotKey1KeyCode=120", "RKHotKey1ModKeyCode=3",
                             "RKHotKey2Text=Ctrl + Alt + F10", "RKHotKey3KeyCode=122", "RKHotKey3ModKeyCode=3"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    EXPECT_EQ(file.find("Enabled"), std::string::npos) << "the switched-on state is not saved";

    // Stop hotkey while hidden: the timers go off and the start button comes back.
    form1.Timer1.SetEnabled(true);
    form1.Timer3.SetEnabled(true);
    form1.teskbutton1.SetEnabled(false);
    Chord({VK_CONTROL, VK_MENU, VK_F10});
    ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }));
    EXPECT_FALSE(form1.Timer3.Enabled());
    EXPECT_TRUE(form1.teskbutton1.Enabled());

    form3.Show();
    EXPECT_EQ(form3.Check2.Value(), 1) << "reopened as it was left";
    EXPECT_TRUE(form3.RKHotKey2.HotKeyEnabled());
}

TEST_F(SettingsWindow, AFailedSaveIsToldOnceAndTheHotKeysGoOn) {
    form3.Show();
    ClickBox(form3.Check2);
    ASSERT_TRUE(form3.RKHotKey2.HotKeyEnabled());
    const std::string stored = folder.Read(L"setting.ini");
    const rt::UniqueKernelHandle held = folder.HoldAgainstWriting(L"setting.ini");
    ASSERT_TRUE(held);
    SendMessageW(form3.teskbutton1.hwnd(), BM_CLICK, 0, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], (ShownMessage{L"无法保存设置到 setting.ini：\n" + folder.File(L"setting.ini") +
                                                   L"\n\n设置只在这次运行中有效。",
                                               L"错误", rt::MessageIcon::Exclamation}));
    EXPECT_FALSE(form3.IsVisible());
    EXPECT_TRUE(form3.RKHotKey2.HotKeyEnabled());
    EXPECT_EQ(folder.Read(L"setting.ini"), stored);
}

TEST_F(SettingsWindow, StartHotKeyRunsTheStartButtonsChecks) {
    ClickBox(form3.Check1);
    form1.mTextBox3.SetText(L"");
    Chord({VK_CONTROL, VK_MENU, VK_F9});
    ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.shown[0].text, L"请输入鼠标点击频率！");
    EXPECT_FALSE(form1.Timer1.Enabled());

    form1.mTextBox3.SetText(L"250");
    Chord({VK_CONTROL, VK_MENU, VK_F9});
    ASSERT_TRUE(WaitUntil([&] { return form1.Timer1.Enabled(); }));
    EXPECT_EQ(form1.Timer1.Interval(), 250);
    EXPECT_FALSE(form1.teskbutton1.Enabled());
}

TEST_F(SettingsWindow, LockHotKeyNeedsBothCoordinatesAndNotifiesForThisWindow) {
    form3.Check3.SetValue(1);
    ASSERT_TRUE(form3.RKHotKey3.HotKeyEnabled());
    form3.Hide();

    form1.mTextBox1.SetText(L"10");
    form1.mTextBox2.SetText(L"");
    Chord({VK_CONTROL, VK_MENU, VK_F11});
    ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kNeedCoordinates});
    EXPECT_FALSE(form1.Timer3.Enabled());

    form1.mTextBox2.SetText(L"20");
    Chord({VK_CONTROL, VK_MENU, VK_F11});
    ASSERT_TRUE(WaitUntil([&] { return form1.Timer3.Enabled(); }));
    const auto record = tray::Module6::BalloonRecordForTesting();
    ASSERT_GE(record.size(), 24u);
    uintptr_t hwnd = 0, icon = 0;
    std::memcpy(&hwnd, record.data() + 4, sizeof(uint32_t));
    std::memcpy(&icon, record.data() + 20, sizeof(uint32_t));
    EXPECT_EQ(hwnd, reinterpret_cast<uintptr_t>(form3.hwnd()) & 0xFFFFFFFFu);
    EXPECT_EQ(icon, reinterpret_cast<uintptr_t>(form3.icon()) & 0xFFFFFFFFu);
}

TEST_F(SettingsWindow, ClosingUnloadsAndTheHotKeysStop) {
    ClickBox(form3.Check1);
    ClickBox(form3.Check2);
    ASSERT_TRUE(form3.RKHotKey2.HotKeyEnabled());
    HWND hidden = form3.RKHotKey1.hotKeyWindow();
    SendMessageW(form3.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form3.IsLoaded());
    EXPECT_FALSE(IsWindow(hidden));

    form1.mTextBox3.SetText(L"100");
    Chord({VK_CONTROL, VK_MENU, VK_F9});
    ASSERT_TRUE(DrainInput());
    EXPECT_FALSE(form1.Timer1.Enabled());
    {
        HotKeyProbe start, stop;
        EXPECT_TRUE(start.Register(MOD_CONTROL | MOD_ALT, VK_F9));
        EXPECT_TRUE(stop.Register(MOD_CONTROL | MOD_ALT, VK_F10));
    }

    // Opening again starts afresh: unticked, nothing registered, combinations from the file.
    form3.Show();
    EXPECT_EQ(form3.Check1.Value(), 0);
    EXPECT_FALSE(form3.RKHotKey1.HotKeyEnabled());
    EXPECT_EQ(form3.RKHotKey1.Text(), L"Ctrl + Alt + F9");
}

// The stop hotkey pressed while the window is active and the first field has the focus, then the
// window left with Alt held: the focused field keeps its combination, registration and box.
// Enter and Escape are keys of a combination, Tab and Shift+Tab move through the window, so a keyboard
// user can reach the boxes and the save button.
TEST_F(SettingsWindow, TabLeavesAFieldWhileEnterIsCaptured) {
    form3.Show();
    hotkey_testing::FocusField(form3, form3.RKHotKey1);
    const std::wstring before = form3.RKHotKey1.Text();
    Press({VK_TAB, -VK_TAB});
    ASSERT_TRUE(DrainInput());
    EXPECT_NE(GetFocus(), form3.RKHotKey1.txtHotKey()) << "Tab moved on";
    EXPECT_EQ(form3.RKHotKey1.Text(), before);
    hotkey_testing::FocusField(form3, form3.RKHotKey1);
    Press({VK_RETURN, -VK_RETURN});
    ASSERT_TRUE(DrainInput());
    EXPECT_EQ(GetFocus(), form3.RKHotKey1.txtHotKey());
    EXPECT_EQ(form3.RKHotKey1.KeyCode(), VK_RETURN);
}

// Tab and Shift+Tab follow the window's tab order: the three fields, the save button, the three boxes.
TEST_F(SettingsWindow, TabVisitsEveryControlInTheWindowsTabOrder) {
    form3.Show();
    hotkey_testing::FocusField(form3, form3.RKHotKey1);
    const std::vector<HWND> order = {
        form3.RKHotKey1.txtHotKey(), form3.RKHotKey2.txtHotKey(), form3.RKHotKey3.txtHotKey(), form3.teskbutton1.hwnd(),
        form3.Check1.hwnd(),         form3.Check2.hwnd(),         form3.Check3.hwnd()};
    for (const bool back : {false, true}) {
        for (size_t step = 1; step <= order.size(); ++step) {
            back ? Press({VK_SHIFT, VK_TAB, -VK_TAB, -VK_SHIFT}) : Press({VK_TAB, -VK_TAB});
            ASSERT_TRUE(DrainInput());
            const size_t at = back ? (order.size() - step) % order.size() : step % order.size();
            EXPECT_EQ(GetFocus(), order[at]) << (back ? "Shift+Tab " : "Tab ") << step;
        }
    }
}

// A combination longer than its box shows from its first character ("Ctrl + ..."), as loaded and once the
// keyboard has left the field after a capture (a field with the keyboard shows its end, as a box does).
TEST_F(SettingsWindow, ACombinationShowsFromItsFirstCharacterOutsideTheCapture) {
    form3.Show();
    hotkey_testing::FocusField(form3, form3.RKHotKey1);
    Press({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F7, -VK_F7, -VK_SHIFT, -VK_MENU, -VK_CONTROL});
    ASSERT_TRUE(DrainInput());
    ASSERT_EQ(form3.RKHotKey1.Text(), L"Ctrl + Alt + Shift + F7");
    Press({VK_TAB, -VK_TAB});
    ASSERT_TRUE(DrainInput());
    ASSERT_EQ(GetFocus(), form3.RKHotKey2.txtHotKey());
    for (auto* field : {&form3.RKHotKey1, &form3.RKHotKey3}) {
        HWND edit = field->txtHotKey();
        EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << WindowText(edit);
    }
}

TEST_F(SettingsWindow, HotKeysPressedOrTheWindowLeftWhileCapturingLoseNothing) {
    form3.Show();
    ClickBox(form3.Check1);
    ClickBox(form3.Check2);
    ASSERT_TRUE(form3.RKHotKey2.HotKeyEnabled());
    hotkey_testing::FocusField(form3, form3.RKHotKey1);
    form1.Timer1.SetEnabled(true);
    Chord({VK_CONTROL, VK_MENU, VK_F10});
    ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); })) << "the stop hotkey ran";
    ASSERT_TRUE(DrainInput());

    hotkey_testing::FocusField(form3, form3.RKHotKey1);
    Press({VK_MENU});
    ASSERT_TRUE(WaitUntil([&] { return form3.RKHotKey1.Text() == L"Alt + "; }));
    form1.Show();
    ASSERT_TRUE(WaitUntil([&] {
        SetForegroundWindow(form1.hwnd());
        return GetForegroundWindow() == form1.hwnd();
    }));
    Press({-VK_MENU});
    ASSERT_TRUE(DrainInput());

    for (auto* field : {&form3.RKHotKey1, &form3.RKHotKey2}) {
        EXPECT_TRUE(field->HotKeyEnabled());
        EXPECT_EQ(field->KeyCode(), field == &form3.RKHotKey1 ? VK_F9 : VK_F10);
    }
    EXPECT_EQ(form3.RKHotKey1.Text(), L"Ctrl + Alt + F9");
    EXPECT_EQ(form3.Check1.Value(), 1);
    EXPECT_EQ(form3.Check2.Value(), 1);
    HotKeyProbe probe;
    EXPECT_FALSE(probe.Register(MOD_CONTROL | MOD_ALT, VK_F9));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace

namespace {

//--- "启动时启用热键"

class HotKeysAtStart : public TheProgram {
  protected:
    // Starts the program with the three stored combinations and these lines after them.
    void Start(const std::string& lines) {
        folder.Write(L"setting.ini", kStoredHotKeys + lines);
        form1.Load();
    }
};

bool Taken(UINT key) {
    HotKeyProbe probe;
    return !probe.Register(MOD_CONTROL | MOD_ALT, key);
}

// With it, the stored hotkeys work from start-up, the window opens with their boxes ticked, and its close
// button only hides it: they go on working.
TEST_F(HotKeysAtStart, TheStoredHotKeysWorkFromStartUpAndClosingTheWindowKeepsThem) {
    Start("OnAtStart=1\r\n");
    EXPECT_TRUE(form3.IsLoaded());
    EXPECT_FALSE(form3.IsVisible());
    for (UINT key : {VK_F9, VK_F10, VK_F11})
        EXPECT_TRUE(Taken(key)) << key;
    form1.mTextBox3.SetText(L"100");
    Chord({VK_CONTROL, VK_MENU, VK_F9});
    ASSERT_TRUE(WaitUntil([&] { return form1.Timer1.Enabled(); }));
    Chord({VK_CONTROL, VK_MENU, VK_F10});
    ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }));

    form3.Show();
    EXPECT_EQ(form3.Check1.Value(), 1);
    EXPECT_EQ(form3.Check2.Value(), 1);
    EXPECT_EQ(form3.Check3.Value(), 1);
    SendMessageW(form3.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form3.IsLoaded());
    EXPECT_FALSE(form3.IsVisible());
    EXPECT_TRUE(form3.RKHotKey1.HotKeyEnabled());
    EXPECT_TRUE(Taken(VK_F9));
    Chord({VK_CONTROL, VK_MENU, VK_F9});
    ASSERT_TRUE(WaitUntil([&] { return form1.Timer1.Enabled(); }));
    form1.StopClicking();
    EXPECT_TRUE(messages.shown.empty());
}

// Without it (or with any other value) nothing is registered until the window is opened and a box ticked,
// and closing the window ends the registrations, as before; switched on from the menu, closing hides.
TEST_F(HotKeysAtStart, WithoutItClosingTheWindowEndsTheHotKeys) {
    Start("OnAtStart=2\r\n");
    EXPECT_FALSE(form3.IsLoaded());
    EXPECT_FALSE(Taken(VK_F9));
    form3.Show();
    ClickBox(form3.Check1);
    ASSERT_TRUE(Taken(VK_F9));
    SendMessageW(form3.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form3.IsLoaded());
    EXPECT_FALSE(Taken(VK_F9));

    form1.ChooseMenuCommand(app::kMenuHotKeysAtStart);
    form3.Show();
    ClickBox(form3.Check1);
    SendMessageW(form3.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form3.IsLoaded());
    EXPECT_TRUE(Taken(VK_F9));
    form1.ChooseMenuCommand(app::kMenuHotKeysAtStart);
    SendMessageW(form3.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form3.IsLoaded());
    EXPECT_FALSE(Taken(VK_F9));
}

// At start-up a field without a combination is passed over quietly; one another program holds is told.
TEST_F(HotKeysAtStart, AFieldWithoutACombinationIsPassedOverAndATakenOneIsTold) {
    HotKeyProbe other;
    ASSERT_TRUE(other.Register(MOD_CONTROL | MOD_ALT, VK_F10));
    folder.Write(L"setting.ini",
                 "[RKHotKey]\r\nOnAtStart=1\r\n"
                 "RKHotKey1Text=Ctrl + Alt + F9\r\nRKHotKey1KeyCode=120\r\nRKHotKey1ModKeyCode=3\r\n"
                 "RKHotKey2Text=Ctrl + Alt + F10\r\nRKHotKey2KeyCode=121\r\nRKHotKey2ModKeyCode=3\r\n");
    form1.Load();
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kConflict});
    EXPECT_EQ(form3.Check1.Value(), 1);
    EXPECT_EQ(form3.Check2.Value(), 0);
    EXPECT_EQ(form3.Check3.Value(), 0);
    EXPECT_TRUE(form3.RKHotKey1.HotKeyEnabled());
    EXPECT_FALSE(form3.RKHotKey2.HotKeyEnabled());
    EXPECT_FALSE(form3.RKHotKey3.HotKeyEnabled());
}

}  // namespace
