#include "runtime/hotkey_watch_win.h"

#include "runtime/system_win.h"

namespace rt {

namespace {

// A hook may see a modifier by its side or, for input made without a side, by its plain key.
struct ModifierKeys {
    BYTE plain, left, right;
    UINT modifier;
};
constexpr ModifierKeys kModifierKeys[] = {{VK_CONTROL, VK_LCONTROL, VK_RCONTROL, MOD_CONTROL},
                                          {VK_MENU, VK_LMENU, VK_RMENU, MOD_ALT},
                                          {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, MOD_SHIFT},
                                          {VK_LWIN, VK_LWIN, VK_RWIN, MOD_WIN}};

bool Ours(const KBDLLHOOKSTRUCT& event) {
    return (event.flags & LLKHF_INJECTED) && event.dwExtraInfo == kOwnInputMark;
}

}  // namespace

bool HotKeyWatch::Begin(std::vector<HotKey> hotKeys) {
    End();
    hotKeys_ = std::move(hotKeys);
    userDown_.fill(false);
    // Nothing of the run is down yet: what is down is the user's.
    for (const ModifierKeys& m : kModifierKeys)
        for (const BYTE vk : {m.plain, m.left, m.right})
            userDown_[vk] = false;
    for (const ModifierKeys& m : kModifierKeys)
        for (const BYTE vk : {m.left, m.right})
            userDown_[vk] = (GetAsyncKeyState(vk) & 0x8000) != 0;
    watching_ = low_level_hooks::Add(*this, low_level_hooks::kKeyboard);
    return watching_;
}

void HotKeyWatch::End() {
    if (!watching_) return;
    low_level_hooks::Remove(*this);
    watching_ = false;
}

UINT HotKeyWatch::UserModifiers() const {
    UINT held = 0;
    for (const ModifierKeys& m : kModifierKeys)
        if (userDown_[m.plain] || userDown_[m.left] || userDown_[m.right]) held |= m.modifier;
    return held;
}

bool HotKeyWatch::OnKey(WPARAM message, const KBDLLHOOKSTRUCT& event) {
    if (Ours(event) || event.vkCode > 0xFF) return false;
    const auto vk = static_cast<BYTE>(event.vkCode);
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    userDown_[vk] = down;
    if (!down) return false;  // the release passes, as after a hotkey of the system's
    const UINT modifiers = UserModifiers();
    for (const HotKey& h : hotKeys_) {
        if (h.key != vk || h.modifiers != modifiers) continue;
        PostMessageW(h.window, WM_HOTKEY, static_cast<WPARAM>(h.id), MAKELPARAM(modifiers, vk));
        return true;
    }
    return false;
}

}  // namespace rt
