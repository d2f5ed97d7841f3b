#pragma once
// Form6, the floating box: a small translucent topmost window that mirrors the main window's labels and
// starts and stops clicking.

#include "runtime/form_win.h"
#include "runtime/standard_controls_win.h"

namespace app {

class Forms;

class Form6 : public rt::Form {
  public:
    explicit Form6(Forms& forms);

    rt::Label Label1;  // screen resolution
    rt::Label Label2;  // cursor position
    rt::Label Label3;  // click count
    rt::Image Image1;  // start
    rt::Image Image2;  // stop

    // The items of the hidden menu "菜单".
    void MainClick();  // "返回主界面"
    void ExitClick();  // "退出"

  protected:
    void OnLoad() override;
    void OnUnload() override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    void ShowScreenResolution();
    void PopupOnRightButton(const rt::MouseArgs& args);

    Forms& forms_;
    rt::UniqueMenu menu_;
};

}  // namespace app
