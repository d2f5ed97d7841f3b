#include "app/sequence/step_fields.h"

#include <climits>
#include <variant>

#include "app/sequence/sequence_file.h"
#include "base/number.h"

namespace sequence {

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

std::optional<Button> ButtonOf(std::u16string_view text) {
    text = base::TrimBlanksAndTabs(text);
    std::u16string lower(text);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    for (const Button b : {Button::Left, Button::Right, Button::Middle})
        if (text == ButtonLabel(b) || lower == Ascii(ButtonWord(b))) return b;
    return std::nullopt;
}

FieldProblem RangeProblem(std::u16string_view label, int32_t min, int32_t max) {
    return {
        std::u16string(label) + u"应该设置在" + base::ToDecimal16(min) + u"-" + base::ToDecimal16(max) + u"范围内！",
        u"范围错误"};
}

bool IsMouseStep(StepKind kind) {
    return kind != StepKind::Key && kind != StepKind::Move;
}

bool HasHold(StepKind kind) {
    return kind == StepKind::Click || kind == StepKind::Double || kind == StepKind::Key;
}

}  // namespace

std::u16string_view StepLabel(StepKind kind) {
    switch (kind) {
        case StepKind::Double: return u"双击";
        case StepKind::Press: return u"按下";
        case StepKind::Release: return u"松开";
        case StepKind::Key: return u"按键";
        case StepKind::Move: return u"移动";
        case StepKind::Click: break;
    }
    return u"单击";
}

StepFields FieldsOf(const Step& step) {
    StepFields fields;
    fields.kind = step.kind;
    if (IsMouseStep(step.kind)) fields.input = ButtonLabel(step.button);
    if (step.kind == StepKind::Key) fields.input = Ascii(ComboText(step.key));
    if (step.at && step.kind != StepKind::Key) {
        fields.x = base::ToDecimal16(step.at->x);
        fields.y = base::ToDecimal16(step.at->y);
    }
    fields.hold = base::ToDecimal16(HasHold(step.kind) ? step.holdMs : 0);
    fields.wait = base::ToDecimal16(step.waitMs);
    return fields;
}

std::variant<Step, FieldProblem> StepOf(const StepFields& fields) {
    Step step;
    step.kind = fields.kind;
    if (IsMouseStep(fields.kind)) {
        const auto button = ButtonOf(fields.input);
        if (!button) return FieldProblem{u"请输入鼠标按键：left、right 或 middle（左键、右键或中键）！", u"错误"};
        step.button = *button;
    }
    if (fields.kind == StepKind::Key) {
        const auto narrow = Narrow(fields.input);
        const auto combo =
            narrow && !base::TrimBlanksAndTabs(fields.input).empty() ? ParseCombo(*narrow) : std::nullopt;
        if (!combo) return FieldProblem{u"请按热键的写法输入按键，如 Ctrl + F5！", u"错误"};
        step.key = *combo;
    }
    if (fields.kind != StepKind::Key) {
        const bool none = base::TrimBlanksAndTabs(fields.x).empty() && base::TrimBlanksAndTabs(fields.y).empty();
        if (!none) {
            const auto x = Int32(fields.x), y = Int32(fields.y);
            if (!x || !y) return FieldProblem{u"坐标应为两个整数；两个都不填时为鼠标当时的位置！", u"错误"};
            step.at = Point{*x, *y};
        }
    }
    const auto number = [](std::u16string_view text, int32_t max) -> std::optional<int32_t> {
        return base::TrimBlanksAndTabs(text).empty() ? std::optional<int32_t>(0) : WholeNumber(text, 0, max);
    };
    if (HasHold(fields.kind)) {
        const auto hold = number(fields.hold, kMaxHoldMs);
        if (!hold) return RangeProblem(u"按住时间", 0, kMaxHoldMs);
        step.holdMs = *hold;
    }
    const auto wait = number(fields.wait, kMaxWaitMs);
    if (!wait) return RangeProblem(u"等待时间", 0, kMaxWaitMs);
    step.waitMs = *wait;
    if (HoldTimeMs(step) > step.waitMs) return FieldProblem{u"按住时间不能比等待时间长（双击按住两次）！", u"错误"};
    return step;
}

std::array<std::u16string, kColumnCount> StepColumns(const Step& step, size_t index) {
    std::u16string input, position;
    if (IsMouseStep(step.kind)) input = ButtonLabel(step.button);
    if (step.kind == StepKind::Key) input = Ascii(ComboText(step.key));
    if (step.kind != StepKind::Key) position = step.at ? Ascii(PositionText(step.at)) : u"当前位置";
    return {base::ToDecimal16(static_cast<int64_t>(index) + 1),
            std::u16string(StepLabel(step.kind)),
            input,
            position,
            HasHold(step.kind) ? base::ToDecimal16(step.holdMs) : u"",
            base::ToDecimal16(step.waitMs)};
}

std::optional<FieldProblem> CheckSteps(const Sequence& steps) {
    if (steps.empty()) return FieldProblem{u"没有可以播放的步骤！", u"错误"};
    // The lines without a header, so that a line's number is its step's.
    std::string text;
    for (const Step& step : steps)
        text += FormatStep(step) + "\n";
    const auto parsed = ParseSequence(text);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        if (error->line == 0) return FieldProblem{FaultText(*error) + u"！", u"错误"};
        return FieldProblem{u"第 " + base::ToDecimal16(error->line) + u" 步：" + FaultText(*error) + u"！", u"错误"};
    }
    return std::nullopt;
}

std::variant<int32_t, FieldProblem> CheckRunField(std::u16string_view label,
                                                  std::u16string_view text,
                                                  int32_t min,
                                                  int32_t max) {
    if (text.empty()) return FieldProblem{u"请输入" + std::u16string(label) + u"！", u"错误"};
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

}  // namespace sequence
