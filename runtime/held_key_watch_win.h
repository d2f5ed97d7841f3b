#pragma once
// Tells when a key or mouse button that is down now comes up: the end of a run that lasts while its
// hotkey is held. The release is seen on the hook thread, which only posts a message to the window; the
// program's own input (our mark) never counts, so a sequence's key equal to the hotkey's ends nothing.

#include <windows.h>

#include <atomic>

#include "runtime/low_level_hooks_win.h"
#include "runtime/mouse_hotkeys_win.h"

namespace rt {

class HeldKeyWatch : private LowLevelSink {
  public:
    HeldKeyWatch() = default;
    HeldKeyWatch(const HeldKeyWatch&) = delete;
    HeldKeyWatch& operator=(const HeldKeyWatch&) = delete;
    ~HeldKeyWatch() { End(); }

    // Watches `key` (a virtual key; VK_MBUTTON, VK_XBUTTON1 and VK_XBUTTON2 are the mouse's buttons) and
    // posts `message` to `window` once when it comes up, also when it is up already, with this watch's
    // number as its wParam (a message of a watch before says so). False when the system refused the hook.
    bool Begin(UINT key, HWND window, UINT message);
    // Once it returns, nothing is posted any more.
    void End();
    bool Watching() const { return watching_; }
    // Whether a posted message is of the watch going on.
    bool IsCurrent(WPARAM posted) const { return watching_ && posted == number_; }

    // On the hook thread; tests call them with events of their own.
    bool OnKey(WPARAM message, const KBDLLHOOKSTRUCT& event) override;
    bool OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event) override;

  private:
    void Released();

    UINT key_ = 0;
    HWND window_ = nullptr;
    UINT message_ = 0;
    WPARAM number_ = 0;
    bool watching_ = false;
    std::atomic<bool> posted_{false};
};

// Whether the key or button is down now (a mouse hotkey's button by the hotkey's own account).
bool KeyIsDown(UINT key);

}  // namespace rt
