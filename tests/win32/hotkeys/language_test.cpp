// The hotkey window, its fields and the floating box in either language: every text whole, an open
// window following a change at once, and a settings file that reads the same whichever language wrote it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/click_rules.h"
#include "app/floating_box_win.h"
#include "app/forms_win.h"
#include "hotkey_test_support.h"
#include "hotkeys/hotkey_window_win.h"
#include "hotkeys/settings_file_win.h"
#include "runtime/form_win.h"
#include "runtime/text_win.h"
#include "text_fit.h"
#include "texts/texts.h"
#include "win32_test_support.h"

namespace {

using hotkey_testing::FieldsForm;
using hotkey_testing::FocusField;
using testing_support::ExpectAllFit;
using testing_support::InputRecorder;
using testing_support::LanguageFor;
using testing_support::MessageRecorder;
using testing_support::ProcessRecorder;
using testing_support::ShownMessage;
using testing_support::WindowText;
using texts::Language;

// Code page 936: "无" and "鼠标侧键".
const std::string kNone = "\xCE\xDE";
const std::string kSideButton = "\xCA\xF3\xB1\xEA\xB2\xE0\xBC\xFC";

// The second field holds a mouse hotkey, the other two none.
const std::string kStoredMouseHotKey =
    "[RKHotKey]\r\nRKHotKey2Text=Ctrl + " + kSideButton + "1\r\nRKHotKey2KeyCode=5\r\nRKHotKey2ModKeyCode=2\r\n";

const char* NameOf(Language language) {
    return language == Language::English ? "English" : "Chinese";
}

// A side button pressed on the field while Ctrl is held, as its edit box gets it.
void CtrlSideButton(hotkeys::RKHotKey& field, WORD button) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE before = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(field.txtHotKey(), WM_XBUTTONDOWN, MAKEWPARAM(MK_CONTROL, button), 0);
    keys[VK_CONTROL] = before;
    SetKeyboardState(keys);
}

// The width the field's text needs beyond what its edit box shows (0 when it shows whole).
int Overflow(hotkeys::RKHotKey& field) {
    HWND edit = field.txtHotKey();
    const std::wstring text = WindowText(edit);
    HDC dc = GetDC(edit);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    RECT room{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    return std::max(0L, size.cx - (room.right - room.left));
}

// The items of the floating box's menu as it opens on a right click, closed again at once.
class MenuItems {
  public:
    explicit MenuItems(HWND target) {
        shown_ = this;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
        SendMessageW(target, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
        UnhookWindowsHookEx(hook_);
        shown_ = nullptr;
    }
    std::vector<std::wstring> texts;

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
        if (code == HC_ACTION && m->message == WM_INITMENUPOPUP && shown_) {
            const auto menu = reinterpret_cast<HMENU>(m->wParam);
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                wchar_t text[64] = {};
                GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
                shown_->texts.push_back(text);
            }
            // The menu's own loop runs timers: close it from there once it is up.
            SetTimer(nullptr, 0, 30, CloseMenu);
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    static void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        EndMenu();
    }
    static inline MenuItems* shown_ = nullptr;
    HHOOK hook_ = nullptr;
};

class HotKeyTexts : public testing::Test {
  protected:
    ~HotKeyTexts() override { rt::SetInterfaceLanguage(Language::Chinese); }
    hotkey_testing::TempProgramFolder folder;
    InputRecorder input;
    MessageRecorder messages;
    ProcessRecorder process;  // the floating box ends the program when it goes
};

TEST_F(HotKeyTexts, EveryTextOfTheHotKeyWindowAndTheFloatingBoxShowsWhole) {
    folder.Write(L"setting.ini", kStoredMouseHotKey);
    // A field's combination may be longer than its box, which scrolls then; in English it shows whole
    // where it does in Chinese and never lacks more room, and a modifier with a mouse button shows whole.
    std::vector<int> overflows[2];
    for (const Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(NameOf(language));
        const LanguageFor chosen(language);
        app::Forms forms;
        hotkeys::Form3& form3 = forms.form3();
        form3.Show();
        FocusField(form3, form3.RKHotKey3);
        CtrlSideButton(form3.RKHotKey3, XBUTTON2);  // pressed, not saved
        ASSERT_EQ(form3.RKHotKey3.KeyCode(), 6);
        ExpectAllFit(form3, "hotkey window");
        for (const int dpi : {96, 144}) {
            testing_support::LayOutAt(form3, dpi);
            for (auto* field : {&form3.RKHotKey1, &form3.RKHotKey2, &form3.RKHotKey3})
                overflows[static_cast<int>(language)].push_back(Overflow(*field));
            if (language == Language::English) {
                EXPECT_EQ(Overflow(form3.RKHotKey2), 0) << rt::ToAnsi(form3.RKHotKey2.Text()) << " at " << dpi;
                EXPECT_EQ(Overflow(form3.RKHotKey3), 0) << rt::ToAnsi(form3.RKHotKey3.Text()) << " at " << dpi;
            }
        }

        app::Form6& form6 = forms.form6();
        form6.Show();
        form6.Label3.SetCaption(rt::ToWide(app::ClickCountText(123456)));
        ExpectAllFit(form6, "floating box");
    }
    for (size_t i = 0; i < overflows[0].size(); ++i)
        EXPECT_LE(overflows[1][i], overflows[0][i]) << "field " << i % 3 + 1 << (i < 3 ? " at 96" : " at 144");
}

TEST_F(HotKeyTexts, TheOpenHotKeyWindowChangesLanguageAndKeepsWhatWasPressed) {
    folder.Write(L"setting.ini", kStoredMouseHotKey);
    app::Forms forms;
    hotkeys::Form3& form3 = forms.form3();
    form3.Show();
    FocusField(form3, form3.RKHotKey3);
    CtrlSideButton(form3.RKHotKey3, XBUTTON2);
    ASSERT_EQ(form3.RKHotKey3.Text(), L"Ctrl + 鼠标侧键2");
    form3.RKHotKey2.SetHotKeyEnabled(true);  // the stored mouse hotkey switched on
    form3.Check2.SetValue(1);

    rt::SetInterfaceLanguage(Language::English);
    EXPECT_EQ(WindowText(form3.hwnd()), L"Hotkeys");
    EXPECT_EQ(form3.Label1.Caption(), L"Start hotkey");
    EXPECT_EQ(form3.Label2.Caption(), L"Stop/Unlock hotkey");
    EXPECT_EQ(form3.Label3.Caption(), L"Lock hotkey");
    for (auto* box : {&form3.Check1, &form3.Check2, &form3.Check3})
        EXPECT_EQ(WindowText(box->hwnd()), L"Enable");
    EXPECT_EQ(form3.teskbutton1.Caption(), L"Save");
    EXPECT_EQ(form3.RKHotKey1.Text(), L"None");
    EXPECT_EQ(form3.RKHotKey2.Text(), L"Ctrl + Mouse4");
    EXPECT_EQ(form3.RKHotKey3.Text(), L"Ctrl + Mouse5") << "pressed and not saved";
    EXPECT_EQ(form3.RKHotKey3.KeyCode(), 6);
    EXPECT_EQ(form3.RKHotKey3.ModKeyCode(), 2);
    EXPECT_TRUE(form3.RKHotKey2.HotKeyEnabled()) << "the registration goes on";
    EXPECT_EQ(form3.Check2.Value(), 1);

    rt::SetInterfaceLanguage(Language::Chinese);
    EXPECT_EQ(WindowText(form3.hwnd()), L"热键设置");
    EXPECT_EQ(form3.Label2.Caption(), L"停止点击/解锁热键设置");
    EXPECT_EQ(WindowText(form3.Check3.hwnd()), L"使其生效");
    EXPECT_EQ(form3.teskbutton1.Caption(), L"保存设置");
    EXPECT_EQ(form3.RKHotKey1.Text(), L"无");
    EXPECT_EQ(form3.RKHotKey2.Text(), L"Ctrl + 鼠标侧键1");
    EXPECT_EQ(form3.RKHotKey3.Text(), L"Ctrl + 鼠标侧键2");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HotKeyTexts, ASettingsFileSavedInEnglishIsTheOneChineseSaves) {
    std::string saved[2];
    for (const Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(NameOf(language));
        const LanguageFor chosen(language);
        folder.Write(L"setting.ini", "");
        FieldsForm form;
        FocusField(form, form.RKHotKey1);
        CtrlSideButton(form.RKHotKey1, XBUTTON1);
        ASSERT_EQ(form.RKHotKey1.KeyCode(), 5);
        ASSERT_TRUE(form.RKHotKey1.SaveSettings());
        ASSERT_TRUE(form.RKHotKey2.SaveSettings());
        saved[static_cast<int>(language)] = folder.Read(L"setting.ini");
    }
    EXPECT_EQ(saved[1], saved[0]);
    EXPECT_NE(saved[1].find("RKHotKey1Text=Ctrl + " + kSideButton + "1\r\n"), std::string::npos) << saved[1];
    EXPECT_NE(saved[1].find("RKHotKey2Text=" + kNone + "\r\n"), std::string::npos) << saved[1];

    // Read back, the stored words show in the language of the moment.
    const LanguageFor english(Language::English);
    FieldsForm form;
    form.Load();
    EXPECT_EQ(form.RKHotKey1.Text(), L"Ctrl + Mouse4");
    EXPECT_EQ(form.RKHotKey1.KeyCode(), 5);
    EXPECT_EQ(form.RKHotKey1.ModKeyCode(), 2);
    EXPECT_EQ(form.RKHotKey2.Text(), L"None");
}

TEST_F(HotKeyTexts, AFieldInADesignerShowsItsStoredTextInTheLanguageOfTheMoment) {
    const struct {
        const char16_t* stored;  // nullptr: none in the layout
        const wchar_t *chinese, *english;
    } cases[] = {
        {nullptr, L"无", L"None"},
        {u"Alt + 鼠标中键", L"Alt + 鼠标中键", L"Alt + Mouse3"},
        {u"F9", L"F9", L"F9"},
    };
    for (const auto& c : cases) {
        rt::PropertyBag layout;
        if (c.stored) layout = rt::PropertyBag{{u"Text", std::u16string(c.stored)}};
        FieldsForm form(layout, hotkeys::Hosting::Designer);
        form.Load();
        EXPECT_EQ(form.RKHotKey1.Text(), c.chinese);
        rt::SetInterfaceLanguage(Language::English);
        EXPECT_EQ(form.RKHotKey1.Text(), c.english);
        rt::SetInterfaceLanguage(Language::Chinese);
        EXPECT_EQ(form.RKHotKey1.Text(), c.chinese);
    }
}

TEST_F(HotKeyTexts, TheFieldsMessagesAndTheSaveFailureAreInTheLanguageOfTheMoment) {
    const LanguageFor english(Language::English);
    FieldsForm form;
    FocusField(form, form.RKHotKey1);
    form.RKHotKey1.SetHotKeyEnabled(true);  // nothing pressed yet
    SendMessageW(form.RKHotKey1.txtHotKey(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
    const std::wstring path = folder.File(L"setting.ini");
    hotkeys::Module5::ShowSaveFailure();
    EXPECT_EQ(messages.shown,
              (std::vector<ShownMessage>{
                  {L"No hotkey is set.", L"Error", rt::MessageIcon::Error},
                  {L"The left and right mouse buttons cannot be a hotkey: please choose another.", L"Error",
                   rt::MessageIcon::Error},
                  {L"The settings could not be saved to setting.ini:\n" + path + L"\n\nThey hold for this run only.",
                   L"Error", rt::MessageIcon::Exclamation},
              }));
}

TEST_F(HotKeyTexts, TheFloatingBoxsMenuAndTipsFollowTheLanguage) {
    app::Forms forms;
    app::Form6& form6 = forms.form6();
    form6.Show();
    const std::wstring resolution = form6.Label1.Caption();
    rt::SetInterfaceLanguage(Language::English);
    EXPECT_EQ(WindowText(form6.hwnd()), L"Floating box");
    EXPECT_EQ(form6.Image1.toolTip(), L"Start clicking");
    EXPECT_EQ(form6.Image2.toolTip(), L"Stop/Unlock");
    EXPECT_EQ(MenuItems(form6.hwnd()).texts, (std::vector<std::wstring>{L"Back to main window", L"Exit"}));
    EXPECT_EQ(form6.Label1.Caption().rfind(L"Screen size: ", 0), 0u) << rt::ToAnsi(form6.Label1.Caption());
    rt::SetInterfaceLanguage(Language::Chinese);
    EXPECT_EQ(WindowText(form6.hwnd()), L"悬浮框");
    EXPECT_EQ(form6.Image2.toolTip(), L"停止点击/解锁");
    EXPECT_EQ(MenuItems(form6.hwnd()).texts, (std::vector<std::wstring>{L"返回主界面", L"退出"}));
    EXPECT_EQ(form6.Label1.Caption(), resolution);
    EXPECT_EQ(process.ends, 0);
}

}  // namespace
