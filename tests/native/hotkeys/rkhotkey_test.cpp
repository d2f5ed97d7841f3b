#include "hotkeys/rkhotkey.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/common/printable.h"
#include "texts/texts.h"

namespace {

using hotkeys::HotKeyCombination;
using hotkeys::HotKeyField;

constexpr int16_t kShift = 1, kCtrl = 2, kAlt = 4;
constexpr int16_t kA = 65, kF5 = 116, kShiftKey = 16, kCtrlKey = 17, kAltKey = 18, kLWin = 91, kRWin = 92, kApps = 93;

// Records what the field asks of the system, in order.
class FakeHost : public hotkeys::HotKeyFieldHost {
  public:
    std::u16string KeyName(int32_t vk) override {
        if (vk == kF5) return u"F5";
        if (vk >= 'A' && vk <= 'Z') return std::u16string(1, static_cast<char16_t>(vk));
        if (vk == kRWin) return u"Right Windows";
        return u"";  // a key without a name
    }
    void ShowText(std::u16string_view text) override {
        shown = text;
        log.push_back(u"show " + shown);
    }
    void RaiseKeyDown(int16_t& k, int16_t& s) override {
        log.push_back(u"KeyDown");
        if (onKeyDown) onKeyDown(k, s);
    }
    void RaiseKeyUp(int16_t&, int16_t&) override { log.push_back(u"KeyUp"); }
    bool RegisterHotKey(int32_t mods, int32_t key) override {
        registers.push_back({mods, key});
        log.push_back(u"register");
        return acceptRegistration;
    }
    void UnregisterHotKey() override {
        ++unregisters;
        log.push_back(u"unregister");
    }
    void ShowError(std::u16string_view text, std::u16string_view title) override {
        errors.push_back(std::u16string(title) + u": " + std::u16string(text));
        log.push_back(u"error");
    }

    std::u16string shown;
    std::vector<std::u16string> log, errors;
    std::vector<std::pair<int32_t, int32_t>> registers;
    int unregisters = 0;
    bool acceptRegistration = true;
    std::function<void(int16_t&, int16_t&)> onKeyDown;
};

class Capture : public testing::Test {
  protected:
    void Down(int16_t key, int16_t shift) { field.KeyDown(key, shift); }
    void Up(int16_t key, int16_t shift) { field.KeyUp(key, shift); }
    void Expect(const std::u16string& text, int32_t key, int32_t mods) {
        EXPECT_EQ(field.text(), text);
        EXPECT_EQ(host.shown, text);
        EXPECT_EQ(field.keyCode(), key);
        EXPECT_EQ(field.modKeyCode(), mods);
    }
    FakeHost host;
    HotKeyField field{host};
};

TEST_F(Capture, CtrlAStaysAfterBothKeysAreReleased) {
    Down(kCtrlKey, kCtrl);
    Expect(u"Ctrl + ", 0, 0 + 2);
    Down(kA, kCtrl);
    Expect(u"Ctrl + A", kA, 2);
    Up(kA, kCtrl);
    Up(kCtrlKey, 0);
    Expect(u"Ctrl + A", kA, 2);
}

TEST_F(Capture, ModifierAloneShowsItsPrefixThenResets) {
    Down(kCtrlKey, kCtrl);
    Down(kCtrlKey, kCtrl);  // auto-repeat
    Expect(u"Ctrl + ", 0, 2);
    Up(kCtrlKey, 0);
    Expect(u"无", 0, 0);
}

TEST_F(Capture, ModifierAfterAMainKeyDropsTheKeyAndAnyReleaseResets) {
    Down(kCtrlKey, kCtrl);
    Down(kA, kCtrl);
    Up(kA, kCtrl);
    Down(kShiftKey, kCtrl | kShift);
    Expect(u"Ctrl + Shift + ", 0, 6);
    Up(kShiftKey, kCtrl);
    Expect(u"无", 0, 0);
}

TEST_F(Capture, PrefixesComeInFixedOrderWhateverThePressingOrder) {
    Down(kShiftKey, kShift);
    Down(kAltKey, kShift | kAlt);
    Down(kCtrlKey, kShift | kAlt | kCtrl);
    Down(kF5, kShift | kAlt | kCtrl);
    Expect(u"Ctrl + Alt + Shift + F5", kF5, 7);
}

TEST_F(Capture, LeftWinIsAModifierRightWinIsAKey) {
    Down(kLWin, 0);
    Expect(u"Win + ", 0, 8);
    Down(kA, kAlt);
    Expect(u"Win + Alt + A", kA, 9);
    EXPECT_TRUE(field.winKeyDown());
    Up(kA, kAlt);
    Up(kLWin, kAlt);
    EXPECT_FALSE(field.winKeyDown());
    Down(kF5, 0);
    Expect(u"F5", kF5, 0);

    Down(kRWin, 0);
    Expect(u"Right Windows", kRWin, 0);
}

TEST_F(Capture, AppsKeyDoesNothingOnTheWayDownOrUp) {
    Down(kCtrlKey, kCtrl);
    host.log.clear();
    int16_t key = kApps, shift = kCtrl;
    field.KeyDown(key, shift);
    EXPECT_EQ(key, 0);
    key = kApps;
    field.KeyUp(key, shift);
    EXPECT_TRUE(host.log.empty());
    Expect(u"Ctrl + ", 0, 2);
}

TEST_F(Capture, EditingKeysAndLettersAreMainKeys) {
    for (int16_t key : {int16_t{8}, int16_t{46}, int16_t{27}, int16_t{13}, kA}) {
        Down(key, 0);
        EXPECT_EQ(field.keyCode(), key);
        EXPECT_EQ(field.modKeyCode(), 0);
        Up(key, 0);
        EXPECT_EQ(field.keyCode(), key) << "no key clears the field";
    }
}

TEST_F(Capture, KeyWithoutANameStillHoldsAUsableCombination) {
    Down(kCtrlKey, kCtrl);
    Down(255, kCtrl);
    Expect(u"Ctrl + ", 255, 2);
    Up(255, kCtrl);
    Expect(u"Ctrl + ", 255, 2);
}

TEST_F(Capture, KeyDownEventComesFirstAndMayChangeTheKey) {
    host.onKeyDown = [this](int16_t& k, int16_t& s) {
        EXPECT_EQ(field.text(), u"无") << "raised before any state changes";
        k = kF5;
        s = kAlt;
    };
    Down(kA, 0);
    Expect(u"Alt + F5", kF5, 1);
    EXPECT_EQ(host.log.front(), u"KeyDown");
}

TEST_F(Capture, KeyUpEventComesLastAfterTheReset) {
    Down(kCtrlKey, kCtrl);
    host.log.clear();
    Up(kCtrlKey, 0);
    EXPECT_EQ(host.log, (std::vector<std::u16string>{u"show 无", u"KeyUp"}));
}

TEST_F(Capture, LosingTheFocusForgetsTheWinKey) {
    Down(kLWin, 0);
    Down(kCtrlKey, kCtrl);
    field.FocusLost();
    EXPECT_FALSE(field.winKeyDown());
    Down(kA, 0);  // the Win key was released elsewhere
    Expect(u"A", kA, 0);
    field.FocusLost();
    Expect(u"A", kA, 0);
}

//--- Registration

class Registration : public Capture {
  protected:
    void CaptureCtrlF5() {
        Down(kCtrlKey, kCtrl);
        Down(kF5, kCtrl);
        Up(kF5, kCtrl);
        Up(kCtrlKey, 0);
        host.log.clear();
    }
};

TEST_F(Registration, RegistersTheCodesUnchanged) {
    CaptureCtrlF5();
    field.SetHotKeyEnabled(true);
    EXPECT_TRUE(field.hotKeyEnabled());
    EXPECT_EQ(host.registers, (std::vector<std::pair<int32_t, int32_t>>{{2, kF5}}));
    field.SetHotKeyEnabled(false);
    EXPECT_FALSE(field.hotKeyEnabled());
    EXPECT_EQ(host.unregisters, 1);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(Registration, SettingTheCurrentValueMakesNoCall) {
    field.SetHotKeyEnabled(false);
    CaptureCtrlF5();
    field.SetHotKeyEnabled(true);
    field.SetHotKeyEnabled(true);
    EXPECT_EQ(host.log, std::vector<std::u16string>{u"register"});
}

TEST_F(Registration, NoMainKeyShowsAMessageAndChangesNothing) {
    Down(kCtrlKey, kCtrl);  // prefixes only, KeyCode 0
    field.SetHotKeyEnabled(true);
    EXPECT_FALSE(field.hotKeyEnabled());
    EXPECT_EQ(host.errors, std::vector<std::u16string>{u"错误: 未设置热键"});
    EXPECT_TRUE(host.registers.empty());
    Expect(u"Ctrl + ", 0, 2);
}

TEST_F(Registration, RefusedRegistrationShowsTheConflictThenClears) {
    CaptureCtrlF5();
    host.acceptRegistration = false;
    field.SetHotKeyEnabled(true);
    EXPECT_FALSE(field.hotKeyEnabled());
    EXPECT_EQ(host.errors, std::vector<std::u16string>{u"错误: 热键冲突，请换一个热键。"});
    EXPECT_EQ(host.log, (std::vector<std::u16string>{u"register", u"error", u"show 无"}));
    Expect(u"无", 0, 0);
}

TEST_F(Registration, ANewCombinationReleasesTheRegistrationSilently) {
    CaptureCtrlF5();
    field.SetHotKeyEnabled(true);
    host.log.clear();
    Down(kA, 0);
    EXPECT_FALSE(field.hotKeyEnabled());
    EXPECT_EQ(host.log, (std::vector<std::u16string>{u"KeyDown", u"unregister", u"show A"}));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(Registration, LoadShowsTheStoredCombinationWithoutRegistering) {
    field.Load(HotKeyCombination{u"edited", kF5, 2});
    Expect(u"edited", kF5, 2);
    EXPECT_TRUE(host.registers.empty());
    field.SetHotKeyEnabled(true);
    EXPECT_EQ(host.registers, (std::vector<std::pair<int32_t, int32_t>>{{2, kF5}})) << "the numbers count";
}

// A capture that ends without a main key because the key went elsewhere (the focus moved, or the
// system took the combination as a registered hotkey) gives back what the field held before it.
TEST_F(Registration, CaptureCutShortGivesBackThePreviousCombinationAndRegistration) {
    const struct {
        const char* label;
        std::function<void(HotKeyField&)> cut;
    } ways[] = {
        {"focus lost", [](HotKeyField& f) { f.FocusLost(); }},
        {"our hotkey taken", [](HotKeyField& f) { f.CaptureInterrupted(); }},
        {"main key comes up only",
         [](HotKeyField& f) {
             int16_t k = kA, s = kCtrl;
             f.KeyUp(k, s);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.label);
        host.registers.clear();
        const struct {
            const char* label;
            std::vector<std::pair<int16_t, int16_t>> downs;  // key, shift state
        } captures[] = {
            {"Ctrl", {{kCtrlKey, kCtrl}}},
            {"Alt, auto-repeat", {{kAltKey, kAlt}, {kAltKey, kAlt}}},
            {"Shift then Ctrl", {{kShiftKey, kShift}, {kCtrlKey, kShift | kCtrl}}},
            {"left Win", {{kLWin, 0}}},
        };
        for (const auto& capture : captures) {
            SCOPED_TRACE(capture.label);
            HotKeyField f{host};
            int16_t k = kCtrlKey, s = kCtrl;
            f.KeyDown(k, s);
            k = kF5;
            f.KeyDown(k, s);
            f.SetHotKeyEnabled(true);
            ASSERT_TRUE(f.hotKeyEnabled());
            host.registers.clear();
            for (auto [key, shift] : capture.downs)
                f.KeyDown(key, shift);
            EXPECT_FALSE(f.hotKeyEnabled()) << "released while capturing";
            way.cut(f);
            EXPECT_EQ(f.combination(), (HotKeyCombination{u"Ctrl + F5", kF5, 2}));
            EXPECT_EQ(host.shown, u"Ctrl + F5");
            EXPECT_TRUE(f.hotKeyEnabled());
            EXPECT_EQ(host.registers, (std::vector<std::pair<int32_t, int32_t>>{{2, kF5}}));
            // The key-ups that still come change nothing.
            k = kF5, s = kCtrl;
            f.KeyUp(k, s);
            k = kCtrlKey, s = 0;
            f.KeyUp(k, s);
            EXPECT_EQ(f.combination(), (HotKeyCombination{u"Ctrl + F5", kF5, 2}));
            EXPECT_TRUE(host.errors.empty());
        }
    }
}

TEST_F(Registration, CaptureCutShortOfAFieldThatWasOffStaysOff) {
    CaptureCtrlF5();
    Down(kAltKey, kAlt);
    field.CaptureInterrupted();
    Expect(u"Ctrl + F5", kF5, 2);
    EXPECT_FALSE(field.hotKeyEnabled());
    EXPECT_TRUE(host.registers.empty());
}

TEST_F(Registration, PreviousRegistrationTakenMeanwhileIsGivenUpSilently) {
    CaptureCtrlF5();
    field.SetHotKeyEnabled(true);
    Down(kCtrlKey, kCtrl);
    host.acceptRegistration = false;
    field.FocusLost();
    Expect(u"Ctrl + F5", kF5, 2);
    EXPECT_FALSE(field.hotKeyEnabled());
    EXPECT_TRUE(host.errors.empty()) << "no message box while the focus moves";
}

TEST_F(Registration, OnlyAnUnfinishedCaptureIsGivenBack) {
    CaptureCtrlF5();
    field.SetHotKeyEnabled(true);
    // A deliberate modifier press and release in the field clears it, for good.
    Down(kCtrlKey, kCtrl);
    Up(kCtrlKey, 0);
    field.FocusLost();
    field.CaptureInterrupted();
    Expect(u"无", 0, 0);
    EXPECT_FALSE(field.hotKeyEnabled());
    // A capture that got its main key is finished, even while its modifiers are still held.
    Down(kAltKey, kAlt);
    Down(kA, kAlt);
    field.FocusLost();
    Expect(u"Alt + A", kA, 1);
    // A modifier pressed after that starts a new capture, which gives back Alt + A.
    Down(kShiftKey, kAlt | kShift);
    field.CaptureInterrupted();
    Expect(u"Alt + A", kA, 1);
    EXPECT_EQ(host.registers.size(), 1u) << "only the first registration";
}

//--- The language shown

// The texts looked up in English while it lives; Chinese again after.
class InEnglish {
  public:
    InEnglish() { texts::SetLanguage(texts::Language::English); }
    ~InEnglish() { texts::SetLanguage(texts::Language::Chinese); }
};

TEST(ShownHotKeyText, OnlyTheStoredWordsChangeWithTheLanguage) {
    const struct {
        const char16_t *stored, *english;
    } cases[] = {
        {u"无", u"None"},
        {u"鼠标中键", u"Mouse3"},
        {u"Ctrl + 鼠标侧键1", u"Ctrl + Mouse4"},
        {u"Win + Alt + Shift + 鼠标侧键2", u"Win + Alt + Shift + Mouse5"},
        {u"Ctrl + A", u"Ctrl + A"},
        {u"Ctrl + ", u"Ctrl + "},
        {u"", u""},
        {u"Ctrl + 无", u"Ctrl + 无"},  // a text edited in the file, shown as it is
        {u"无无", u"无无"},
        {u"X鼠标侧键1", u"X鼠标侧键1"},  // not a name after the prefixes
        {u"鼠标侧键1 + A", u"鼠标侧键1 + A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hotkeys::ShownHotKeyText(c.stored, texts::Language::English), c.english)
            << testing_support::Utf8(c.stored);
        EXPECT_EQ(hotkeys::ShownHotKeyText(c.stored, texts::Language::Chinese), c.stored)
            << testing_support::Utf8(c.stored);
    }
}

TEST_F(Capture, InEnglishTheFieldShowsEnglishWordsAndKeepsTheStoredOnes) {
    const InEnglish english;
    field.MouseButtonDown(hotkeys::kVkSideButton1, kCtrl);
    EXPECT_EQ(host.shown, u"Ctrl + Mouse4");
    EXPECT_EQ(field.combination(), (HotKeyCombination{u"Ctrl + 鼠标侧键1", hotkeys::kVkSideButton1, 2}));
    field.MouseButtonDown(hotkeys::kVkRightButton, 0);
    EXPECT_EQ(host.errors, std::vector<std::u16string>{
                               u"Error: The left and right mouse buttons cannot be a hotkey: please choose another."});
    Down(kCtrlKey, kCtrl);
    Up(kCtrlKey, 0);
    EXPECT_EQ(host.shown, u"None");
    EXPECT_EQ(field.text(), u"无");
    field.SetHotKeyEnabled(true);
    EXPECT_EQ(host.errors.back(), u"Error: No hotkey is set.");
    // The language changes while a capture is under way: it goes on.
    Down(kAltKey, kAlt);
    texts::SetLanguage(texts::Language::Chinese);
    field.Show();
    texts::SetLanguage(texts::Language::English);
    Down(kA, kAlt);
    Expect(u"Alt + A", kA, 1);
    Up(kA, kAlt);
    Up(kAltKey, 0);
    field.Load(HotKeyCombination{u"鼠标中键", hotkeys::kVkMiddleButton, 0});
    EXPECT_EQ(host.shown, u"Mouse3");
    texts::SetLanguage(texts::Language::Chinese);
    field.Show();
    EXPECT_EQ(host.shown, u"鼠标中键");
}

TEST(KeyNameRequest, SetsTheExtendedBitForKeysSharingAKeypadScanCode) {
    const struct {
        int32_t vk;
        uint32_t scan;
        int32_t request;
    } cases[] = {
        {65, 0x1E, 0x001E0000},  {116, 0x3F, 0x003F0000}, {13, 0x1C, 0x001C0000},   // A, F5, Enter
        {38, 0x48, 0x01480000},  {37, 0x4B, 0x014B0000},  {45, 0x52, 0x01520000},   // Up, Left, Insert
        {46, 0x53, 0x01530000},  {36, 0x47, 0x01470000},  {33, 0x49, 0x01490000},   // Delete, Home, Page Up
        {92, 0x5C, 0x015C0000},  {111, 0x35, 0x01350000}, {144, 0x45, 0x01450000},  // Right Win, /, Num Lock
        {104, 0x48, 0x00480000}, {65, 0x1FF, 0x00FF0000},                           // keypad 8; scan kept to a byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(hotkeys::KeyNameRequest(c.vk, c.scan), c.request) << c.vk;
}

}  // namespace
