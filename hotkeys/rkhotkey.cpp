#include "hotkeys/rkhotkey.h"

#include <optional>

namespace hotkeys {

using texts::Name;

namespace {

constexpr Name kMouseButtonNames[] = {Name::HotKeyMiddleButton, Name::HotKeySideButton1, Name::HotKeySideButton2};

std::optional<Name> MouseButtonName(int32_t button) {
    if (button == kVkMiddleButton) return Name::HotKeyMiddleButton;
    if (button == kVkSideButton1) return Name::HotKeySideButton1;
    if (button == kVkSideButton2) return Name::HotKeySideButton2;
    return std::nullopt;
}

bool IsModifierKey(int32_t k) {
    return k == kVkShift || k == kVkControl || k == kVkMenu || k == kVkLeftWin;
}

// Page Up to the Down arrow, Insert, Delete, the Windows and Apps keys, keypad divide and Num Lock.
bool IsExtendedKey(int32_t k) {
    return (k >= 33 && k <= 40) || k == 45 || k == 46 || (k >= kVkLeftWin && k <= kVkApps) || k == 111 || k == 144;
}

}  // namespace

bool IsMouseButtonKey(int32_t keyCode) {
    return keyCode == kVkMiddleButton || keyCode == kVkSideButton1 || keyCode == kVkSideButton2;
}

std::u16string ShownHotKeyText(std::u16string_view stored, texts::Language language) {
    if (stored == StoredWords(Name::HotKeyNone)) return std::u16string(texts::Get(language, Name::HotKeyNone));
    // A mouse button is the main key, so its name comes last, after the prefixes if any.
    for (const Name button : kMouseButtonNames) {
        const std::u16string_view name = StoredWords(button);
        if (!stored.ends_with(name)) continue;
        const std::u16string_view prefixes = stored.substr(0, stored.size() - name.size());
        if (prefixes.empty() || prefixes.ends_with(u" + "))
            return std::u16string(prefixes) + std::u16string(texts::Get(language, button));
    }
    return std::u16string(stored);
}

int32_t KeyNameRequest(int32_t virtualKey, uint32_t scanCode) {
    const uint32_t request = (scanCode & 0xFFu) << 16 | (IsExtendedKey(virtualKey) ? 1u << 24 : 0u);
    return static_cast<int32_t>(request);
}

void HotKeyField::KeyDown(int16_t& keyCode, int16_t& shift) {
    if (keyCode == kVkApps) {
        keyCode = 0;
        return;
    }
    MarkHeld(keyCode, true);
    host_.RaiseKeyDown(keyCode, shift);
    const BeforeCapture before{combination_, enabled_};
    const int32_t k = keyCode;
    if (k == kVkLeftWin) winKeyDown_ = true;

    int32_t mask = 0;
    std::u16string text = Prefixes(shift, mask);
    combination_.modKeyCode = mask;
    if (IsModifierKey(k)) {
        combination_.keyCode = 0;
    } else {
        text += host_.KeyName(k);
        combination_.keyCode = k;
    }
    combination_.text = std::move(text);
    if (combination_.keyCode != 0)
        beforeCapture_.reset();
    else if (!beforeCapture_)
        beforeCapture_ = before;

    // A new combination is never registered behind the user's back.
    SetHotKeyEnabled(false);
    Show();
}

std::u16string HotKeyField::Prefixes(int16_t shift, int32_t& mask) const {
    std::u16string text;
    mask = 0;
    if (winKeyDown_) {
        text = u"Win + ";
        mask = kModWin;
    }
    if (shift & kCtrlBit) {
        text += u"Ctrl + ";
        mask += kModCtrl;
    }
    if (shift & kAltBit) {
        text += u"Alt + ";
        mask += kModAlt;
    }
    if (shift & kShiftBit) {
        text += u"Shift + ";
        mask += kModShift;
    }
    return text;
}

void HotKeyField::MouseButtonDown(int32_t button, int16_t shift) {
    const auto name = MouseButtonName(button);
    // Either would make the mouse unusable while the hotkey is on.
    if (!name) return host_.ShowError(texts::Get(Name::HotKeyMouseButtonRefused), texts::Get(Name::ErrorTitle));
    int32_t mask = 0;
    combination_.text = Prefixes(shift, mask) + std::u16string(StoredWords(*name));
    combination_.modKeyCode = mask;
    combination_.keyCode = button;
    beforeCapture_.reset();
    SetHotKeyEnabled(false);  // as after a key: never registered behind the user's back
    Show();
}

void HotKeyField::KeyUp(int16_t& keyCode, int16_t& shift) {
    // The Apps key does nothing at all, on its way down or up.
    if (keyCode == kVkApps) return;
    if (keyCode == kVkLeftWin) winKeyDown_ = false;
    // A main key released that never went down here was taken by the system as a hotkey (ours or
    // another program's) on its way down.
    if (!IsModifierKey(keyCode) && !MarkHeld(keyCode, false)) GiveBackUnfinishedCapture();
    if (combination_.keyCode == 0) {
        // Modifiers pressed and released in the field: a deliberate clear.
        beforeCapture_.reset();
        combination_.text = std::u16string(StoredWords(Name::HotKeyNone));
        combination_.modKeyCode = 0;
    }
    Show();
    host_.RaiseKeyUp(keyCode, shift);
}

void HotKeyField::FocusLost() {
    // The Win key's own key-up goes elsewhere; without this every later capture would carry "Win + ".
    winKeyDown_ = false;
    held_.reset();
    GiveBackUnfinishedCapture();
}

void HotKeyField::CaptureInterrupted() {
    GiveBackUnfinishedCapture();
}

void HotKeyField::GiveBackUnfinishedCapture() {
    // Alt+Tab, the Win key or another field's hotkey must not cost the user this one (it may be the
    // only way to unlock the cursor).
    if (!beforeCapture_) return;
    const BeforeCapture before = std::move(*beforeCapture_);
    beforeCapture_.reset();
    combination_ = before.combination;
    Show();
    // Taken by someone else meanwhile: the field stays off, silently, as after any capture.
    if (before.enabled && combination_.keyCode != 0)
        enabled_ = host_.RegisterHotKey(combination_.modKeyCode, combination_.keyCode);
}

bool HotKeyField::MarkHeld(int32_t keyCode, bool down) {
    // Codes a KeyDown handler made up lie outside the keyboard's range and count as seen.
    if (keyCode < 0 || keyCode >= static_cast<int32_t>(held_.size())) return true;
    const bool was = held_[static_cast<size_t>(keyCode)];
    held_[static_cast<size_t>(keyCode)] = down;
    return was;
}

void HotKeyField::SetHotKeyEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) {
        host_.UnregisterHotKey();
        enabled_ = false;
        return;
    }
    if (combination_.keyCode == 0) {
        host_.ShowError(texts::Get(Name::HotKeyNotSet), texts::Get(Name::ErrorTitle));
        return;
    }
    if (host_.RegisterHotKey(combination_.modKeyCode, combination_.keyCode)) {
        enabled_ = true;
        return;
    }
    host_.ShowError(texts::Get(Name::HotKeyConflict), texts::Get(Name::ErrorTitle));
    combination_ = HotKeyCombination{};
    Show();
}

void HotKeyField::Load(HotKeyCombination combination) {
    combination_ = std::move(combination);
    beforeCapture_.reset();
    Show();
}

void HotKeyField::Show() {
    host_.ShowText(ShownHotKeyText(combination_.text));
}

void HotKeyField::Reset() {
    combination_ = HotKeyCombination{};
    beforeCapture_.reset();
    held_.reset();
    winKeyDown_ = false;
    enabled_ = false;
}

}  // namespace hotkeys
