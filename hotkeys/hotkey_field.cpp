#include "hotkeys/hotkey_field.h"

namespace hotkeys {

namespace {

bool IsModifierKey(int32_t k) {
    return k == kVkShift || k == kVkControl || k == kVkMenu || k == kVkLeftWin;
}

// Page Up to the Down arrow, Insert, Delete, the Windows and Apps keys, keypad divide and Num Lock.
bool IsExtendedKey(int32_t k) {
    return (k >= 33 && k <= 40) || k == 45 || k == 46 || (k >= kVkLeftWin && k <= kVkApps) || k == 111 || k == 144;
}

}  // namespace

int32_t KeyNameRequest(int32_t virtualKey, uint32_t scanCode) {
    const uint32_t request = (scanCode & 0xFFu) << 16 | (IsExtendedKey(virtualKey) ? 1u << 24 : 0u);
    return static_cast<int32_t>(request);
}

void HotKeyField::KeyDown(int16_t& keyCode, int16_t& shift) {
    if (keyCode == kVkApps) {
        keyCode = 0;
        return;
    }
    host_.RaiseKeyDown(keyCode, shift);
    const int32_t k = keyCode;
    if (k == kVkLeftWin) winKeyDown_ = true;

    std::u16string text;
    int32_t mask = 0;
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
    combination_.modKeyCode = mask;
    if (IsModifierKey(k)) {
        combination_.keyCode = 0;
    } else {
        text += host_.KeyName(k);
        combination_.keyCode = k;
    }
    combination_.text = std::move(text);

    // A new combination is never registered behind the user's back.
    SetHotKeyEnabled(false);
    host_.ShowText(combination_.text);
}

void HotKeyField::KeyUp(int16_t& keyCode, int16_t& shift) {
    // The Apps key does nothing at all, on its way down or up.
    if (keyCode == kVkApps) return;
    if (keyCode == kVkLeftWin) winKeyDown_ = false;
    if (combination_.keyCode == 0) {
        combination_.text = std::u16string(kNoHotKeyText);
        combination_.modKeyCode = 0;
    }
    host_.ShowText(combination_.text);
    host_.RaiseKeyUp(keyCode, shift);
}

void HotKeyField::FocusLost() {
    // The Win key's own key-up goes elsewhere; without this every later capture would carry "Win + ".
    // A prefixes-only text stays as it is (switching it on then reports the missing key).
    winKeyDown_ = false;
}

void HotKeyField::SetHotKeyEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) {
        host_.UnregisterHotKey();
        enabled_ = false;
        return;
    }
    if (combination_.keyCode == 0) {
        host_.ShowError(kNoHotKeyMessage, kErrorTitle);
        return;
    }
    if (host_.RegisterHotKey(combination_.modKeyCode, combination_.keyCode)) {
        enabled_ = true;
        return;
    }
    host_.ShowError(kConflictMessage, kErrorTitle);
    combination_ = HotKeyCombination{};
    host_.ShowText(combination_.text);
}

void HotKeyField::Load(HotKeyCombination combination) {
    combination_ = std::move(combination);
    host_.ShowText(combination_.text);
}

void HotKeyField::Reset() {
    combination_ = HotKeyCombination{};
    winKeyDown_ = false;
    enabled_ = false;
}

}  // namespace hotkeys
