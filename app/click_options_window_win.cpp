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
// Room for the longer of the two languages' texts, to the right of where the Chinese ones have always
// begun; the buttons stay centred.
constexpr int kClientWidth = 5280, kNameWidth = 1095, kUnitWidth = 2640, kOptionWidth = 840;
// The second way of starting under the third button, apart from the first.
constexpr int kHoldLeft = 3120, kToggleWidth = kHoldLeft - 1440, kHoldWidth = 1800;
constexpr int kButtonsLeft = (kClientWidth - 2415) / 2;

using texts::Name;

rt::TwipsRect Row(int row, int left, int width, int height, int lift = 0) {
    return {left, kRowTop + row * kRowStep - lift, width, height};
}

// In the order of NumberOptions().
constexpr Name kUnits[] = {Name::OptionsCountUnit,   Name::OptionsSecondsUnit, Name::OptionsJitterUnit,
                           Name::OptionsScatterUnit, Name::OptionsHoldUnit,    Name::OptionsStartDelayUnit};

rt::PropertyBag ButtonLayout(Name caption) {
    return teskbutton::WindowButtonLayout(std::u16string(texts::Get(caption)));
}

}  // namespace

//--- OptionBox

OptionBox::OptionBox(rt::Form& form, rt::TwipsRect rect, rt::DesignText caption, bool firstOfGroup)
    : Control(form, rect), caption_(std::move(caption)), first_(firstOfGroup) {}

HWND OptionBox::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"BUTTON", caption_.Get(),
                       BS_AUTORADIOBUTTON | (first_ ? WS_GROUP | WS_TABSTOP : 0));
}

void OptionBox::OnLanguageChanged(texts::Language) {
    if (HWND h = existingHwnd(); h && caption_.named()) SetWindowTextW(h, caption_.Get().c_str());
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
    : rt::Form(rt::FormDesign{.caption = Name::OptionsCaption,
                              .clientWidth = kClientWidth,
                              .clientHeight = kButtonsTop + 660,
                              .iconResource = IDI_VORLIM}),
      Option1(*this, {1440, 210, kOptionWidth, 315}, Name::OptionsLeft, true),
      Option2(*this, {2280, 210, kOptionWidth, 315}, Name::OptionsRight, false),
      Option3(*this, {3120, 210, kOptionWidth, 315}, Name::OptionsMiddle, false),
      fields{mtextbox::MTextBox(*this, Row(0, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(1, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(2, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(3, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(4, 1440, 975, 330, 120)),
             mtextbox::MTextBox(*this, Row(5, 1440, 975, 330, 120))},
      triggerToggle(*this, Row(kTriggerRow, 1440, kToggleWidth, 315, 30), Name::OptionsTriggerToggle, true),
      triggerHold(*this, Row(kTriggerRow, kHoldLeft, kHoldWidth, 315, 30), Name::OptionsTriggerHold, false),
      stopOnMoveBox(*this, Row(kStopOnMoveRow, 240, 1815, 255), Name::OptionsStopOnMove),
      stopOnMoveField(*this, Row(kStopOnMoveRow, 2160, 735, 330, 120)),
      teskbutton1(*this, {kButtonsLeft, kButtonsTop, 975, 375}, ButtonLayout(Name::OptionsOk)),
      teskbutton2(*this, {kButtonsLeft + 1440, kButtonsTop, 975, 375}, ButtonLayout(Name::OptionsCancel)),
      Label1(*this, {240, 240, kNameWidth, 255}, Name::OptionsButtonLabel),
      names{rt::Label(*this, Row(0, 240, kNameWidth, 255), NumberOptions()[0].label),
            rt::Label(*this, Row(1, 240, kNameWidth, 255), NumberOptions()[1].label),
            rt::Label(*this, Row(2, 240, kNameWidth, 255), NumberOptions()[2].label),
            rt::Label(*this, Row(3, 240, kNameWidth, 255), NumberOptions()[3].label),
            rt::Label(*this, Row(4, 240, kNameWidth, 255), NumberOptions()[4].label),
            rt::Label(*this, Row(5, 240, kNameWidth, 255), NumberOptions()[5].label)},
      units{rt::Label(*this, Row(0, 2520, kUnitWidth, 255), kUnits[0]),
            rt::Label(*this, Row(1, 2520, kUnitWidth, 255), kUnits[1]),
            rt::Label(*this, Row(2, 2520, kUnitWidth, 255), kUnits[2]),
            rt::Label(*this, Row(3, 2520, kUnitWidth, 255), kUnits[3]),
            rt::Label(*this, Row(4, 2520, kUnitWidth, 255), kUnits[4]),
            rt::Label(*this, Row(5, 2520, kUnitWidth, 255), kUnits[5])},
      triggerLabel(*this, Row(kTriggerRow, 240, kNameWidth, 255), Name::OptionsTriggerLabel),
      stopOnMoveUnit(*this, Row(kStopOnMoveRow, 3000, 1455, 255), Name::OptionsStopOnMoveUnit),
      form1_(form1) {
    teskbutton1.SetCaption(Name::OptionsOk);
    teskbutton2.SetCaption(Name::OptionsCancel);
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
    const auto item = [&menu](UINT id, Name name, UINT flags = 0) {
        AppendMenuW(menu.get(), MF_STRING | flags, id, texts::Wide(name));
    };
    const auto separator = [&menu] { AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr); };
    if (of == MenuOf::TrayIcon) {
        // The way out of the tray: what a double-click on the icon does, and the stop button.
        item(kMenuShow, Name::ClickMenuShow);
        item(kMenuStop, Name::ClickMenuStop);
        SetMenuDefaultItem(menu.get(), kMenuShow, FALSE);
        separator();
    }
    item(kMenuLeft, Name::ClickMenuLeft);
    item(kMenuRight, Name::ClickMenuRight);
    item(kMenuMiddle, Name::ClickMenuMiddle);
    CheckMenuRadioItem(menu.get(), kMenuLeft, kMenuMiddle, kMenuLeft + static_cast<UINT>(current), MF_BYCOMMAND);
    separator();
    item(kMenuSequence, Name::ClickMenuSequence);
    item(kMenuOptions, Name::ClickMenuOptions);
    separator();
    item(kMenuLock, Name::ClickMenuLock);
    item(kMenuHotKeys, Name::ClickMenuHotKeys);
    item(kMenuHotKeysAtStart, Name::ClickMenuHotKeysAtStart, hotKeysOnAtStart ? MF_CHECKED : 0);
    item(kMenuAbout, Name::ClickMenuAbout);
    separator();
    AppendMenuW(menu.get(), MF_STRING, kMenuLanguage, texts::OtherLanguageName());
    if (of == MenuOf::TrayIcon) {
        separator();
        item(kMenuQuit, Name::ClickMenuQuit);
    }
    return menu;
}

}  // namespace app
