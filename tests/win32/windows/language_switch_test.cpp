// A change of the interface's language shows at once in every window, open or not yet made, and leaves
// alone what the user typed and the texts a window has been given since.

#include <gtest/gtest.h>

#include "runtime/form_win.h"
#include "texts/texts.h"
#include "win32_test_support.h"
#include "windows/about_windows_win.h"
#include "windows/sponsor_windows_win.h"

namespace {

using namespace testing_support;
using texts::Language;

class LanguageSwitch : public testing::Test {
  protected:
    ~LanguageSwitch() override { rt::SetInterfaceLanguage(Language::Chinese); }
    MessageRecorder messages;
    BrowserRecorder browser;
};

TEST_F(LanguageSwitch, AnOpenWindowTakesTheNewLanguageAtOnceAndGoesBackExactly) {
    windows::Form2 form2;
    form2.Show();
    form2.Label5.SetCaption(L"given since");  // a text of the window's own making stays
    rt::SetInterfaceLanguage(Language::English);
    EXPECT_EQ(WindowText(form2.hwnd()), L"About");
    EXPECT_EQ(form2.Label1.Caption(), L"Program: Vorlim");
    EXPECT_EQ(WindowText(form2.Frame1.hwnd()), L"About the program");
    EXPECT_EQ(form2.Label7.toolTip(), L"Feedback");
    EXPECT_EQ(form2.Label5.Caption(), L"given since");
    rt::SetInterfaceLanguage(Language::Chinese);
    EXPECT_EQ(WindowText(form2.hwnd()), L"关于");
    EXPECT_EQ(form2.Label1.Caption(), L"软件名：Vorlim");
    EXPECT_EQ(WindowText(form2.Frame1.hwnd()), L"软件简介");
    EXPECT_EQ(form2.Label7.toolTip(), L"意见反馈");
}

TEST_F(LanguageSwitch, AWindowMadeLaterAndTypedTextFollowTheChoice) {
    windows::Form2 form2;
    windows::Form4& form4 = form2.form4();
    rt::SetInterfaceLanguage(Language::English);  // before the feedback window is made
    form4.Show();
    EXPECT_EQ(WindowText(form4.hwnd()), L"Feedback");
    EXPECT_EQ(form4.Text2.Text(), L"Type your feedback");
    EXPECT_EQ(form4.teskbutton1.Caption(), L"Send");
    form4.Text1.SetText(L"me@x.example");
    rt::SetInterfaceLanguage(Language::Chinese);
    EXPECT_EQ(form4.Text2.Text(), L"输入反馈内容") << "the window's own contents change";
    EXPECT_EQ(form4.Text1.Text(), L"me@x.example") << "what the user typed stays";
    EXPECT_EQ(form4.teskbutton1.Caption(), L"提交");
    form4.Unload();
    rt::SetInterfaceLanguage(Language::English);
    form4.Show();
    EXPECT_EQ(form4.Label1.Caption(), L"Message:") << "made again in the language of the moment";
    EXPECT_EQ(form4.teskbutton1.Caption(), L"Send");
}

TEST_F(LanguageSwitch, ATipOfTheWindowsOwnMakingFollowsToo) {
    InputRecorder input;
    windows::Form5 form5;
    form5.Show();
    form5.Timer1.SetEnabled(false);
    rt::SetInterfaceLanguage(Language::English);
    EXPECT_EQ(form5.Image2.toolTip(), L"Visit Vorlim web");
    EXPECT_EQ(WindowText(form5.Image2.hwnd()), L"Visit Vorlim web") << "what a screen reader reads";
    EXPECT_EQ(form5.Label1.Caption(), L"Vorlim web");
    rt::SetInterfaceLanguage(Language::Chinese);
    EXPECT_EQ(form5.Image2.toolTip(), L"欢迎访问Vorlim之家");
    EXPECT_EQ(WindowText(form5.Image2.hwnd()), L"欢迎访问Vorlim之家");
}

}  // namespace
