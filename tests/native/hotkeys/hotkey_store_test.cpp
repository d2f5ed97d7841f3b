#include "hotkeys/hotkey_store.h"

#include <gtest/gtest.h>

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

}  // namespace
