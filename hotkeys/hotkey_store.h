#pragma once
// How a hotkey field's combination is kept between runs: the keys of the [RKHotKey] section, the path
// of the INI file, the reading of stored values, which come from a file anyone can edit, and the
// three reads and writes of a field against whichever store it uses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hotkeys/rkhotkey.h"
#include "texts/texts.h"

namespace hotkeys {

inline constexpr char16_t kSettingsSection[] = u"RKHotKey";

struct StoredHotKeyKeys {
    std::u16string text, keyCode, modKeyCode;
};
// "RKHotKey1" gives RKHotKey1Text, RKHotKey1KeyCode and RKHotKey1ModKeyCode.
StoredHotKeyKeys KeysFor(std::u16string_view fieldName);

// The folder (no trailing "\" except at a drive root) joined with a file name by exactly one "\".
std::u16string JoinIniPath(std::u16string_view folder, std::u16string_view fileName);

// The field's values as read from the store, text already decoded. The numbers are decimal text,
// fractions rounded half to even. When either number is empty, not a number or outside 32 bits the
// field loads as never set: a combination whose codes cannot be read is not registered under a
// text that promises it.
HotKeyCombination ParseStoredHotKey(std::u16string text, std::u16string_view keyCode, std::u16string_view modKeyCode);

// The two numbers as they are written: decimal, no blanks or grouping, a minus sign when negative.
std::string StoredNumber(int32_t value);

// A place that keeps strings by section and key: the INI file or the per-user settings store.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored value; `fallback` when there is none.
    virtual std::u16string Read(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) = 0;
    // The stored value ("" when there is none), or nullopt when it is longer than the store reads: a
    // value cut short could read as another good one. A store that never cuts keeps this one.
    virtual std::optional<std::u16string> ReadWhole(std::u16string_view section, std::u16string_view key) {
        return Read(section, key, u"");
    }
    // False when the value could not be kept.
    virtual bool Write(std::u16string_view section, std::u16string_view key, std::u16string_view value) = 0;
    // Whether the store keeps this text so that it reads back the same.
    virtual bool Holds(std::u16string_view text) const = 0;
};

// "启动时启用热键": the stored hotkeys switched on at start-up. On only for a stored 1 (blanks around it
// allowed); a missing or any other value is the default, off.
inline constexpr char16_t kOnAtStartKey[] = u"OnAtStart";
bool LoadOnAtStart(SettingsStore& store);
// Writes 1 or 0; false when it could not be kept.
bool SaveOnAtStart(SettingsStore& store, bool on);

// The interface's language, "zh" or "en" under [Interface]; a missing or unknown value is Chinese.
inline constexpr char16_t kInterfaceSection[] = u"Interface";
inline constexpr char16_t kLanguageKey[] = u"Language";
texts::Language LoadLanguage(SettingsStore& store);
bool SaveLanguage(SettingsStore& store, texts::Language language);

// Text, key code and modifier code of the field named `fieldName`, read in this order.
HotKeyCombination LoadHotKey(SettingsStore& store, std::u16string_view fieldName);
// The three values written in the same order; false when any could not be kept. A text the store cannot
// keep is saved as a field that was never set ("无", 0, 0), never as a garbled text with working codes.
bool SaveHotKey(SettingsStore& store, std::u16string_view fieldName, const HotKeyCombination& combination);

}  // namespace hotkeys
