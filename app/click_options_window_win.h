#pragma once
// The window "点击选项": the button each click uses and the whole-number options, checked field by field
// as the frequency is, saved on "确定". The main window's right-click menu on the start button and the
// tray icon's menu open it; the same menu sets the button directly.

#include <array>

#include "app/click_options.h"
#include "controls/mtextbox/mtextbox_win.h"
#include "controls/teskbutton/teskbutton_win.h"
#include "runtime/form_win.h"
#include "runtime/handles_win.h"
#include "runtime/standard_controls_win.h"

namespace app {

class Form1;

// A round option box; the first of a group starts the group.
class OptionBox : public rt::Control {
  public:
    OptionBox(rt::Form& form, rt::TwipsRect rect, rt::DesignText caption, bool firstOfGroup);
    bool Value();
    void SetValue(bool value);

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    rt::DesignText caption_;
    bool first_;
};

class ClickOptionsWindow : public rt::Form {
  public:
    explicit ClickOptionsWindow(Form1& form1);

    // Declared in tab order.
    OptionBox Option1, Option2, Option3;                        // left, right, middle
    std::array<mtextbox::MTextBox, kNumberOptionCount> fields;  // in the order of NumberOptions()
    OptionBox triggerToggle, triggerHold;                       // how the start hotkey starts
    rt::CheckBox stopOnMoveBox;                                 // the failsafe, and its distance
    mtextbox::MTextBox stopOnMoveField;
    teskbutton::TeskButton teskbutton1, teskbutton2;  // "确定", "取消"
    rt::Label Label1;
    std::array<rt::Label, kNumberOptionCount> names, units;
    rt::Label triggerLabel, stopOnMoveUnit;

    // Checks every field; on success saves and closes, else shows the field's message and changes nothing.
    void OkClick();

  protected:
    void OnLoad() override;
    // A dialog's keys: it opens on the button group, Enter is "确定" and Escape "取消".
    HWND DefaultFocus() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    void StopOnMoveClick();

    Form1& form1_;
};

// The start button's and the tray icon's menu: the three buttons, the current one checked, the sequence
// and options windows, and the commands of the main window's pictures and link, which take no keyboard
// focus. The tray icon's begins with the main window and the stop button's action and ends with the way
// out of the program.
enum MenuCommand : UINT {
    kMenuLeft = 1,
    kMenuRight,
    kMenuMiddle,
    kMenuOptions,
    kMenuShow,
    kMenuStop,
    kMenuSequence,
    kMenuLock,
    kMenuHotKeys,
    kMenuAbout,
    kMenuQuit,
    kMenuHotKeysAtStart,  // "启动时启用热键", checked while on
    kMenuLanguage         // the other language, named in itself
};
enum class MenuOf { StartButton, TrayIcon };
rt::UniqueMenu MakeClickMenu(ClickButton current, MenuOf of = MenuOf::StartButton, bool hotKeysOnAtStart = false);

}  // namespace app
