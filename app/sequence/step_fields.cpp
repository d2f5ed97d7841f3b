#include "app/sequence/step_fields.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <utility>
#include <variant>

#include "app/sequence/sequence_file.h"
#include "base/number.h"
#include "texts/texts.h"

namespace sequence {

using texts::Language;
using texts::Name;

namespace {

constexpr size_t kMaxStoredPath = 260;

std::u16string Ascii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// The field as ASCII text for the file's readers; nullopt with any other character.
std::optional<std::string> Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x80) return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::optional<int32_t> WholeNumber(std::u16string_view text, int32_t min, int32_t max) {
    text = base::TrimBlanksAndTabs(text);
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    if (value < min || value > max) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> Int32(std::u16string_view text) {
    text = base::TrimBlanksAndTabs(text);
    const bool negative = !text.empty() && text[0] == u'-';
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) text.remove_prefix(1);
    const auto magnitude = WholeNumber(text, 0, INT32_MAX);
    if (magnitude) return negative ? -*magnitude : *magnitude;
    if (negative && text == u"2147483648") return INT32_MIN;
    return std::nullopt;
}

std::u16string Lower(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return lower;
}

// The Chinese or English name of a button, or the file's word, in any case.
std::optional<Button> ButtonOf(std::u16string_view text) {
    text = base::TrimBlanksAndTabs(text);
    const std::u16string lower = Lower(text);
    for (const Button b : {Button::Left, Button::Right, Button::Middle})
        if (lower == Ascii(ButtonWord(b)) || text == ButtonLabel(Language::Chinese, b) ||
            lower == Lower(ButtonLabel(Language::English, b)))
            return b;
    return std::nullopt;
}

FieldProblem Problem(Name text) {
    return {std::u16string(texts::Get(text)), std::u16string(texts::Get(Name::ErrorTitle))};
}

FieldProblem RangeProblem(std::u16string_view label, int32_t min, int32_t max) {
    return {texts::Format(Name::StepRangeProblem, {label, base::ToDecimal16(min), base::ToDecimal16(max)}),
            std::u16string(texts::Get(Name::StepRangeTitle))};
}

bool IsMouseStep(StepKind kind) {
    return kind == StepKind::Click || kind == StepKind::Double || kind == StepKind::Press || kind == StepKind::Release;
}

bool HasPosition(StepKind kind) {
    return kind != StepKind::Key && kind != StepKind::Type;
}

constexpr Name kDirectionLabels[] = {Name::StepDirectionUp, Name::StepDirectionDown, Name::StepDirectionLeft,
                                     Name::StepDirectionRight};  // in the order of ScrollDirection

std::u16string_view DirectionLabel(Language language, ScrollDirection direction) {
    return texts::Get(language, kDirectionLabels[static_cast<int>(direction)]);
}

// A field filled in either language reads alike.
std::optional<ScrollDirection> DirectionOf(std::u16string_view text) {
    const std::u16string lower = Lower(base::TrimBlanksAndTabs(text));
    for (int d = 0; d < 4; ++d) {
        const auto direction = static_cast<ScrollDirection>(d);
        if (lower == Ascii(DirectionWord(direction))) return direction;
        for (const Language language : {Language::Chinese, Language::English})
            if (lower == Lower(texts::Get(language, kDirectionLabels[d]))) return direction;
    }
    return std::nullopt;
}

std::u16string TimeText(int32_t low, int32_t high) {
    return base::ToDecimal16(low) + (high > low ? u"~" + base::ToDecimal16(high) : u"");
}

// A whole number or a range "A~B" (blanks allowed around the '~'); an empty field is 0.
std::optional<std::pair<int32_t, int32_t>> TimeRange(std::u16string_view text, int32_t max) {
    text = base::TrimBlanksAndTabs(text);
    if (text.empty()) return std::pair<int32_t, int32_t>{0, 0};
    const size_t tilde = text.find(u'~');
    const auto low = WholeNumber(text.substr(0, tilde), 0, max);
    const auto high = tilde == std::u16string_view::npos ? low : WholeNumber(text.substr(tilde + 1), 0, max);
    if (!low || !high || *high < *low) return std::nullopt;
    return std::pair<int32_t, int32_t>{*low, *high > *low ? *high : 0};
}

std::optional<Color> ColorOf(std::u16string_view text) {
    text = base::TrimBlanksAndTabs(text);
    if (text.size() != 7 || text[0] != u'#') return std::nullopt;
    uint8_t channel[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (const char16_t c : text.substr(1 + 2 * i, 2)) {
            const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                              : c >= u'a' && c <= u'f' ? c - u'a' + 10
                              : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                       : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        channel[i] = static_cast<uint8_t>(value);
    }
    return Color{channel[0], channel[1], channel[2]};
}

// The length of a leading "不是" or "not" (in any case), or 0.
size_t NotPrefixLength(std::u16string_view text) {
    for (const Language language : {Language::Chinese, Language::English}) {
        const std::u16string_view prefix = texts::Get(language, Name::StepNotPrefix);
        if (!prefix.empty() && Lower(text.substr(0, prefix.size())) == Lower(prefix)) return prefix.size();
    }
    return 0;
}

// "不是 #RRGGBB" or "not #RRGGBB": the colour and whether it is the "not" form.
std::optional<std::pair<Color, bool>> ConditionOf(std::u16string_view text) {
    text = base::TrimBlanksAndTabs(text);
    const size_t prefix = NotPrefixLength(text);
    const bool isNot = prefix > 0;
    text.remove_prefix(prefix);
    const auto color = ColorOf(text);
    if (!color) return std::nullopt;
    return std::pair<Color, bool>{*color, isNot};
}

bool HasHold(StepKind kind) {
    return kind == StepKind::Click || kind == StepKind::Double || kind == StepKind::Key;
}

}  // namespace

texts::Name StepLabelName(StepKind kind) {
    switch (kind) {
        case StepKind::Double: return Name::StepDouble;
        case StepKind::Press: return Name::StepPress;
        case StepKind::Release: return Name::StepRelease;
        case StepKind::Key: return Name::StepKey;
        case StepKind::Move: return Name::StepMove;
        case StepKind::Scroll: return Name::StepScroll;
        case StepKind::Type: return Name::StepType;
        case StepKind::Until: return Name::StepUntil;
        case StepKind::Click: break;
    }
    return Name::StepClick;
}

std::u16string_view StepLabel(StepKind kind) {
    return texts::Get(StepLabelName(kind));
}

FieldCaptions CaptionsOf(StepKind kind) {
    const auto get = [](Name name) { return texts::Get(name); };
    const std::u16string_view key = get(Name::StepFieldKey), hold = get(Name::StepFieldHold),
                              ms = get(Name::StepFieldMs), wait = get(Name::StepFieldWait);
    switch (kind) {
        case StepKind::Key: return {key, hold, ms, wait, ms};
        case StepKind::Press:
        case StepKind::Release: return {key, u"", u"", wait, ms};
        case StepKind::Move: return {u"", u"", u"", wait, ms};
        case StepKind::Scroll:
            return {get(Name::StepFieldDirection), get(Name::StepFieldNotches), get(Name::StepFieldNotchUnit), wait,
                    ms};
        case StepKind::Type: return {get(Name::StepFieldText), get(Name::StepFieldEach), ms, wait, ms};
        case StepKind::Until:
            return {get(Name::StepFieldColor), get(Name::StepFieldTolerance), u"", get(Name::StepFieldTimeout), ms};
        case StepKind::Click:
        case StepKind::Double: break;
    }
    return {key, hold, ms, wait, ms};
}

std::u16string TimedOutText(size_t stepIndex) {
    return texts::Format(Name::StepTimedOut, {base::ToDecimal16(static_cast<int64_t>(stepIndex) + 1)});
}

namespace {
std::u16string ColorFieldText(Language language, std::u16string_view field, Color color) {
    const auto condition = ConditionOf(field);
    const bool isNot = condition ? condition->second : NotPrefixLength(base::TrimBlanksAndTabs(field)) > 0;
    return (isNot ? std::u16string(texts::Get(language, Name::StepNotPrefix)) + u" " : u"") + Ascii(ColorText(color));
}
}  // namespace

std::u16string ColorFieldText(std::u16string_view field, Color color) {
    return ColorFieldText(texts::CurrentLanguage(), field, color);
}

StepFields FieldsOf(const Step& step) {
    return FieldsOf(step, texts::CurrentLanguage());
}

StepFields FieldsOf(const Step& step, Language language) {
    StepFields fields;
    fields.kind = step.kind;
    if (IsMouseStep(step.kind)) fields.input = ButtonLabel(language, step.button);
    if (step.at && HasPosition(step.kind)) {
        fields.x = base::ToDecimal16(step.at->x);
        fields.y = base::ToDecimal16(step.at->y);
    }
    fields.hold = HasHold(step.kind) ? TimeText(step.holdMs, step.holdMaxMs) : u"0";
    fields.wait = TimeText(step.waitMs, step.waitMaxMs);
    switch (step.kind) {
        case StepKind::Key: fields.input = Ascii(ComboText(step.key)); break;
        case StepKind::Scroll:
            fields.input = DirectionLabel(language, step.direction);
            fields.hold = base::ToDecimal16(step.notches);
            break;
        case StepKind::Type:
            fields.input = step.text;
            fields.hold = base::ToDecimal16(step.eachMs);
            break;
        case StepKind::Until:
            fields.input = ColorFieldText(language, step.until.isNot ? u"not" : u"", step.until.color);
            fields.hold = base::ToDecimal16(step.until.tolerance);
            fields.wait = base::ToDecimal16(step.until.timeoutMs);
            fields.elseNext = step.until.elseNext;
            break;
        default: break;
    }
    return fields;
}

std::variant<Step, FieldProblem> StepOf(const StepFields& fields) {
    Step step;
    step.kind = fields.kind;
    if (IsMouseStep(fields.kind)) {
        const auto button = ButtonOf(fields.input);
        if (!button) return Problem(Name::StepEnterButton);
        step.button = *button;
    }
    if (fields.kind == StepKind::Key) {
        const auto narrow = Narrow(fields.input);
        const auto combo =
            narrow && !base::TrimBlanksAndTabs(fields.input).empty() ? ParseCombo(*narrow) : std::nullopt;
        if (!combo) return Problem(Name::StepEnterKey);
        step.key = *combo;
    }
    if (HasPosition(fields.kind)) {
        const bool none = base::TrimBlanksAndTabs(fields.x).empty() && base::TrimBlanksAndTabs(fields.y).empty();
        if (!none) {
            const auto x = Int32(fields.x), y = Int32(fields.y);
            if (!x || !y) return Problem(Name::StepEnterPoint);
            step.at = Point{*x, *y};
        }
    }
    const auto number = [](std::u16string_view text, int32_t min, int32_t max) -> std::optional<int32_t> {
        return base::TrimBlanksAndTabs(text).empty() && min == 0 ? std::optional<int32_t>(0)
                                                                 : WholeNumber(text, min, max);
    };
    switch (fields.kind) {
        case StepKind::Scroll: {
            const auto direction = DirectionOf(fields.input);
            if (!direction) return Problem(Name::StepEnterDirection);
            step.direction = *direction;
            const auto notches = number(fields.hold, kMinNotches, kMaxNotches);
            if (!notches) return RangeProblem(texts::Get(Name::StepFieldNotches), kMinNotches, kMaxNotches);
            step.notches = *notches;
            break;
        }
        case StepKind::Type: {
            if (fields.input.empty()) return Problem(Name::StepEnterText);
            step.text = fields.input;
            const auto each = number(fields.hold, 0, kMaxEachMs);
            if (!each) return RangeProblem(texts::Get(Name::StepFieldEach), 0, kMaxEachMs);
            step.eachMs = *each;
            break;
        }
        case StepKind::Until: {
            const auto condition = ConditionOf(fields.input);
            if (!condition) return Problem(Name::StepEnterColor);
            step.until.color = condition->first;
            step.until.isNot = condition->second;
            const auto tolerance = number(fields.hold, 0, kMaxTolerance);
            if (!tolerance) return RangeProblem(texts::Get(Name::StepFieldTolerance), 0, kMaxTolerance);
            step.until.tolerance = *tolerance;
            const auto timeout = number(fields.wait, kMinTimeoutMs, kMaxTimeoutMs);
            if (!timeout) return RangeProblem(texts::Get(Name::StepFieldTimeout), kMinTimeoutMs, kMaxTimeoutMs);
            step.until.timeoutMs = *timeout;
            step.until.elseNext = fields.elseNext;
            return step;
        }
        default: break;
    }
    if (HasHold(fields.kind)) {
        const auto hold = TimeRange(fields.hold, kMaxHoldMs);
        if (!hold) return RangeProblem(texts::Get(Name::StepHoldTimeName), 0, kMaxHoldMs);
        std::tie(step.holdMs, step.holdMaxMs) = *hold;
    }
    const auto wait = TimeRange(fields.wait, kMaxWaitMs);
    if (!wait) return RangeProblem(texts::Get(Name::StepWaitTimeName), 0, kMaxWaitMs);
    std::tie(step.waitMs, step.waitMaxMs) = *wait;
    if (HoldTimeMs(step) > step.waitMs) {
        if (step.kind == StepKind::Type) return Problem(Name::StepTypeLongerThanWait);
        return Problem(Name::StepHoldLongerThanWait);
    }
    return step;
}

std::array<std::u16string, kColumnCount> StepColumns(const Step& step, size_t index) {
    std::u16string input, position, hold;
    if (IsMouseStep(step.kind)) input = ButtonLabel(step.button);
    if (HasHold(step.kind)) hold = TimeText(step.holdMs, step.holdMaxMs);
    switch (step.kind) {
        case StepKind::Key: input = Ascii(ComboText(step.key)); break;
        case StepKind::Scroll:
            input = texts::Format(Name::StepScrollCell, {DirectionLabel(texts::CurrentLanguage(), step.direction),
                                                         base::ToDecimal16(step.notches)});
            break;
        case StepKind::Type:
            input = step.text;
            if (step.eachMs != 0) hold = texts::Format(Name::StepEachCell, {base::ToDecimal16(step.eachMs)});
            break;
        case StepKind::Until: {
            std::u16string condition = texts::Format(step.until.isNot ? Name::StepIsNotCell : Name::StepIsCell,
                                                     {Ascii(ColorText(step.until.color))});
            if (step.until.tolerance != 0) condition += u" ±" + base::ToDecimal16(step.until.tolerance);
            input = texts::Format(step.until.elseNext ? Name::StepTimeoutNextCell : Name::StepTimeoutStopCell,
                                  {condition, base::ToDecimal16(step.until.timeoutMs)});
            break;
        }
        default: break;
    }
    if (HasPosition(step.kind))
        position = step.at ? Ascii(PositionText(step.at)) : std::u16string(texts::Get(Name::StepHereCell));
    return {base::ToDecimal16(static_cast<int64_t>(index) + 1),
            std::u16string(StepLabel(step.kind)),
            input,
            position,
            hold,
            step.kind == StepKind::Until ? u"" : TimeText(step.waitMs, step.waitMaxMs)};
}

std::optional<FieldProblem> CheckSteps(const Sequence& steps) {
    if (steps.empty()) return Problem(Name::StepNothingToPlay);
    // The lines without a header, so that a line's number is its step's.
    std::string text;
    for (const Step& step : steps)
        text += FormatStep(step) + "\n";
    const auto parsed = ParseSequence(text);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        const std::u16string title(texts::Get(Name::ErrorTitle));
        if (error->line == 0) return FieldProblem{texts::Format(Name::StepsFault, {FaultText(*error)}), title};
        return FieldProblem{texts::Format(Name::StepFault, {base::ToDecimal16(error->line), FaultText(*error)}), title};
    }
    return std::nullopt;
}

std::optional<size_t> FirstStepOffScreen(const Sequence& steps, const std::function<bool(Point)>& onScreen) {
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].at && !onScreen(*steps[i].at)) return i;
    return std::nullopt;
}

FieldProblem OffScreenProblem(const Sequence& steps, size_t index, ScreenExtent extent) {
    const auto point = [](int32_t x, int32_t y) { return base::ToDecimal16(x) + u"," + base::ToDecimal16(y); };
    const Point at = index < steps.size() && steps[index].at ? *steps[index].at : Point{};
    return {texts::Format(Name::StepOffScreen, {base::ToDecimal16(static_cast<int64_t>(index) + 1), point(at.x, at.y),
                                                point(extent.left, extent.top), point(extent.right, extent.bottom)}),
            std::u16string(texts::Get(Name::ErrorTitle))};
}

std::variant<int32_t, FieldProblem> CheckRunField(std::u16string_view label,
                                                  std::u16string_view text,
                                                  int32_t min,
                                                  int32_t max) {
    if (text.empty())
        return FieldProblem{texts::Format(Name::StepEnterNumber, {label}),
                            std::u16string(texts::Get(Name::ErrorTitle))};
    if (const auto value = WholeNumber(text, min, max)) return *value;
    return RangeProblem(label, min, max);
}

std::optional<std::u16string> UsableStoredPath(std::u16string_view text) {
    if (text.size() < 3 || text.size() > kMaxStoredPath) return std::nullopt;
    for (const char16_t c : text)
        if (c < 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'|' || c == u'*' || c == u'?') return std::nullopt;
    const bool drive = ((text[0] >= u'A' && text[0] <= u'Z') || (text[0] >= u'a' && text[0] <= u'z')) &&
                       text[1] == u':' && text[2] == u'\\';
    const bool share = text[0] == u'\\' && text[1] == u'\\';
    if (!drive && !share) return std::nullopt;
    return std::u16string(text);
}

namespace {
bool SamePath(std::u16string_view a, std::u16string_view b) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}
}  // namespace

std::vector<std::u16string> WithRecentFile(std::vector<std::u16string> recent, std::u16string_view path) {
    std::erase_if(recent, [&](const std::u16string& kept) { return SamePath(kept, path); });
    recent.insert(recent.begin(), std::u16string(path));
    if (recent.size() > kMaxRecentFiles) recent.resize(kMaxRecentFiles);
    return recent;
}

std::u16string_view FileNameOf(std::u16string_view path) {
    const size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace sequence
