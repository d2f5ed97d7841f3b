#include "app/sequence/sequence.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "base/number.h"
#include "texts/texts.h"

namespace sequence {

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A name as it is matched: lower case, without spaces.
std::string Compact(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '\t') out.push_back(LowerAscii(c));
    return out;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Keys with a name of their own; letters, digits, F-keys and the keypad digits are made by rule below.
// The first name is the one written; the others, separated by '|', are read too.
struct NamedKey {
    uint8_t vk;
    const char* names;
};
constexpr NamedKey kNamedKeys[] = {
    {0x08, "Backspace|Back|BkSp|BS"},
    {0x09, "Tab"},
    {0x0D, "Enter|Return"},
    {0x10, "Shift"},
    {0x11, "Ctrl|Control|Ctl"},
    {0x12, "Alt|Menu"},  // the system's own name for Alt
    {0x13, "Pause|Break"},
    {0x14, "Caps Lock|Caps|Capital"},
    {0x1B, "Esc|Escape"},
    {0x20, "Space|Spacebar"},
    {0x21, "Page Up|PgUp|Prior"},
    {0x22, "Page Down|PgDn|PgDown|Next"},
    {0x23, "End"},
    {0x24, "Home"},
    {0x25, "Left|Left Arrow|Arrow Left"},
    {0x26, "Up|Up Arrow|Arrow Up"},
    {0x27, "Right|Right Arrow|Arrow Right"},
    {0x28, "Down|Down Arrow|Arrow Down"},
    {0x2C, "Print Screen|PrtSc|PrtScn|Print"},
    {0x2D, "Insert|Ins"},
    {0x2E, "Delete|Del"},
    {0x5B, "Win|Windows|Super"},
    {0x5D, "Apps|Application"},
    {0x6A, "Num *|Multiply"},
    {0x6B, "Num +|Add"},
    {0x6D, "Num -|Subtract"},
    {0x6E, "Num .|Num Del|Decimal"},
    {0x6F, "Num /|Divide"},
    {0x90, "Num Lock|NumLk"},
    {0x91, "Scroll Lock|ScrLk|Scroll"},
    {0xBA, ";|Semicolon"},
    {0xBB, "=|Equals|Equal"},
    {0xBC, ",|Comma"},
    {0xBD, "-|Minus|Hyphen"},
    {0xBE, ".|Period|Dot"},
    {0xBF, "/|Slash"},
    {0xC0, "`|Grave|Backquote|Backtick"},
    {0xDB, "[|Left Bracket|Open Bracket"},
    {0xDC, "\\|Backslash"},
    {0xDD, "]|Right Bracket|Close Bracket"},
    {0xDE, "'|Apostrophe|Quote"},
};

constexpr uint8_t kNumpad0 = 0x60, kF1 = 0x70;
constexpr int kFunctionKeys = 24;
// The keypad's names start with one of these ("Num 1", "Numpad 1", "Keypad 1", "KP 1").
constexpr std::string_view kNumpadPrefixes[] = {"numpad", "keypad", "num", "kp"};

std::string_view FirstName(const char* names) {
    const std::string_view all(names);
    return all.substr(0, all.find('|', 1));  // '|' can be no key's name, only a separator
}

std::optional<uint8_t> FromTable(std::string_view compact) {
    for (const NamedKey& key : kNamedKeys) {
        std::string_view rest(key.names);
        while (!rest.empty()) {
            const size_t bar = rest.find('|', 1);
            if (Compact(rest.substr(0, bar)) == compact) return key.vk;
            rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        }
    }
    return std::nullopt;
}

std::optional<int> SmallNumber(std::string_view digits, int max) {
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value <= max ? std::optional<int>(value) : std::nullopt;
}

std::optional<Modifier> ModifierOf(uint8_t vk) {
    for (const ModifierKey& m : kModifierKeys)
        if (m.vk == vk) return m.bit;
    return std::nullopt;
}

}  // namespace

Step MouseStep(StepKind kind, Button button, std::optional<Point> at, int32_t holdMs, int32_t waitMs) {
    Step step;
    step.kind = kind;
    step.button = button;
    step.at = at;
    step.holdMs = holdMs;
    step.waitMs = waitMs;
    return step;
}

Step KeyStep(KeyCombo key, int32_t holdMs, int32_t waitMs) {
    Step step;
    step.kind = StepKind::Key;
    step.key = key;
    step.holdMs = holdMs;
    step.waitMs = waitMs;
    return step;
}

Step MoveStep(std::optional<Point> at, int32_t waitMs) {
    Step step;
    step.kind = StepKind::Move;
    step.at = at;
    step.waitMs = waitMs;
    return step;
}

Step ScrollStep(ScrollDirection direction, int32_t notches, std::optional<Point> at, int32_t waitMs) {
    Step step;
    step.kind = StepKind::Scroll;
    step.direction = direction;
    step.notches = notches;
    step.at = at;
    step.waitMs = waitMs;
    return step;
}

Step TypeStep(std::u16string text, int32_t eachMs, int32_t waitMs) {
    Step step;
    step.kind = StepKind::Type;
    step.text = std::move(text);
    step.eachMs = eachMs;
    step.waitMs = waitMs;
    return step;
}

Step UntilStep(std::optional<Point> at, UntilCondition until) {
    Step step;
    step.kind = StepKind::Until;
    step.at = at;
    step.until = until;
    return step;
}

int32_t WaitUpperMs(const Step& step) {
    return std::max(step.waitMs, step.waitMaxMs);
}

int32_t HoldUpperMs(const Step& step) {
    return std::max(step.holdMs, step.holdMaxMs);
}

int64_t HoldTimeMs(const Step& step) {
    if (step.kind == StepKind::Type) {
        const size_t n = CodePoints(step.text).size();
        return n > 1 ? int64_t{step.eachMs} * static_cast<int64_t>(n - 1) : 0;
    }
    return step.kind == StepKind::Double ? int64_t{HoldUpperMs(step)} * 2 : HoldUpperMs(step);
}

std::vector<char32_t> CodePoints(std::u16string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool ColorMatches(Color pixel, const UntilCondition& until) {
    const auto near = [&](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) <= until.tolerance; };
    const bool same = near(pixel.r, until.color.r) && near(pixel.g, until.color.g) && near(pixel.b, until.color.b);
    return same != until.isNot;
}

std::string_view ButtonWord(Button button) {
    switch (button) {
        case Button::Right: return "right";
        case Button::Middle: return "middle";
        case Button::Left: break;
    }
    return "left";
}

std::u16string_view ButtonLabel(Button button) {
    return ButtonLabel(texts::CurrentLanguage(), button);
}

std::u16string_view ButtonLabel(texts::Language language, Button button) {
    switch (button) {
        case Button::Right: return texts::Get(language, texts::Name::StepButtonRight);
        case Button::Middle: return texts::Get(language, texts::Name::StepButtonMiddle);
        case Button::Left: break;
    }
    return texts::Get(language, texts::Name::StepButtonLeft);
}

std::string_view StepWord(StepKind kind) {
    switch (kind) {
        case StepKind::Double: return "double";
        case StepKind::Press: return "press";
        case StepKind::Release: return "release";
        case StepKind::Key: return "key";
        case StepKind::Move: return "move";
        case StepKind::Scroll: return "scroll";
        case StepKind::Type: return "type";
        case StepKind::Until: return "until";
        case StepKind::Click: break;
    }
    return "click";
}

std::string_view DirectionWord(ScrollDirection direction) {
    switch (direction) {
        case ScrollDirection::Up: return "up";
        case ScrollDirection::Left: return "left";
        case ScrollDirection::Right: return "right";
        case ScrollDirection::Down: break;
    }
    return "down";
}

std::string ColorText(Color color) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const uint8_t c : {color.r, color.g, color.b}) {
        text.push_back(kHex[c >> 4]);
        text.push_back(kHex[c & 15]);
    }
    return text;
}

std::string KeyName(uint8_t vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
    if (vk >= kF1 && vk < kF1 + kFunctionKeys) return "F" + base::ToDecimal(vk - kF1 + 1);
    if (vk >= kNumpad0 && vk <= kNumpad0 + 9) return "Num " + base::ToDecimal(vk - kNumpad0);
    for (const NamedKey& key : kNamedKeys)
        if (key.vk == vk) return std::string(FirstName(key.names));
    return "VK " + base::ToDecimal(vk);
}

std::optional<uint8_t> KeyFromName(std::string_view name) {
    const std::string compact = Compact(name);
    if (compact.size() == 1) {
        const char c = compact[0];
        if (c >= '0' && c <= '9') return static_cast<uint8_t>(c);
        if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
    }
    if (compact.size() >= 2 && compact[0] == 'f')
        if (const auto n = SmallNumber(std::string_view(compact).substr(1), kFunctionKeys); n && *n >= 1)
            return static_cast<uint8_t>(kF1 + *n - 1);
    for (const std::string_view prefix : kNumpadPrefixes) {
        if (!compact.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(compact).substr(prefix.size());
        if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') return static_cast<uint8_t>(kNumpad0 + rest[0] - '0');
        // "Numpad *", "KP +": the keypad's operators under any of its prefixes.
        if (rest.size() == 1)
            if (const auto vk = FromTable("num" + std::string(rest))) return vk;
    }
    if (compact.starts_with("vk"))
        if (const auto n = SmallNumber(std::string_view(compact).substr(2), 254); n && *n >= 1)
            return static_cast<uint8_t>(*n);
    return FromTable(compact);
}

std::string ComboText(const KeyCombo& combo) {
    std::string text;
    for (const ModifierKey& m : kModifierKeys)
        if (combo.modifiers & m.bit) text += KeyName(m.vk) + " + ";
    return text + KeyName(combo.vk);
}

std::optional<KeyCombo> ParseCombo(std::string_view text) {
    // Split at '+'; a '+' that ends the text belongs to the key ("Num +", "Ctrl + Num +").
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t plus = text.find('+', begin);
        if (plus == std::string_view::npos) {
            parts.emplace_back(Trimmed(text.substr(begin)));
            break;
        }
        parts.emplace_back(Trimmed(text.substr(begin, plus - begin)));
        begin = plus + 1;
    }
    if (parts.size() >= 2 && parts.back().empty() && !parts[parts.size() - 2].empty()) {
        parts.pop_back();
        parts.back() += "+";
    }
    KeyCombo combo;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto vk = parts[i].empty() ? std::nullopt : KeyFromName(parts[i]);
        const auto modifier = vk ? ModifierOf(*vk) : std::nullopt;
        if (!modifier || (combo.modifiers & *modifier)) return std::nullopt;
        combo.modifiers |= *modifier;
    }
    const auto vk = parts.back().empty() ? std::nullopt : KeyFromName(parts.back());
    if (!vk) return std::nullopt;
    if (const auto modifier = ModifierOf(*vk); modifier && (combo.modifiers & *modifier)) return std::nullopt;
    combo.vk = *vk;
    return combo;
}

}  // namespace sequence
