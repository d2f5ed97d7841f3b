#include "runtime/mouse_hotkeys_win.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

#include "runtime/low_level_hooks_win.h"
#include "runtime/system_win.h"

namespace rt {

bool IsMouseHotKey(UINT key) {
    return key == VK_MBUTTON || key == VK_XBUTTON1 || key == VK_XBUTTON2;
}

namespace mouse_hotkeys {

namespace {

struct HotKey {
    UINT modifiers, button;
    HWND window;
    int id;
};

// The button of a press or release, as a virtual key; 0 for any other message.
UINT ButtonOf(WPARAM message, const MSLLHOOKSTRUCT& event, bool& down) {
    down = message == WM_MBUTTONDOWN || message == WM_XBUTTONDOWN;
    if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP) return VK_MBUTTON;
    if (message == WM_XBUTTONDOWN || message == WM_XBUTTONUP)
        return HIWORD(event.mouseData) == XBUTTON1 ? VK_XBUTTON1 : VK_XBUTTON2;
    return 0;
}

UINT ModifiersNow() {
    const auto down = [](int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; };
    return (down(VK_CONTROL) ? MOD_CONTROL : 0u) | (down(VK_MENU) ? MOD_ALT : 0u) | (down(VK_SHIFT) ? MOD_SHIFT : 0u) |
           (down(VK_LWIN) || down(VK_RWIN) ? MOD_WIN : 0u);
}

class Watch : public LowLevelSink {
  public:
    static Watch& Instance() {
        static Watch watch;
        return watch;
    }

    // The list changes only while the sink is out, so the hook thread reads it without a lock.
    bool Change(const std::vector<HotKey>& hotKeys) {
        if (!hotKeys_.empty()) low_level_hooks::Remove(*this);
        hotKeys_ = hotKeys;
        for (auto& held : held_)
            held = false;
        if (hotKeys_.empty() || low_level_hooks::Add(*this, low_level_hooks::kMouse)) return true;
        hotKeys_.clear();
        return false;
    }

    const std::vector<HotKey>& hotKeys() const { return hotKeys_; }
    bool Held(UINT button) const { return IsMouseHotKey(button) && held_[button].load(); }

    bool OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event) override {
        bool down = false;
        const UINT button = ButtonOf(message, event, down);
        if (button == 0 || event.dwExtraInfo == kOwnInputMark) return false;
        // The release of a press that was taken is taken too, whatever the modifiers are by then.
        if (!down) return held_[button].exchange(false);
        const UINT modifiers = ModifiersNow();
        for (const HotKey& h : hotKeys_) {
            if (h.button != button || h.modifiers != modifiers) continue;
            held_[button] = true;
            PostMessageW(h.window, WM_HOTKEY, static_cast<WPARAM>(h.id), MAKELPARAM(modifiers, button));
            return true;
        }
        return false;
    }

  private:
    std::vector<HotKey> hotKeys_;
    std::array<std::atomic<bool>, VK_XBUTTON2 + 1> held_{};
};

}  // namespace

bool Register(UINT modifiers, UINT button, HWND window, int id) {
    Watch& watch = Watch::Instance();
    std::vector<HotKey> hotKeys = watch.hotKeys();
    const auto taken = [&](const HotKey& h) { return h.modifiers == modifiers && h.button == button; };
    if (!IsMouseHotKey(button) || std::any_of(hotKeys.begin(), hotKeys.end(), taken)) return false;
    std::erase_if(hotKeys, [&](const HotKey& h) { return h.window == window && h.id == id; });
    hotKeys.push_back({modifiers, button, window, id});
    return watch.Change(hotKeys);
}

void Unregister(HWND window, int id) {
    Watch& watch = Watch::Instance();
    std::vector<HotKey> hotKeys = watch.hotKeys();
    if (std::erase_if(hotKeys, [&](const HotKey& h) { return h.window == window && h.id == id; }) == 0) return;
    watch.Change(hotKeys);
}

bool Held(UINT button) {
    return Watch::Instance().Held(button);
}

}  // namespace mouse_hotkeys

}  // namespace rt
