#pragma once
// What the hotkey settings window's three hotkeys do. The main window implements it; the hotkeys know
// nothing of the windows above them.

#include <cstdint>

namespace rt {
class Form;
}

namespace hotkeys {

class HotKeyActions {
  public:
    virtual void StartClicking() = 0;
    // The start hotkey, whose combination holds `modifiers` (MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN)
    // and the main key `keyCode` (a virtual key), pressed or repeated while held.
    virtual void StartClickingByHotKey(int32_t modifiers, int32_t keyCode) = 0;
    // Stops clicking and unlocks the cursor.
    virtual void StopClicking() = 0;
    // Locks the cursor at the typed coordinate; the tray notice belongs to `noticeWindow`.
    virtual void LockCursor(rt::Form& noticeWindow) = 0;
    // The hotkey window is about to go, and its hotkeys with it: nothing may act on them any more.
    virtual void HotKeyWindowUnloading() = 0;

  protected:
    ~HotKeyActions() = default;
};

}  // namespace hotkeys
