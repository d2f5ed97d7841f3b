#include "hotkeys/hotkey_store.h"

#include "base/number.h"

namespace hotkeys {

StoredHotKeyKeys KeysFor(std::u16string_view fieldName) {
    const std::u16string n(fieldName);
    return {n + u"Text", n + u"KeyCode", n + u"ModKeyCode"};
}

std::u16string JoinIniPath(std::u16string_view folder, std::u16string_view fileName) {
    std::u16string path(folder);
    if (path.empty() || path.back() != u'\\') path += u'\\';
    path += fileName;
    return path;
}

HotKeyCombination ParseStoredHotKey(std::u16string text, std::u16string_view keyCode, std::u16string_view modKeyCode) {
    const auto key = base::ParseWholeNumber(keyCode);
    const auto mods = base::ParseWholeNumber(modKeyCode);
    if (!key || !mods) return HotKeyCombination{};
    return HotKeyCombination{std::move(text), *key, *mods};
}

std::string StoredNumber(int32_t value) {
    return base::ToDecimal(value);
}

}  // namespace hotkeys

namespace hotkeys {

HotKeyCombination LoadHotKey(SettingsStore& store, std::u16string_view fieldName) {
    const StoredHotKeyKeys keys = KeysFor(fieldName);
    std::u16string text = store.Read(kSettingsSection, keys.text, StoredWords(texts::Name::HotKeyNone));
    const std::u16string keyCode = store.Read(kSettingsSection, keys.keyCode, u"0");
    const std::u16string modKeyCode = store.Read(kSettingsSection, keys.modKeyCode, u"0");
    return ParseStoredHotKey(std::move(text), keyCode, modKeyCode);
}

bool LoadOnAtStart(SettingsStore& store) {
    return base::TrimBlanksAndTabs(store.Read(kSettingsSection, kOnAtStartKey, u"0")) == u"1";
}

bool SaveOnAtStart(SettingsStore& store, bool on) {
    return store.Write(kSettingsSection, kOnAtStartKey, on ? u"1" : u"0");
}

texts::Language LoadLanguage(SettingsStore& store) {
    texts::Language language = texts::Language::Chinese;
    texts::ParseLanguage(base::TrimBlanksAndTabs(store.Read(kInterfaceSection, kLanguageKey, u"")), language);
    return language;
}

bool SaveLanguage(SettingsStore& store, texts::Language language) {
    return store.Write(kInterfaceSection, kLanguageKey, language == texts::Language::English ? u"en" : u"zh");
}

bool SaveHotKey(SettingsStore& store, std::u16string_view fieldName, const HotKeyCombination& combination) {
    const HotKeyCombination saved = store.Holds(combination.text) ? combination : HotKeyCombination{};
    const StoredHotKeyKeys keys = KeysFor(fieldName);
    bool kept = store.Write(kSettingsSection, keys.text, saved.text);
    kept &= store.Write(kSettingsSection, keys.keyCode, base::ToDecimal16(saved.keyCode));
    kept &= store.Write(kSettingsSection, keys.modKeyCode, base::ToDecimal16(saved.modKeyCode));
    return kept;
}

}  // namespace hotkeys
