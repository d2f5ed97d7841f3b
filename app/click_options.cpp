#include "app/click_options.h"

#include <cmath>

#include "base/number.h"
#include "hotkeys/hotkey_store.h"
#include "texts/texts.h"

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

}  // namespace

const std::array<NumberOptionInfo, kNumberOptionCount>& NumberOptions() {
    static const std::array<NumberOptionInfo, kNumberOptionCount> kOptions = {{
        {NumberOption::Count, u"Count", texts::Name::OptionsCount, 0, 100'000'000, &ClickOptions::count},
        {NumberOption::Seconds, u"Seconds", texts::Name::OptionsSeconds, 0, 86'400, &ClickOptions::seconds},
        {NumberOption::Jitter, u"JitterMs", texts::Name::OptionsJitter, 0, 1000, &ClickOptions::jitterMs},
        {NumberOption::Scatter, u"ScatterPx", texts::Name::OptionsScatter, 0, 100, &ClickOptions::scatterPx},
        {NumberOption::Hold, u"HoldMs", texts::Name::OptionsHold, 0, 1000, &ClickOptions::holdMs},
        {NumberOption::StartDelay, u"StartDelayMs", texts::Name::OptionsStartDelay, 0, 60'000,
         &ClickOptions::startDelayMs},
    }};
    return kOptions;
}

const NumberOptionInfo& StopOnMoveOption() {
    static const NumberOptionInfo kOption{
        NumberOption::StopOnMove,   u"StopOnMove", texts::Name::OptionsStopOnMoveName, 0, 10'000,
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
    using texts::Name;
    const std::u16string_view label = texts::Get(info.label);
    if (text.empty())
        return FieldProblem{texts::Format(Name::OptionsFieldEmpty, {label}),
                            std::u16string(texts::Get(Name::ErrorTitle))};
    if (ParseOptionNumber(text, info.min, info.max)) return std::nullopt;
    return FieldProblem{
        texts::Format(Name::OptionsFieldRange, {label, base::ToDecimal16(info.min), base::ToDecimal16(info.max)}),
        std::u16string(texts::Get(Name::OptionsFieldRangeTitle))};
}

std::u16string OptionsSummary(const ClickOptions& options) {
    using texts::Name;
    std::u16string summary;
    const auto add = [&summary](std::u16string_view part) {
        if (!summary.empty()) summary += u" · ";
        summary += part;
    };
    const auto addNumber = [&add](Name name, int32_t value) {
        if (value) add(texts::Format(name, {base::ToDecimal16(value)}));
    };
    if (options.button == ClickButton::Right) add(texts::Get(Name::OptionsTipRight));
    if (options.button == ClickButton::Middle) add(texts::Get(Name::OptionsTipMiddle));
    addNumber(Name::OptionsTipCount, options.count);
    addNumber(Name::OptionsTipSeconds, options.seconds);
    addNumber(Name::OptionsTipJitter, options.jitterMs);
    addNumber(Name::OptionsTipScatter, options.scatterPx);
    addNumber(Name::OptionsTipHold, options.holdMs);
    addNumber(Name::OptionsTipStartDelay, options.startDelayMs);
    if (options.trigger == Trigger::Hold) add(texts::Get(Name::OptionsTipHoldTrigger));
    addNumber(Name::OptionsTipStopOnMove, options.stopOnMovePx);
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
