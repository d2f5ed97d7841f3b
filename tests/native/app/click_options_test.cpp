#include "app/click_options.h"

#include <gtest/gtest.h>

#include <map>

#include "hotkeys/hotkey_store.h"
#include "tests/common/printable.h"
#include "texts/texts.h"

namespace {

using app::ClickButton;
using app::ClickOptions;

class MemoryStore : public hotkeys::SettingsStore {
  public:
    std::u16string Read(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) override {
        const auto it = values.find(std::u16string(section) + u"/" + std::u16string(key));
        return it == values.end() ? std::u16string(fallback) : it->second;
    }
    bool Write(std::u16string_view section, std::u16string_view key, std::u16string_view value) override {
        values[std::u16string(section) + u"/" + std::u16string(key)] = value;
        ++writes;
        return true;
    }
    bool Holds(std::u16string_view) const override { return true; }
    std::map<std::u16string, std::u16string> values;
    int writes = 0;
};

TEST(ClickOptionsStore, EachStoredValueReadsOrFallsBackToItsDefault) {
    const struct {
        const char16_t* key;
        const char16_t* value;
        ClickOptions expected;
    } cases[] = {
        {u"Button", u"Right", {.button = ClickButton::Right}},
        {u"Button", u" middle ", {.button = ClickButton::Middle}},
        {u"Button", u"LEFT", {}},
        {u"Button", u"Rightish", {}},
        {u"Button", u"", {}},
        {u"Count", u"100000000", {.count = 100'000'000}},
        {u"Count", u"100000001", {}},
        {u"Count", u"-1", {}},
        {u"Count", u"2.5", {}},
        {u"Count", u" 7 ", {.count = 7}},
        {u"Count", u"", {}},
        {u"Count", u"1e3", {}},
        {u"Seconds", u"86400", {.seconds = 86400}},
        {u"Seconds", u"86401", {}},
        {u"JitterMs", u"1000", {.jitterMs = 1000}},
        {u"JitterMs", u"1001", {}},
        {u"ScatterPx", u"100", {.scatterPx = 100}},
        {u"ScatterPx", u"101", {}},
        {u"HoldMs", u"0", {}},
        {u"HoldMs", u"1000", {.holdMs = 1000}},
        {u"HoldMs", u"abc", {}},
        {u"StartDelayMs", u"60000", {.startDelayMs = 60'000}},
        {u"StartDelayMs", u"60001", {}},
        {u"StartDelayMs", u" 1500 ", {.startDelayMs = 1500}},
        {u"Trigger", u"Hold", {.trigger = app::Trigger::Hold}},
        {u"Trigger", u" hold ", {.trigger = app::Trigger::Hold}},
        {u"Trigger", u"Toggle", {}},
        {u"Trigger", u"Held", {}},
        {u"StopOnMove", u"30", {.stopOnMovePx = 30}},
        {u"StopOnMove", u"10000", {.stopOnMovePx = 10000}},
        {u"StopOnMove", u"10001", {}},
        {u"StopOnMove", u"-30", {}},
        {u"Unknown", u"5", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing_support::Utf8(c.key) + "=" + testing_support::Utf8(c.value));
        MemoryStore store;
        store.values[std::u16string(u"Click/") + c.key] = c.value;
        EXPECT_EQ(app::LoadClickOptions(store), c.expected);
        EXPECT_EQ(store.writes, 0);  // reading never writes a default back
    }
    MemoryStore other;
    other.values[u"RKHotKey/Count"] = u"5";  // only the [Click] section counts
    EXPECT_TRUE(app::LoadClickOptions(other).IsDefault());
}

TEST(ClickOptionsStore, SaveWritesAllKeysAsShownAndReadsBack) {
    MemoryStore store;
    const ClickOptions options{ClickButton::Middle, 500, 60, 20, 5, 30};
    app::SaveClickOptions(store, options);
    EXPECT_EQ(store.values, (std::map<std::u16string, std::u16string>{{u"Click/Button", u"Middle"},
                                                                      {u"Click/Count", u"500"},
                                                                      {u"Click/Seconds", u"60"},
                                                                      {u"Click/JitterMs", u"20"},
                                                                      {u"Click/ScatterPx", u"5"},
                                                                      {u"Click/HoldMs", u"30"}}));
    EXPECT_EQ(app::LoadClickOptions(store), options);

    // The start delay is kept once set, also when set back to none.
    ClickOptions delayed = options;
    delayed.startDelayMs = 1500;
    app::SaveClickOptions(store, delayed);
    EXPECT_EQ(store.values[u"Click/StartDelayMs"], u"1500");
    EXPECT_EQ(app::LoadClickOptions(store), delayed);
    app::SaveClickOptions(store, options);
    EXPECT_EQ(store.values[u"Click/StartDelayMs"], u"0");
    EXPECT_EQ(app::LoadClickOptions(store), options);
}

// The start-or-stop options are written only once they were set, so a user who never sets them keeps
// the file as before; set back to the default, the stored key takes the default.
TEST(ClickOptionsStore, StartAndStopOptionsAreWrittenOnceSet) {
    MemoryStore store;
    app::SaveClickOptions(store, {});
    EXPECT_FALSE(store.values.contains(u"Click/Trigger"));
    EXPECT_FALSE(store.values.contains(u"Click/StopOnMove"));
    const ClickOptions set{.trigger = app::Trigger::Hold, .stopOnMovePx = 30};
    app::SaveClickOptions(store, set);
    EXPECT_EQ(store.values[u"Click/Trigger"], u"Hold");
    EXPECT_EQ(store.values[u"Click/StopOnMove"], u"30");
    EXPECT_EQ(app::LoadClickOptions(store), set);
    app::SaveClickOptions(store, {});
    EXPECT_EQ(store.values[u"Click/Trigger"], u"Toggle");
    EXPECT_EQ(store.values[u"Click/StopOnMove"], u"0");
    EXPECT_TRUE(app::LoadClickOptions(store).IsDefault());
}

TEST(ClickOptionsWindow, FieldChecksNameTheFieldAndItsRange) {
    const auto& count = app::NumberOptions()[0];
    const auto& hold = app::NumberOptions()[4];
    EXPECT_FALSE(app::CheckOptionField(count, u"0"));
    EXPECT_FALSE(app::CheckOptionField(hold, u" 1000"));
    const auto empty = app::CheckOptionField(count, u"");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text, u"请输入点击次数！");
    EXPECT_EQ(empty->title, u"错误");
    for (const char16_t* bad : {u"100000001", u"-1", u"1.5", u"x", u" "}) {
        const auto problem = app::CheckOptionField(count, bad);
        ASSERT_TRUE(problem) << testing_support::Utf8(bad);
        EXPECT_EQ(problem->text, u"点击次数应该设置在0-100000000范围内！");
        EXPECT_EQ(problem->title, u"范围错误");
    }
    EXPECT_EQ(app::CheckOptionField(hold, u"1001")->text, u"按住时间应该设置在0-1000范围内！");
}

TEST(ClickOptionsSummary, SaysWhatDiffersFromTheDefaults) {
    EXPECT_EQ(app::OptionsSummary({}), u"");
    EXPECT_EQ(app::OptionsSummary({.button = ClickButton::Right, .count = 100}), u"右键 · 100 次后停止");
    EXPECT_EQ(app::OptionsSummary({ClickButton::Middle, 0, 60, 20, 5, 30}),
              u"中键 · 60 秒后停止 · 间隔 ±20 毫秒 · 位置 ±5 像素 · 按住 30 毫秒");
    EXPECT_EQ(app::OptionsSummary({.startDelayMs = 1500}), u"延迟 1500 毫秒开始");
    EXPECT_FALSE(ClickOptions{.holdMs = 1}.IsDefault());
    EXPECT_FALSE(ClickOptions{.startDelayMs = 1}.IsDefault());
    EXPECT_TRUE(ClickOptions{.startDelayMs = 1}.ClicksArePlain());
    EXPECT_FALSE((ClickOptions{.count = 1, .startDelayMs = 1}.ClicksArePlain()));
    EXPECT_EQ(app::OptionsSummary({.count = 5, .trigger = app::Trigger::Hold}), u"5 次后停止 · 按住热键时点击");
    // How a run starts or stops leaves its clicks the plain ones.
    EXPECT_TRUE((ClickOptions{.trigger = app::Trigger::Hold, .stopOnMovePx = 5}.ClicksArePlain()));
    EXPECT_EQ(app::OptionsSummary({.stopOnMovePx = 30}), u"移动 30 像素即停止");
    EXPECT_FALSE(ClickOptions{.count = 1}.ClicksArePlain());
}

// The window's messages and the start button's tip read in the interface's language of the moment.
TEST(ClickOptionsTexts, FollowTheInterfacesLanguage) {
    texts::SetLanguage(texts::Language::English);
    const auto empty = app::CheckOptionField(app::NumberOptions()[5], u"");
    const auto range = app::CheckOptionField(app::StopOnMoveOption(), u"10001");
    const std::u16string summary =
        app::OptionsSummary({ClickButton::Middle, 100, 60, 20, 5, 30, 1500, app::Trigger::Hold, 40});
    texts::SetLanguage(texts::Language::Chinese);
    ASSERT_TRUE(empty && range);
    EXPECT_EQ(empty->text, u"Start delay: please enter a number.");
    EXPECT_EQ(empty->title, u"Error");
    EXPECT_EQ(range->text, u"Move distance must be from 0 to 10000.");
    EXPECT_EQ(range->title, u"Out of range");
    EXPECT_EQ(summary,
              u"Middle button · stop after 100 clicks · stop after 60 s · interval ±20 ms · point ±5 px · "
              u"hold 30 ms · start after 1500 ms · click while the hotkey is held · stop on a move of 40 px");
    EXPECT_EQ(app::CheckOptionField(app::StopOnMoveOption(), u"10001")->text, u"移动距离应该设置在0-10000范围内！");
}

TEST(ClickButtonFlags, PressAndReleaseOfEachButton) {
    EXPECT_EQ(app::FlagsFor(ClickButton::Left).down | app::FlagsFor(ClickButton::Left).up, 6u);
    EXPECT_EQ(app::FlagsFor(ClickButton::Right).down, 0x8u);
    EXPECT_EQ(app::FlagsFor(ClickButton::Right).up, 0x10u);
    EXPECT_EQ(app::FlagsFor(ClickButton::Middle).down, 0x20u);
    EXPECT_EQ(app::FlagsFor(ClickButton::Middle).up, 0x40u);
}

}  // namespace
