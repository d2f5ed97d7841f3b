#include "hotkeys/rkhotkey.h"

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

bool IsMouseButtonKey(int32_t keyCode) {
    return keyCode == kVkMiddleButton || keyCode == kVkSideButton1 || keyCode == kVkSideButton2;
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
    host_.ShowText(combination_.text);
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
    const char16_t* name = button == kVkMiddleButton  ? kMiddleButtonName
                           : button == kVkSideButton1 ? kSideButton1Name
                           : button == kVkSideButton2 ? kSideButton2Name
                                                      : nullptr;
    // Either would make the mouse unusable while the hotkey is on.
    if (!name) return host_.ShowError(kMouseButtonRefused, kErrorTitle);
    int32_t mask = 0;
    combination_.text = Prefixes(shift, mask) + name;
    combination_.modKeyCode = mask;
    combination_.keyCode = button;
    beforeCapture_.reset();
    SetHotKeyEnabled(false);  // as after a key: never registered behind the user's back
    host_.ShowText(combination_.text);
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
        combination_.text = std::u16string(kNoHotKeyText);
        combination_.modKeyCode = 0;
    }
    host_.ShowText(combination_.text);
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
    host_.ShowText(combination_.text);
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
    beforeCapture_.reset();
    host_.ShowText(combination_.text);
}

void HotKeyField::Reset() {
    combination_ = HotKeyCombination{};
    beforeCapture_.reset();
    held_.reset();
    winKeyDown_ = false;
    enabled_ = false;
}

}  // namespace hotkeys
