#include "app/click_options_window_win.h"

#include "app/main_window_win.h"
#include "base/number.h"
#include "resources/resource_ids.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "texts/texts_win.h"

namespace app {

namespace {

constexpr int kRowTop = 720, kRowStep = 480;
// The rows below the whole-number options.
constexpr int kTriggerRow = 6, kStopOnMoveRow = 7;
constexpr int kButtonsTop = kRowTop + (kStopOnMoveRow + 1) * kRowStep;

constexpr wchar_t kTriggerCaption[] = L"开始热键";
constexpr wchar_t kToggleCaption[] = L"按一下开始";
constexpr wchar_t kHoldCaption[] = L"按住时点击";
constexpr wchar_t kStopOnMoveCaption[] = L"移动鼠标即停止";
constexpr wchar_t kStopOnMoveUnit[] = L"像素";

constexpr wchar_t kHotKeysAtStartItem[] = L"启动时启用热键";

rt::TwipsRect Row(int row, int left, int width, int height, int lift = 0) {
    return {left, kRowTop + row * kRowStep - lift, width, height};
}

constexpr const wchar_t* kUnits[] = {L"次后停止（0 为不限）", L"秒后停止（0 为不限）", L"毫秒（每次间隔 ±）",
                                     L"像素（锁定坐标时 ±）", L"毫秒（须小于间隔）",   L"毫秒（开始后等待）"};

}  // namespace

//--- OptionBox

OptionBox::OptionBox(rt::Form& form, rt::TwipsRect rect, std::wstring caption, bool firstOfGroup)
    : Control(form, rect), caption_(std::move(caption)), first_(firstOfGroup) {}

HWND OptionBox::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"BUTTON", caption_, BS_AUTORADIOBUTTON | (first_ ? WS_GROUP | WS_TABSTOP : 0));
}

bool OptionBox::Value() {
    HWND h = hwnd();
    return h && SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void OptionBox::SetValue(bool value) {
    if (HWND h = hwnd()) SendMessageW(h, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

//--- The window

ClickOptionsWindow::ClickOptionsWindow(Form1& form1)
    : rt::Form(rt::FormDesign{.caption = L"点击选项",
                              .clientWidth = 4560,
                              .clientHeight = kButtonsTop + 660,
                              .iconResource = IDI_VORLIM}),
      Option1(*this, {1440, 210, 735, 315}, L"左键", true),
      Option2(*this, {2280, 210, 735, 315}, L"右键", false),
      Option3(*this, {3120, 210, 735, 315}, L"中键", false),
      fields{mtextbox::MTextBox(*this, Row(0, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(1, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(2, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(3, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(4, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(5, 1440, 975, 330, 120))},
      triggerToggle(*this, Row(kTriggerRow, 1440, 1455, 315, 30), kToggleCaption, true),
      triggerHold(*this, Row(kTriggerRow, 2970, 1455, 315, 30), kHoldCaption, false),
      stopOnMoveBox(*this, Row(kStopOnMoveRow, 240, 1815, 255), kStopOnMoveCaption),
      stopOnMoveField(*this, Row(kStopOnMoveRow, 2160, 735, 330, 120)),
      teskbutton1(*this, {1080, kButtonsTop, 975, 375}, teskbutton::WindowButtonLayout(u"确定")),
      teskbutton2(*this, {2520, kButtonsTop, 975, 375}, teskbutton::WindowButtonLayout(u"取消")),
      Label1(*this, {240, 240, 1095, 255}, L"鼠标按键"),
      names{
          rt::Label(*this, Row(0, 240, 1095, 255), L"点击次数"), rt::Label(*this, Row(1, 240, 1095, 255), L"点击时间"),
          rt::Label(*this, Row(2, 240, 1095, 255), L"间隔随机"), rt::Label(*this, Row(3, 240, 1095, 255), L"位置随机"),
          rt::Label(*this, Row(4, 240, 1095, 255), L"按住时间"), rt::Label(*this, Row(5, 240, 1095, 255), L"开始延迟")},
      units{rt::Label(*this, Row(0, 2520, 1935, 255), kUnits[0]), rt::Label(*this, Row(1, 2520, 1935, 255), kUnits[1]),
            rt::Label(*this, Row(2, 2520, 1935, 255), kUnits[2]), rt::Label(*this, Row(3, 2520, 1935, 255), kUnits[3]),
            rt::Label(*this, Row(4, 2520, 1935, 255), kUnits[4]), rt::Label(*this, Row(5, 2520, 1935, 255), kUnits[5])},
      triggerLabel(*this, Row(kTriggerRow, 240, 1095, 255), kTriggerCaption),
      stopOnMoveUnit(*this, Row(kStopOnMoveRow, 3000, 1455, 255), kStopOnMoveUnit),
      form1_(form1) {
    teskbutton1.events().Click = [this] { OkClick(); };
    teskbutton2.events().Click = [this] { Unload(); };
    stopOnMoveBox.onClick = [this] { StopOnMoveClick(); };
}

// Switched on, the distance is the usual one unless one is typed; off, the field rests.
void ClickOptionsWindow::StopOnMoveClick() {
    const bool on = stopOnMoveBox.Value() == 1;
    const auto typed = ParseOptionNumber(rt::ToU16(stopOnMoveField.Text()), 1, StopOnMoveOption().max);
    if (on && !typed) stopOnMoveField.SetText(rt::ToWide(base::ToDecimal16(kStopOnMoveWhenSwitchedOn)));
    stopOnMoveField.SetEnabled(on);
}

void ClickOptionsWindow::OnLoad() {
    const ClickOptions& options = form1_.savedClickOptions();  // never a command line's values
    Option1.SetValue(options.button == ClickButton::Left);
    Option2.SetValue(options.button == ClickButton::Right);
    Option3.SetValue(options.button == ClickButton::Middle);
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i].SetText(rt::ToWide(base::ToDecimal16(options.*NumberOptions()[i].field)));
    triggerToggle.SetValue(options.trigger == Trigger::Toggle);
    triggerHold.SetValue(options.trigger == Trigger::Hold);
    stopOnMoveField.SetText(rt::ToWide(base::ToDecimal16(options.stopOnMovePx)));
    stopOnMoveBox.SetValue(options.stopOnMovePx > 0 ? 1 : 0);
    StopOnMoveClick();
}

HWND ClickOptionsWindow::DefaultFocus() {
    for (OptionBox* box : {&Option2, &Option3})
        if (box->Value()) return box->hwnd();
    return Option1.hwnd();
}

bool ClickOptionsWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // The keyboard's Enter and Escape come as the commands of a dialog's OK and Cancel, from no control.
    if (msg != WM_COMMAND || lp != 0 || (LOWORD(wp) != IDOK && LOWORD(wp) != IDCANCEL)) return false;
    LOWORD(wp) == IDOK ? OkClick() : Unload();
    result = 0;
    return true;
}

void ClickOptionsWindow::OkClick() {
    ClickOptions options;
    options.button = Option2.Value() ? ClickButton::Right : Option3.Value() ? ClickButton::Middle : ClickButton::Left;
    const auto take = [&options](const NumberOptionInfo& info, mtextbox::MTextBox& field) {
        const std::u16string text = rt::ToU16(field.Text());
        if (const auto problem = CheckOptionField(info, text)) {
            rt::ShowMessage(rt::ToWide(problem->text), rt::ToWide(problem->title), rt::MessageIcon::Information);
            return false;
        }
        options.*info.field = *ParseOptionNumber(text, info.min, info.max);
        return true;
    };
    for (size_t i = 0; i < fields.size(); ++i)
        if (!take(NumberOptions()[i], fields[i])) return;
    if (stopOnMoveBox.Value() == 1 && !take(StopOnMoveOption(), stopOnMoveField)) return;
    options.trigger = triggerHold.Value() ? Trigger::Hold : Trigger::Toggle;
    form1_.KeepClickOptions(options);
    Unload();
}

//--- The menu

rt::UniqueMenu MakeClickMenu(ClickButton current, MenuOf of, bool hotKeysOnAtStart) {
    rt::UniqueMenu menu(CreatePopupMenu());
    if (!menu) return menu;
    if (of == MenuOf::TrayIcon) {
        // The way out of the tray: what a double-click on the icon does, and the stop button.
        AppendMenuW(menu.get(), MF_STRING, kMenuShow, L"显示主窗口");
        AppendMenuW(menu.get(), MF_STRING, kMenuStop, L"停止点击/解锁");
        SetMenuDefaultItem(menu.get(), kMenuShow, FALSE);
        AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuW(menu.get(), MF_STRING, kMenuLeft, L"左键点击");
    AppendMenuW(menu.get(), MF_STRING, kMenuRight, L"右键点击");
    AppendMenuW(menu.get(), MF_STRING, kMenuMiddle, L"中键点击");
    CheckMenuRadioItem(menu.get(), kMenuLeft, kMenuMiddle, kMenuLeft + static_cast<UINT>(current), MF_BYCOMMAND);
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), MF_STRING, kMenuSequence, L"点击序列...");
    AppendMenuW(menu.get(), MF_STRING, kMenuOptions, L"点击选项...");
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), MF_STRING, kMenuLock, L"锁定鼠标");
    AppendMenuW(menu.get(), MF_STRING, kMenuHotKeys, L"设置热键...");
    AppendMenuW(menu.get(), MF_STRING | (hotKeysOnAtStart ? MF_CHECKED : 0), kMenuHotKeysAtStart, kHotKeysAtStartItem);
    AppendMenuW(menu.get(), MF_STRING, kMenuAbout, L"关于...");
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), MF_STRING, kMenuLanguage, texts::OtherLanguageName());
    if (of == MenuOf::TrayIcon) {
        AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu.get(), MF_STRING, kMenuQuit, L"退出");
    }
    return menu;
}

}  // namespace app
