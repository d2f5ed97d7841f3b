#pragma once
// RKHotKey without its window: what a hotkey field does with the keys pressed in it and with its registration, without
// a window. The Win32 shell turns edit-box messages into KeyDown/KeyUp calls and supplies the system's side (key names,
// the edit box, RegisterHotKey, message boxes) through HotKeyFieldHost.

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "texts/texts.h"

namespace hotkeys {

// A combination's text is kept in the words of the Chinese interface ("无", "Ctrl + 鼠标侧键1") whatever
// the language, so that the settings file reads the same in both; the field shows it in the current one.
inline std::u16string_view StoredWords(texts::Name name) {
    return texts::Get(texts::Language::Chinese, name);
}
// The stored text as the field shows it in `language`: "无" and a mouse button's name change, key
// names and prefixes are the same in every language.
std::u16string ShownHotKeyText(std::u16string_view stored, texts::Language language = texts::CurrentLanguage());

// The system's hotkey modifier flags.
enum HotKeyModifier : int32_t { kModAlt = 1, kModCtrl = 2, kModShift = 4, kModWin = 8 };
// The form runtime's shift state of key and mouse events.
enum ShiftBit : int16_t { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

inline constexpr int32_t kVkShift = 16, kVkControl = 17, kVkMenu = 18;
inline constexpr int32_t kVkLeftWin = 91, kVkRightWin = 92, kVkApps = 93;
// The mouse's buttons as virtual keys: a hotkey may be the middle one or a side one.
inline constexpr int32_t kVkLeftButton = 1, kVkRightButton = 2, kVkMiddleButton = 4, kVkSideButton1 = 5,
                         kVkSideButton2 = 6;
bool IsMouseButtonKey(int32_t keyCode);

struct HotKeyCombination {
    std::u16string text{StoredWords(texts::Name::HotKeyNone)};  // as stored
    int32_t keyCode = 0;                                        // virtual key of the main key; 0: none
    int32_t modKeyCode = 0;                                     // HotKeyModifier bits
    bool operator==(const HotKeyCombination&) const = default;
};

// The first argument of GetKeyNameText for a key: the scan code in bits 16-23, and the extended-key bit
// (24) for the keys that share their scan code with a key of the numeric keypad, so that the arrow keys
// are not named after the keypad.
int32_t KeyNameRequest(int32_t virtualKey, uint32_t scanCode);

class HotKeyFieldHost {
  public:
    virtual ~HotKeyFieldHost() = default;
    // The system's name of the key; empty when it has none.
    virtual std::u16string KeyName(int32_t virtualKey) = 0;
    // Puts the text into the edit box with the caret after its last character.
    virtual void ShowText(std::u16string_view text) = 0;
    virtual void RaiseKeyDown(int16_t& keyCode, int16_t& shift) = 0;
    virtual void RaiseKeyUp(int16_t& keyCode, int16_t& shift) = 0;
    virtual bool RegisterHotKey(int32_t modifiers, int32_t keyCode) = 0;
    virtual void UnregisterHotKey() = 0;
    virtual void ShowError(std::u16string_view text, std::u16string_view title) = 0;
};

class HotKeyField {
  public:
    explicit HotKeyField(HotKeyFieldHost& host) : host_(host) {}
    HotKeyField(const HotKeyField&) = delete;
    HotKeyField& operator=(const HotKeyField&) = delete;

    // A key-down of the edit box (auto-repeat included). The host may change both arguments in its
    // KeyDown event; the Apps key comes back as 0 and changes nothing.
    void KeyDown(int16_t& keyCode, int16_t& shift);
    void KeyUp(int16_t& keyCode, int16_t& shift);
    // A button of the mouse pressed on the field (a virtual key of the mouse's), with the shift state of
    // that moment: the middle and side buttons become the combination as a key does; the left and right
    // ones are refused with a message and change nothing.
    void MouseButtonDown(int32_t button, int16_t shift);
    // The edit box lost the focus: the key-ups of the keys still held go elsewhere. A capture that
    // holds only modifiers gives back the combination and registration the field had before it.
    void FocusLost();
    // The system took the keys held in the field as a registered hotkey, so its main key never comes:
    // an unfinished capture gives back what the field had before it, as above. The key-up of a main
    // key whose key-down the field never saw tells the same.
    void CaptureInterrupted();

    // Registers or releases the combination; reports failures through the host and returns normally.
    void SetHotKeyEnabled(bool enabled);
    bool hotKeyEnabled() const { return enabled_; }

    // A combination read from the settings store, shown as it is (in the current language).
    void Load(HotKeyCombination combination);
    // Shows the text in the current language: again after a change of language, a capture under way
    // going on.
    void Show();
    // Back to a fresh field, without any system call (the registration ends with its window).
    void Reset();

    const HotKeyCombination& combination() const { return combination_; }
    // As stored; the host is shown ShownHotKeyText of it.
    const std::u16string& text() const { return combination_.text; }
    int32_t keyCode() const { return combination_.keyCode; }
    int32_t modKeyCode() const { return combination_.modKeyCode; }
    bool winKeyDown() const { return winKeyDown_; }

  private:
    // "Win + Ctrl + Alt + Shift + " as far as held, and their HotKeyModifier bits.
    std::u16string Prefixes(int16_t shift, int32_t& mask) const;
    struct BeforeCapture {
        HotKeyCombination combination;
        bool enabled;
    };
    void GiveBackUnfinishedCapture();
    // Records a key going down or up in the field; returns whether it was down before.
    bool MarkHeld(int32_t keyCode, bool down);

    HotKeyFieldHost& host_;
    HotKeyCombination combination_;
    // Set while modifiers alone are held in the field: what it had when their capture began.
    std::optional<BeforeCapture> beforeCapture_;
    std::bitset<256> held_;  // keys whose key-down the field saw and whose key-up it has not
    bool winKeyDown_ = false;
    bool enabled_ = false;
};

}  // namespace hotkeys
