#pragma once
// The program's hotkeys while a run sends keys of its own. A hotkey registered with the system acts on
// the keyboard's whole state, so a modifier the run holds turns the user's Ctrl+F6 into Ctrl+Shift+F6
// and misses, and a key the run sends that equals a hotkey is taken by it and never reaches its
// target. Meanwhile the hotkeys are taken from the system and watched here, on the hook thread: a key
// of the user's with the user's own modifiers (whatever the program holds) posts the hotkey's message
// to its window, as the system would, and is kept from the rest of the system; the program's own keys
// (those with its mark) pass as they are and never act as a hotkey.

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "runtime/low_level_hooks_win.h"

namespace rt {

class HotKeyWatch : private LowLevelSink {
  public:
    struct HotKey {
        UINT modifiers;  // MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN
        UINT key;        // a virtual key
        HWND window;     // gets WM_HOTKEY with `id`, as from the system
        int id;
    };

    HotKeyWatch() = default;
    HotKeyWatch(const HotKeyWatch&) = delete;
    HotKeyWatch& operator=(const HotKeyWatch&) = delete;
    ~HotKeyWatch() { End(); }

    // Watches `hotKeys` from now on (the caller has taken them from the system); false when the system
    // refused the hook. The modifiers down at this moment are the user's.
    bool Begin(std::vector<HotKey> hotKeys);
    // Once it returns, nothing is posted any more.
    void End();
    bool Watching() const { return watching_; }

    // On the hook thread; tests call it with events of their own.
    bool OnKey(WPARAM message, const KBDLLHOOKSTRUCT& event) override;

  private:
    UINT UserModifiers() const;

    std::vector<HotKey> hotKeys_;  // changed only while not watching
    bool watching_ = false;
    std::array<bool, 256> userDown_{};  // hook thread: the user's own keys down
};

}  // namespace rt
