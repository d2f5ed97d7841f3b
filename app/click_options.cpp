#include "app/click_options.h"

#include <cmath>

#include "base/number.h"
#include "hotkeys/hotkey_store.h"

namespace app {

namespace {

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

constexpr ClickButton kButtons[] = {ClickButton::Left, ClickButton::Right, ClickButton::Middle};

constexpr char16_t kTriggerKey[] = u"Trigger";
constexpr char16_t kHoldSummary[] = u"按住热键时点击";
constexpr char16_t kStopOnMoveSummary[] = u" 像素即停止";
constexpr char16_t kStopOnMoveSummaryStart[] = u"移动 ";

}  // namespace

const std::array<NumberOptionInfo, kNumberOptionCount>& NumberOptions() {
    static const std::array<NumberOptionInfo, kNumberOptionCount> kOptions = {{
        {NumberOption::Count, u"Count", u"点击次数", 0, 100'000'000, &ClickOptions::count},
        {NumberOption::Seconds, u"Seconds", u"点击时间", 0, 86'400, &ClickOptions::seconds},
        {NumberOption::Jitter, u"JitterMs", u"间隔随机", 0, 1000, &ClickOptions::jitterMs},
        {NumberOption::Scatter, u"ScatterPx", u"位置随机", 0, 100, &ClickOptions::scatterPx},
        {NumberOption::Hold, u"HoldMs", u"按住时间", 0, 1000, &ClickOptions::holdMs},
        {NumberOption::StartDelay, u"StartDelayMs", u"开始延迟", 0, 60'000, &ClickOptions::startDelayMs},
    }};
    return kOptions;
}

const NumberOptionInfo& StopOnMoveOption() {
    static const NumberOptionInfo kOption{NumberOption::StopOnMove,   u"StopOnMove", u"移动距离", 0, 10'000,
                                          &ClickOptions::stopOnMovePx};
    return kOption;
}

std::optional<int32_t> ParseOptionNumber(std::u16string_view text, int32_t min, int32_t max) {
    const auto value = base::ParseDecimal(text);
    if (!value || *value != std::floor(*value) || *value < min || *value > max) return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<ClickButton> ParseClickButton(std::u16string_view text) {
    text = base::TrimBlanksAndTabs(text);
    for (const ClickButton button : kButtons)
        if (SameIgnoringCase(text, ClickButtonName(button))) return button;
    return std::nullopt;
}

std::u16string_view ClickButtonName(ClickButton button) {
    switch (button) {
        case ClickButton::Right: return u"Right";
        case ClickButton::Middle: return u"Middle";
        case ClickButton::Left: break;
    }
    return u"Left";
}

std::optional<Trigger> ParseTrigger(std::u16string_view text) {
    text = base::TrimBlanksAndTabs(text);
    for (const Trigger trigger : {Trigger::Toggle, Trigger::Hold})
        if (SameIgnoringCase(text, TriggerName(trigger))) return trigger;
    return std::nullopt;
}

std::u16string_view TriggerName(Trigger trigger) {
    return trigger == Trigger::Hold ? u"Hold" : u"Toggle";
}

bool ClickOptions::ClicksArePlain() const {
    ClickOptions clicks = *this;
    clicks.trigger = Trigger::Toggle;
    clicks.stopOnMovePx = 0;
    clicks.startDelayMs = 0;
    return clicks.IsDefault();
}

ClickOptions LoadClickOptions(hotkeys::SettingsStore& store) {
    ClickOptions options;
    // A value too long to be read whole is damaged, like any other that does not parse.
    const auto read = [&store](std::u16string_view key) { return store.ReadWhole(kClickSection, key).value_or(u""); };
    if (const auto button = ParseClickButton(read(u"Button"))) options.button = *button;
    if (const auto trigger = ParseTrigger(read(kTriggerKey))) options.trigger = *trigger;
    const NumberOptionInfo& move = StopOnMoveOption();
    if (const auto value = ParseOptionNumber(read(move.key), move.min, move.max)) options.stopOnMovePx = *value;
    for (const NumberOptionInfo& info : NumberOptions())
        if (const auto value = ParseOptionNumber(read(info.key), info.min, info.max)) options.*info.field = *value;
    return options;
}

namespace {

// A file that never had a start-or-stop option keeps the keys it had; one that had it gets the default back.
bool WriteUnlessDefault(hotkeys::SettingsStore& store,
                        std::u16string_view key,
                        std::u16string_view value,
                        bool isDefault) {
    if (isDefault && store.Read(kClickSection, key, u"").empty()) return true;
    return store.Write(kClickSection, key, value);
}

}  // namespace

bool SaveClickOptions(hotkeys::SettingsStore& store, const ClickOptions& options) {
    bool kept = store.Write(kClickSection, u"Button", ClickButtonName(options.button));
    for (const NumberOptionInfo& info : NumberOptions()) {
        const std::u16string value = base::ToDecimal16(options.*info.field);
        kept &= info.option == NumberOption::StartDelay
                    ? WriteUnlessDefault(store, info.key, value, options.*info.field == 0)
                    : store.Write(kClickSection, info.key, value);
    }
    kept &= WriteUnlessDefault(store, kTriggerKey, TriggerName(options.trigger), options.trigger == Trigger::Toggle);
    kept &= WriteUnlessDefault(store, StopOnMoveOption().key, base::ToDecimal16(options.stopOnMovePx),
                               options.stopOnMovePx == 0);
    return kept;
}

std::optional<FieldProblem> CheckOptionField(const NumberOptionInfo& info, std::u16string_view text) {
    if (text.empty()) return FieldProblem{u"请输入" + std::u16string(info.label) + u"！", u"错误"};
    if (ParseOptionNumber(text, info.min, info.max)) return std::nullopt;
    return FieldProblem{std::u16string(info.label) + u"应该设置在" + base::ToDecimal16(info.min) + u"-" +
                            base::ToDecimal16(info.max) + u"范围内！",
                        u"范围错误"};
}

std::u16string OptionsSummary(const ClickOptions& options) {
    std::u16string summary;
    const auto add = [&summary](std::u16string part) {
        if (!summary.empty()) summary += u" · ";
        summary += part;
    };
    if (options.button == ClickButton::Right) add(u"右键");
    if (options.button == ClickButton::Middle) add(u"中键");
    if (options.count) add(base::ToDecimal16(options.count) + u" 次后停止");
    if (options.seconds) add(base::ToDecimal16(options.seconds) + u" 秒后停止");
    if (options.jitterMs) add(u"间隔 ±" + base::ToDecimal16(options.jitterMs) + u" 毫秒");
    if (options.scatterPx) add(u"位置 ±" + base::ToDecimal16(options.scatterPx) + u" 像素");
    if (options.holdMs) add(u"按住 " + base::ToDecimal16(options.holdMs) + u" 毫秒");
    if (options.startDelayMs) add(u"延迟 " + base::ToDecimal16(options.startDelayMs) + u" 毫秒开始");
    if (options.trigger == Trigger::Hold) add(kHoldSummary);
    if (options.stopOnMovePx)
        add(kStopOnMoveSummaryStart + base::ToDecimal16(options.stopOnMovePx) + kStopOnMoveSummary);
    return summary;
}

ButtonFlags FlagsFor(ClickButton button) {
    // MOUSEEVENTF_LEFTDOWN/UP, RIGHTDOWN/UP, MIDDLEDOWN/UP
    switch (button) {
        case ClickButton::Right: return {0x0008, 0x0010};
        case ClickButton::Middle: return {0x0020, 0x0040};
        case ClickButton::Left: break;
    }
    return {0x0002, 0x0004};
}

}  // namespace app
