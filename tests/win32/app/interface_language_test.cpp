// The main window in either language: every text whole at 96 and 144 DPI, a switch from its menus that
// shows at once and is kept in setting.ini, and back to the very texts of before.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "app/click_options_window_win.h"
#include "app/click_rules.h"
#include "app/command_line.h"
#include "app/floating_box_win.h"
#include "app/forms_win.h"
#include "app/main_window_win.h"
#include "hotkeys/hotkey_test_support.h"
#include "text_fit.h"
#include "runtime/text_win.h"
#include "texts/texts.h"
#include "win32_test_support.h"

namespace {

using testing_support::InputRecorder;
using testing_support::MessageRecorder;
using testing_support::WindowText;
using texts::Language;

std::wstring MenuItemText(HMENU menu, UINT command) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, command, text, 64, MF_BYCOMMAND);
    return text;
}

class InterfaceLanguage : public testing::Test {
  protected:
    ~InterfaceLanguage() override { rt::SetInterfaceLanguage(Language::Chinese); }
    std::wstring SystemMenuItem() {
        HMENU menu = GetSystemMenu(form1.hwnd(), FALSE);
        const int last = GetMenuItemCount(menu) - 1;
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(last), text, 64, MF_BYPOSITION);
        return text;
    }
    hotkey_testing::TempProgramFolder folder{L"-language"};
    InputRecorder input;
    MessageRecorder messages;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
};

TEST(InterfaceLanguageFit, EveryTextOfTheMainWindowShowsWholeInBoth) {
    hotkey_testing::TempProgramFolder folder{L"-fit"};
    InputRecorder input;
    MessageRecorder messages;
    for (const Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Chinese");
        const testing_support::LanguageFor chosen(language);
        app::Forms forms;
        forms.form1().Show();
        forms.form1().Label9.SetCaption(rt::ToWide(app::ClickCountText(999999)));
        testing_support::ExpectAllFit(forms.form1(), "main window");
    }
}

TEST_F(InterfaceLanguage, TheMenuItemSwitchesEveryTextAtOnceKeepsTheChoiceAndComesBackExactly) {
    form1.Show();
    for (int i = 0; i < 15; ++i)
        form1.Timer1.Tick();
    Sleep(20);  // a frame after the last write: every count is shown
    form1.Timer1.Tick();
    const rt::UniqueMenu before = app::MakeClickMenu(app::ClickButton::Left);
    EXPECT_EQ(MenuItemText(before.get(), app::kMenuLanguage), L"English") << "named in the language it gives";
    EXPECT_EQ(SystemMenuItem(), L"English");

    form1.ChooseMenuCommand(app::kMenuLanguage);
    EXPECT_EQ(texts::CurrentLanguage(), Language::English);
    EXPECT_EQ(folder.Read(L"setting.ini"), "[Interface]\r\nLanguage=en\r\n");
    EXPECT_EQ(WindowText(form1.teskbutton1.hwnd()), L"Start");
    EXPECT_EQ(WindowText(form1.teskbutton2.hwnd()), L"Stop / Unlock");
    EXPECT_EQ(form1.Label5.Caption(), L"Interval");
    EXPECT_EQ(WindowText(form1.Check5.hwnd()), L"Dbl-click");
    EXPECT_EQ(form1.Image3.toolTip(), L"Lock on this point");
    EXPECT_EQ(form1.Label9.Caption(), L"Clicks made: 16") << "a text made by the window, written again";
    EXPECT_EQ(forms.form6().Label3.Caption(), L"Clicks made: 16");
    EXPECT_EQ(SystemMenuItem(), L"中文");
    const rt::UniqueMenu after = app::MakeClickMenu(app::ClickButton::Left, app::MenuOf::TrayIcon);
    EXPECT_EQ(MenuItemText(after.get(), app::kMenuLanguage), L"中文");

    // The system menu's item does the same.
    SendMessageW(form1.hwnd(), WM_SYSCOMMAND, 0x0110, 0);
    EXPECT_EQ(texts::CurrentLanguage(), Language::Chinese);
    EXPECT_EQ(folder.Read(L"setting.ini"), "[Interface]\r\nLanguage=zh\r\n");
    EXPECT_EQ(WindowText(form1.teskbutton1.hwnd()), L"开始点击");
    EXPECT_EQ(WindowText(form1.teskbutton2.hwnd()), L"停止点击/解锁");
    EXPECT_EQ(form1.Label5.Caption(), L"鼠标点击频率");
    EXPECT_EQ(form1.Image3.toolTip(), L"锁定到该坐标");
    EXPECT_EQ(form1.Label9.Caption(), L"已点击的次数:16");
    EXPECT_EQ(SystemMenuItem(), L"English");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InterfaceLanguage, ACommandLinesLanguageHoldsForTheRunOnlyAndTheTipFollows) {
    folder.Write(L"setting.ini", "[Click]\r\nCount=7\r\n");
    form1.Show();
    const std::u16string chineseTip = form1.teskbutton1.properties().toolTip;
    ASSERT_FALSE(chineseTip.empty()) << "a saved count shows in the start button's tip";
    app::CommandLine line;
    line.language = Language::English;
    form1.ApplyCommandLine(line);  // as a second start hands it over
    EXPECT_EQ(texts::CurrentLanguage(), Language::English);
    EXPECT_EQ(WindowText(form1.teskbutton1.hwnd()), L"Start");
    const std::u16string englishTip = form1.teskbutton1.properties().toolTip;
    EXPECT_NE(englishTip, chineseTip);
    EXPECT_FALSE(std::ranges::any_of(englishTip, [](char16_t c) { return c >= 0x3000 && c <= 0x9FFF; }));
    EXPECT_EQ(folder.Read(L"setting.ini"), "[Click]\r\nCount=7\r\n") << "nothing is kept";
    rt::SetInterfaceLanguage(Language::Chinese);
    EXPECT_EQ(form1.teskbutton1.properties().toolTip, chineseTip);
}

TEST_F(InterfaceLanguage, TheMessagesOfTheMainWindowComeInTheChosenLanguage) {
    form1.Show();
    rt::SetInterfaceLanguage(Language::English);
    form1.mTextBox3.SetText(L"0");
    form1.StartClicking();
    form1.mTextBox1.SetText(L"");
    form1.MoveToCoordinate();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, L"The interval must be from 1 to 5000 ms!");
    EXPECT_EQ(messages.shown[0].title, L"Out of range");
    EXPECT_EQ(messages.shown[1].text, L"Please type the point to click!");
    EXPECT_EQ(messages.shown[1].title, L"Error");
}

}  // namespace
