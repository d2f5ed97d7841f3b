#pragma once
// Form3, the hotkey settings window: three hotkey fields, their switches, and the actions they trigger.

#include <vector>

#include "controls/teskbutton/teskbutton_win.h"
#include "hotkeys/hotkey_actions.h"
#include "hotkeys/rkhotkey_win.h"
#include "runtime/form_win.h"
#include "runtime/standard_controls_win.h"

namespace hotkeys {

class Form3 : public rt::Form {
  public:
    explicit Form3(HotKeyActions& actions);

    // Declared in tab order, which is also the order of the child windows.
    RKHotKey RKHotKey1, RKHotKey2, RKHotKey3;
    teskbutton::TeskButton teskbutton1;
    rt::CheckBox Check1, Check2, Check3;
    rt::Label Label1, Label2, Label3;

    // The hotkeys switched on, taken from the system for a run that sends keys of its own, and back.
    std::vector<rt::HotKeyWatch::HotKey> LeaveHotKeysToWatch();
    void TakeHotKeysBack();

    // "启动时启用热键": the stored hotkeys go on at start-up, and the close button then only hides the
    // window, so that they stay on. Off, the registrations are the window's and end with it.
    void SetOnAtStart(bool on) { onAtStart_ = on; }
    bool OnAtStart() const { return onAtStart_; }
    // Loads the window, hidden, and switches on every field that has a combination, its box ticked.
    void SwitchOnStored();

  protected:
    HWND DefaultFocus() override;
    void OnClose() override;
    void OnUnload() override;

  private:
    static void Switch(rt::CheckBox& box, RKHotKey& field);
    void SaveClick();
    void StartHotKey();
    void StopHotKey();
    void LockHotKey();

    HotKeyActions& actions_;
    bool onAtStart_ = false;
};

}  // namespace hotkeys
