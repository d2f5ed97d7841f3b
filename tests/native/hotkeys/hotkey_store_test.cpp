#include "hotkeys/hotkey_store.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/number.h"
#include "hotkeys/hotkey_properties.h"

#include "tests/common/printable.h"

namespace {

using hotkeys::HotKeyCombination;
using hotkeys::ParseStoredHotKey;

TEST(HotKeyStore, KeysAreTheFieldNameAndASuffix) {
    const auto keys = hotkeys::KeysFor(u"RKHotKey2");
    EXPECT_EQ(keys.text, u"RKHotKey2Text");
    EXPECT_EQ(keys.keyCode, u"RKHotKey2KeyCode");
    EXPECT_EQ(keys.modKeyCode, u"RKHotKey2ModKeyCode");
}

TEST(HotKeyStore, PathHasExactlyOneBackslash) {
    EXPECT_EQ(hotkeys::JoinIniPath(u"C:\\", u"setting.ini"), u"C:\\setting.ini");
    EXPECT_EQ(hotkeys::JoinIniPath(u"C:\\tools\\vorlim", u"setting.ini"), u"C:\\tools\\vorlim\\setting.ini");
    EXPECT_EQ(hotkeys::JoinIniPath(u"\\\\server\\share", u"a\\b.ini"), u"\\\\server\\share\\a\\b.ini");
}

TEST(HotKeyStore, WellFormedNumbersAreTakenAsStored) {
    const struct {
        const char16_t *key, *mods;
        int32_t keyCode, modKeyCode;
    } cases[] = {
        {u"116", u"2", 116, 2},
        {u"0", u"0", 0, 0},
        {u" 65 ", u"\t7", 65, 7},
        {u"116.5", u"2.5", 116, 2},  // halves to even
        {u"117.5", u"0.6", 118, 1},
        {u"-5", u"-1", -5, -1},
        {u"2147483647", u"-2147483648", 2147483647, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        const auto got = ParseStoredHotKey(u"Ctrl + F5", c.key, c.mods);
        EXPECT_EQ(got, (HotKeyCombination{u"Ctrl + F5", c.keyCode, c.modKeyCode}))
            << testing_support::Utf8(c.key) << " " << testing_support::Utf8(c.mods);
    }
}

TEST(HotKeyStore, UnreadableNumbersLoadAFieldThatWasNeverSet) {
    const struct {
        const char16_t *key, *mods;
    } cases[] = {
        {u"", u"2"},
        {u"116", u""},
        {u"abc", u"2"},
        {u"116", u"x"},
        {u"1e2", u"0"},
        {u"0x74", u"2"},
        {u"&H74", u"2"},
        {u"2147483648", u"0"},
        {u"116", u"-2147483649"},
        {u"99999999999999999999", u"0"},
        {u"1,000", u"0"},
        {u"11 6", u"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseStoredHotKey(u"Ctrl + F5", c.key, c.mods), HotKeyCombination{})
            << testing_support::Utf8(c.key) << " " << testing_support::Utf8(c.mods);
}

TEST(HotKeyStore, TextIsShownAsStoredEvenWhenItDoesNotMatch) {
    EXPECT_EQ(ParseStoredHotKey(u"", u"116", u"2"), (HotKeyCombination{u"", 116, 2}));
    EXPECT_EQ(ParseStoredHotKey(u"Alt + Q", u"116", u"2"), (HotKeyCombination{u"Alt + Q", 116, 2}));
}

TEST(HotKeyStore, NumbersAreWrittenInPlainDecimal) {
    EXPECT_EQ(hotkeys::StoredNumber(116), "116");
    EXPECT_EQ(hotkeys::StoredNumber(0), "0");
    EXPECT_EQ(hotkeys::StoredNumber(-7), "-7");
    EXPECT_EQ(hotkeys::StoredNumber(-2147483647 - 1), "-2147483648");
}

// A store that keeps its values in memory and logs every call in order.
class MemoryStore : public hotkeys::SettingsStore {
  public:
    std::u16string Read(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) override {
        log.push_back(u"read " + std::u16string(key) + u" " + std::u16string(fallback));
        const auto it = values.find(std::u16string(section) + u"/" + std::u16string(key));
        return it == values.end() ? std::u16string(fallback) : it->second;
    }
    bool Write(std::u16string_view section, std::u16string_view key, std::u16string_view value) override {
        log.push_back(u"write " + std::u16string(key) + u"=" + std::u16string(value));
        values[std::u16string(section) + u"/" + std::u16string(key)] = value;
        return true;
    }
    bool Holds(std::u16string_view text) const override { return text.find(u'\u0E44') == std::u16string_view::npos; }
    std::map<std::u16string, std::u16string> values;
    std::vector<std::u16string> log;
};

TEST(HotKeyStore, LoadReadsTheThreeKeysInOrderWithTheirDefaults) {
    MemoryStore store;
    EXPECT_EQ(hotkeys::LoadHotKey(store, u"RKHotKey1"), HotKeyCombination{});
    EXPECT_EQ(store.log, (std::vector<std::u16string>{u"read RKHotKey1Text 无", u"read RKHotKey1KeyCode 0",
                                                      u"read RKHotKey1ModKeyCode 0"}));
    store.values = {{u"RKHotKey/RKHotKey2Text", u"Ctrl + F5"},
                    {u"RKHotKey/RKHotKey2KeyCode", u"116"},
                    {u"RKHotKey/RKHotKey2ModKeyCode", u"2"}};
    EXPECT_EQ(hotkeys::LoadHotKey(store, u"RKHotKey2"), (HotKeyCombination{u"Ctrl + F5", 116, 2}));
    EXPECT_EQ(hotkeys::LoadHotKey(store, u"RKHotKey1"), HotKeyCombination{}) << "keys of another field";
}

TEST(HotKeyStore, SaveWritesTheThreeKeysInOrderAndLoadsBack) {
    const struct {
        const char* label;
        HotKeyCombination field, stored;
    } cases[] = {
        {"combination", {u"Ctrl + Alt + F9", 120, 3}, {u"Ctrl + Alt + F9", 120, 3}},
        {"none", {}, {u"无", 0, 0}},
        {"prefixes only", {u"Ctrl + ", 0, 2}, {u"Ctrl + ", 0, 2}},
        {"text the store cannot keep", {u"Ctrl + \u0E44", 65, 2}, {u"无", 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MemoryStore store;
        hotkeys::SaveHotKey(store, u"RKHotKey3", c.field);
        EXPECT_EQ(store.log, (std::vector<std::u16string>{
                                 u"write RKHotKey3Text=" + c.stored.text,
                                 u"write RKHotKey3KeyCode=" + base::ToDecimal16(c.stored.keyCode),
                                 u"write RKHotKey3ModKeyCode=" + base::ToDecimal16(c.stored.modKeyCode)}));
        EXPECT_EQ(store.values.count(u"RKHotKey/RKHotKey3Text"), 1u);
        EXPECT_EQ(hotkeys::LoadHotKey(store, u"RKHotKey3"), c.stored);
    }
}

TEST(HotKeyStore, OnAtStartIsOnOnlyForAStoredOne) {
    const struct {
        const char16_t* stored;  // nullptr: no such key
        bool on;
    } cases[] = {{nullptr, false}, {u"1", true},  {u" 1\t", true}, {u"0", false},
                 {u"", false},     {u"2", false}, {u"yes", false}, {u"11", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? testing_support::Utf8(c.stored) : "missing");
        MemoryStore store;
        if (c.stored) store.values[u"RKHotKey/OnAtStart"] = c.stored;
        EXPECT_EQ(hotkeys::LoadOnAtStart(store), c.on);
    }
    MemoryStore store;
    hotkeys::SaveOnAtStart(store, true);
    EXPECT_TRUE(hotkeys::LoadOnAtStart(store));
    hotkeys::SaveOnAtStart(store, false);
    EXPECT_EQ(store.values[u"RKHotKey/OnAtStart"], u"0");
    EXPECT_FALSE(hotkeys::LoadOnAtStart(store));
}

TEST(HotKeyStore, TheLanguageIsEnglishOnlyWhenStoredSo) {
    using texts::Language;
    const struct {
        const char16_t* stored;  // nullptr: no such key
        Language language;
    } cases[] = {{nullptr, Language::Chinese}, {u"en", Language::English}, {u" EN\t", Language::English},
                 {u"zh", Language::Chinese},   {u"", Language::Chinese},   {u"english", Language::Chinese},
                 {u"fr", Language::Chinese}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? testing_support::Utf8(c.stored) : "missing");
        MemoryStore store;
        if (c.stored) store.values[u"Interface/Language"] = c.stored;
        EXPECT_EQ(hotkeys::LoadLanguage(store), c.language);
    }
    MemoryStore store;
    hotkeys::SaveLanguage(store, Language::English);
    EXPECT_EQ(store.values[u"Interface/Language"], u"en");
    hotkeys::SaveLanguage(store, Language::Chinese);
    EXPECT_EQ(store.values[u"Interface/Language"], u"zh");
}

//--- Properties kept with the host window

TEST(HotKeyFieldProperties, MissingKeysGiveTheDefaultsAndDefaultsAreNotStored) {
    const base::FontDesc host{u"宋体", 9, 400, 134};
    const auto p = hotkeys::ReadFieldProperties(rt::PropertyBag{});
    EXPECT_EQ(p.backColor, 0x80000005u);
    EXPECT_EQ(p.foreColor, 0x80000008u);
    EXPECT_TRUE(p.enabled);
    EXPECT_FALSE(p.font.has_value());
    EXPECT_EQ(p.borderStyle, 1);
    EXPECT_EQ(p.appearance, 1);
    EXPECT_EQ(p.toolTipText, u"");
    EXPECT_EQ(p.iniFileName, u"set.ini");
    EXPECT_EQ(p.settingLocation, 0);
    EXPECT_EQ(p.regKeyName, u"RKHotKey");
    rt::PropertyBag bag;
    hotkeys::WriteFieldProperties(p, host, bag);
    EXPECT_TRUE(bag.empty());
    auto same = p;
    same.font = host;  // the host's font, set explicitly
    hotkeys::WriteFieldProperties(same, host, bag);
    EXPECT_TRUE(bag.empty());
}

TEST(HotKeyFieldProperties, ChangedValuesAreStoredAndReadBackWhateverTheCaseOfTheKey) {
    hotkeys::HotKeyFieldProperties p;
    p.backColor = 0x00FF0000;
    p.foreColor = 0;
    p.enabled = false;
    p.font = base::FontDesc{u"Tahoma", 8.25, 700, 0};
    p.borderStyle = 0;
    p.appearance = 0;
    p.toolTipText = u"提示";
    p.iniFileName = u"setting.ini";
    p.settingLocation = 1;
    p.regKeyName = u"Other";
    rt::PropertyBag bag;
    hotkeys::WriteFieldProperties(p, base::FontDesc{u"宋体", 9, 400, 134}, bag);
    EXPECT_EQ(bag.size(), 10u);
    const auto back = hotkeys::ReadFieldProperties(bag);
    EXPECT_EQ(back.backColor, p.backColor);
    EXPECT_EQ(back.foreColor, p.foreColor);
    EXPECT_EQ(back.enabled, p.enabled);
    EXPECT_EQ(back.font, p.font);
    EXPECT_EQ(back.borderStyle, 0);
    EXPECT_EQ(back.appearance, 0);
    EXPECT_EQ(back.toolTipText, p.toolTipText);
    EXPECT_EQ(back.iniFileName, p.iniFileName);
    EXPECT_EQ(back.settingLocation, 1);
    EXPECT_EQ(back.regKeyName, p.regKeyName);

    const rt::PropertyBag odd{{u"inifilename", std::u16string(u"x.ini")},
                              {u"BORDERSTYLE", int32_t{70000}},
                              {u"Appearance", std::u16string(u"0")}};
    const auto read = hotkeys::ReadFieldProperties(odd);
    EXPECT_EQ(read.iniFileName, u"x.ini");
    EXPECT_EQ(read.borderStyle, 1) << "outside 16 bits";
    EXPECT_EQ(read.appearance, 1) << "stored with another type";
}

}  // namespace
