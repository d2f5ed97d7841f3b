#include "app/sequence/sequence_file.h"

#include <span>
#include <utility>
#include <vector>

#include "base/number.h"
#include "texts/texts.h"

namespace sequence {

namespace {

constexpr size_t kMaxSubjectBytes = 40;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Length of the valid UTF-8 sequence at `i`, or 0 (overlong forms, surrogates and code points past
// U+10FFFF are refused).
size_t Utf8Length(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    size_t n = 0;
    unsigned lowest = 0, highest = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        lowest = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        lowest = b == 0xE0 ? 0xA0 : 0x80;
        highest = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        lowest = b == 0xF0 ? 0x90 : 0x80;
        highest = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lowest || byte(i + 1) > highest) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::u16string Utf16(std::string_view s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8Length(s, i);
        if (n == 0) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        char32_t c = static_cast<unsigned char>(s[i]);
        if (n > 1) c &= 0xFF >> (n + 1);
        for (size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += n;
    }
    return out;
}

// UTF-16 text after its byte-order mark, as UTF-8. A unit that is no character (a lone surrogate, an odd
// last byte) becomes bytes that are no UTF-8 either, so its line is refused as any other bad text is.
std::string Utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](size_t i) -> char32_t {
        const auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    std::string out;
    out.reserve(bytes.size());
    const auto put = [&](char32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                put(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        put(c);  // a lone surrogate comes out as ED A0..BF xx, which IsUtf8 refuses
    }
    if (i < bytes.size()) out.push_back('\xFF');
    return out;
}

// A word for a message: whole characters only, at most kMaxSubjectBytes of them, "..." when cut.
std::string Subject(std::string_view word) {
    if (word.size() <= kMaxSubjectBytes) return std::string(word);
    size_t end = kMaxSubjectBytes;
    while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
        --end;
    return std::string(word.substr(0, end)) + "...";
}

// Whether a '#' that starts a word is the colour of an until ("is #RRGGBB", "not #RRGGBB"), not a comment.
bool IsColorWord(const std::vector<std::string_view>& before) {
    if (before.empty()) return false;
    const std::string last = Lowered(before.back());
    return last == "is" || last == "not";
}

// The words of a line up to its comment. A word that begins with a double quote runs to the closing one
// (`\"` and `\\` inside it escaped), blanks and '#' included; without a closing one, to the line's end.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size()) break;
        if (line[i] == '#' && !IsColorWord(words)) break;
        const size_t begin = i;
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i)
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
            if (i < line.size()) ++i;
        } else {
            do
                ++i;
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#');
        }
        words.push_back(line.substr(begin, i - begin));
    }
    return words;
}

std::optional<int32_t> Int32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Milliseconds: digits only. Past ten digits the value reads as one beyond every bound.
std::optional<int64_t> Milliseconds(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        if (value < 10'000'000'000) value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<Button> ButtonFrom(std::string_view word) {
    const std::string lower = Lowered(word);
    for (const Button b : {Button::Left, Button::Right, Button::Middle})
        if (lower == ButtonWord(b)) return b;
    return std::nullopt;
}

std::optional<StepKind> KindFrom(std::string_view word) {
    const std::string lower = Lowered(word);
    for (const StepKind k : {StepKind::Click, StepKind::Double, StepKind::Press, StepKind::Release, StepKind::Key,
                             StepKind::Move, StepKind::Scroll, StepKind::Type, StepKind::Until})
        if (lower == StepWord(k)) return k;
    return std::nullopt;
}

std::optional<ScrollDirection> DirectionFrom(std::string_view word) {
    const std::string lower = Lowered(word);
    for (const ScrollDirection d :
         {ScrollDirection::Up, ScrollDirection::Down, ScrollDirection::Left, ScrollDirection::Right})
        if (lower == DirectionWord(d)) return d;
    return std::nullopt;
}

enum class Option : uint8_t { Hold, Wait, Each, Tolerance, Timeout, Else };
constexpr std::string_view kOptionWords[] = {"hold", "wait", "each", "tolerance", "timeout", "else"};

std::optional<Option> OptionFrom(std::string_view word) {
    const std::string lower = Lowered(word);
    for (size_t i = 0; i < std::size(kOptionWords); ++i)
        if (lower == kOptionWords[i]) return static_cast<Option>(i);
    return std::nullopt;
}

bool IsOptionWord(std::string_view word) {
    return OptionFrom(word).has_value();
}

bool Allows(StepKind kind, Option option) {
    switch (option) {
        case Option::Hold: return kind == StepKind::Click || kind == StepKind::Double || kind == StepKind::Key;
        case Option::Wait: return kind != StepKind::Until;
        case Option::Each: return kind == StepKind::Type;
        case Option::Tolerance:
        case Option::Timeout:
        case Option::Else: return kind == StepKind::Until;
    }
    return false;
}

std::optional<uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

std::optional<Color> ColorFrom(std::string_view word) {
    if (word.size() != 7 || word[0] != '#') return std::nullopt;
    uint8_t channel[3];
    for (int i = 0; i < 3; ++i) {
        const auto high = HexDigit(word[1 + 2 * i]), low = HexDigit(word[2 + 2 * i]);
        if (!high || !low) return std::nullopt;
        channel[i] = static_cast<uint8_t>(*high << 4 | *low);
    }
    return Color{channel[0], channel[1], channel[2]};
}

// A quoted text without its quotes and escapes, or the fault.
std::variant<std::string, Fault> Unquoted(std::string_view word) {
    std::string out;
    for (size_t i = 1; i < word.size(); ++i) {
        if (word[i] == '"') return out.empty() ? std::variant<std::string, Fault>(Fault::EmptyText) : out;
        if (word[i] == '\\') {
            if (++i == word.size()) break;
            if (word[i] != '"' && word[i] != '\\') return Fault::BadEscape;
        }
        out.push_back(word[i]);
    }
    return Fault::UnterminatedText;
}

// One line's words as a step.
class LineReader {
  public:
    LineReader(std::vector<std::string_view> words, int64_t line) : words_(std::move(words)), line_(line) {}

    std::variant<Step, ParseError> Read() {
        Step step;
        const auto kind = KindFrom(words_[0]);
        if (!kind) return Error(Fault::UnknownAction, words_[0]);
        step.kind = *kind;
        next_ = 1;
        for (const Reader read : ReadersOf(step.kind))
            if (auto fault = (this->*read)(step)) return *fault;
        if (auto fault = ReadOptions(step)) return *fault;
        if (HoldTimeMs(step) > step.waitMs)
            return Error(step.kind == StepKind::Type ? Fault::TextLongerThanWait : Fault::HoldLongerThanWait, "");
        return step;
    }

  private:
    using Reader = std::optional<ParseError> (LineReader::*)(Step&);
    // What follows the action word of each kind, in its order (the options come after any of them).
    static std::span<const Reader> ReadersOf(StepKind kind) {
        static constexpr Reader kKey[] = {&LineReader::ReadKey}, kText[] = {&LineReader::ReadText},
                                kPosition[] = {&LineReader::ReadPosition},
                                kScroll[] = {&LineReader::ReadScroll, &LineReader::ReadPosition},
                                kUntil[] = {&LineReader::ReadPosition, &LineReader::ReadCondition},
                                kButton[] = {&LineReader::ReadButton, &LineReader::ReadPosition};
        switch (kind) {
            case StepKind::Key: return kKey;
            case StepKind::Scroll: return kScroll;
            case StepKind::Type: return kText;
            case StepKind::Until: return kUntil;
            case StepKind::Move: return kPosition;
            case StepKind::Click:
            case StepKind::Double:
            case StepKind::Press:
            case StepKind::Release: return kButton;
        }
        return {};
    }

    ParseError Error(Fault fault, std::string_view subject) const { return {fault, line_, Subject(subject)}; }
    bool AtEnd() const { return next_ >= words_.size(); }

    std::optional<ParseError> ReadButton(Step& step) {
        if (AtEnd()) return Error(Fault::MissingButton, "");
        const auto button = ButtonFrom(words_[next_]);
        if (!button) return Error(Fault::UnknownButton, words_[next_]);
        step.button = *button;
        ++next_;
        return std::nullopt;
    }

    // "X,Y" may come as one word or be split at the comma by blanks.
    std::optional<ParseError> ReadPosition(Step& step) {
        if (AtEnd() || IsOptionWord(words_[next_])) return Error(Fault::MissingPosition, "");
        std::string text(words_[next_++]);
        if (Lowered(text) == "here") {
            step.at.reset();
            return std::nullopt;
        }
        if (text.find(',') == std::string::npos && !AtEnd() && words_[next_].front() == ',') text += words_[next_++];
        if (text.back() == ',' && !AtEnd()) text += words_[next_++];
        const size_t comma = text.find(',');
        const auto x = comma == std::string::npos ? std::nullopt : Int32(std::string_view(text).substr(0, comma));
        const auto y = comma == std::string::npos ? std::nullopt : Int32(std::string_view(text).substr(comma + 1));
        if (!x || !y) return Error(Fault::BadPosition, text);
        step.at = Point{*x, *y};
        return std::nullopt;
    }

    std::optional<ParseError> ReadKey(Step& step) {
        std::string text;
        while (!AtEnd() && !IsOptionWord(words_[next_])) {
            if (!text.empty()) text += ' ';
            text += words_[next_++];
        }
        if (text.empty()) return Error(Fault::MissingKey, "");
        const auto combo = ParseCombo(text);
        if (!combo) return Error(Fault::UnknownKey, text);
        step.key = *combo;
        return std::nullopt;
    }

    std::optional<ParseError> ReadScroll(Step& step) {
        if (AtEnd()) return Error(Fault::MissingDirection, "");
        const auto direction = DirectionFrom(words_[next_]);
        if (!direction) return Error(Fault::UnknownDirection, words_[next_]);
        step.direction = *direction;
        if (++next_ == words_.size()) return Error(Fault::MissingNotches, "");
        const std::string_view word = words_[next_++];
        const auto notches = Milliseconds(word);
        if (!notches || *notches < kMinNotches || *notches > kMaxNotches) return Error(Fault::BadNotches, word);
        step.notches = static_cast<int32_t>(*notches);
        return std::nullopt;
    }

    std::optional<ParseError> ReadText(Step& step) {
        if (AtEnd() || words_[next_].front() != '"') return Error(Fault::MissingText, AtEnd() ? "" : words_[next_]);
        const std::string_view word = words_[next_++];
        auto text = Unquoted(word);
        if (const Fault* fault = std::get_if<Fault>(&text)) return Error(*fault, word);
        step.text = Utf16(std::get<std::string>(text));
        return std::nullopt;
    }

    std::optional<ParseError> ReadCondition(Step& step) {
        if (AtEnd()) return Error(Fault::MissingCondition, "");
        const std::string is = Lowered(words_[next_]);
        if (is != "is" && is != "not") return Error(Fault::MissingCondition, words_[next_]);
        step.until.isNot = is == "not";
        if (++next_ == words_.size()) return Error(Fault::BadColor, "");
        const std::string_view word = words_[next_++];
        const auto color = ColorFrom(word);
        if (!color) return Error(Fault::BadColor, word);
        step.until.color = *color;
        return std::nullopt;
    }

    // A number of milliseconds, or a range "A~B" where the option takes one.
    std::optional<ParseError> ReadTime(Option option, std::string_view number, int32_t& low, int32_t* high) {
        const int32_t min = option == Option::Timeout ? kMinTimeoutMs : 0;
        const int32_t max = option == Option::Hold      ? kMaxHoldMs
                            : option == Option::Each    ? kMaxEachMs
                            : option == Option::Timeout ? kMaxTimeoutMs
                                                        : kMaxWaitMs;
        const size_t tilde = high ? number.find('~') : std::string_view::npos;
        const auto lo = Milliseconds(number.substr(0, tilde));
        const auto hi = tilde == std::string_view::npos ? lo : Milliseconds(number.substr(tilde + 1));
        if (!lo || !hi) return Error(Fault::BadNumber, number);
        const Fault outOfRange = option == Option::Hold      ? Fault::HoldOutOfRange
                                 : option == Option::Each    ? Fault::EachOutOfRange
                                 : option == Option::Timeout ? Fault::TimeoutOutOfRange
                                                             : Fault::WaitOutOfRange;
        if (*lo < min || *lo > max || *hi > max) return Error(outOfRange, number);
        if (*hi < *lo) return Error(Fault::BadRange, number);
        low = static_cast<int32_t>(*lo);
        if (high) *high = *hi > *lo ? static_cast<int32_t>(*hi) : 0;
        return std::nullopt;
    }

    std::optional<ParseError> ReadOptions(Step& step) {
        bool seen[std::size(kOptionWords)] = {};
        while (!AtEnd()) {
            const std::string_view word = words_[next_++];
            const auto option = OptionFrom(word);
            if (!option) return Error(Fault::UnexpectedText, word);
            if (!Allows(step.kind, *option))
                return Error(*option == Option::Hold ? Fault::HoldNotAllowed : Fault::OptionNotAllowed, word);
            if (std::exchange(seen[static_cast<size_t>(*option)], true)) return Error(Fault::RepeatedOption, word);
            if (AtEnd()) return Error(*option == Option::Else ? Fault::BadElse : Fault::MissingNumber, word);
            const std::string_view value = words_[next_++];
            switch (*option) {
                case Option::Hold:
                    if (auto fault = ReadTime(*option, value, step.holdMs, &step.holdMaxMs)) return fault;
                    break;
                case Option::Wait:
                    if (auto fault = ReadTime(*option, value, step.waitMs, &step.waitMaxMs)) return fault;
                    break;
                case Option::Each:
                    if (auto fault = ReadTime(*option, value, step.eachMs, nullptr)) return fault;
                    break;
                case Option::Timeout:
                    if (auto fault = ReadTime(*option, value, step.until.timeoutMs, nullptr)) return fault;
                    break;
                case Option::Tolerance: {
                    const auto n = Milliseconds(value);
                    if (!n || *n > kMaxTolerance) return Error(Fault::ToleranceOutOfRange, value);
                    step.until.tolerance = static_cast<int32_t>(*n);
                    break;
                }
                case Option::Else: {
                    const std::string lower = Lowered(value);
                    if (lower != "stop" && lower != "next") return Error(Fault::BadElse, value);
                    step.until.elseNext = lower == "next";
                    break;
                }
            }
        }
        return std::nullopt;
    }

    std::vector<std::string_view> words_;
    int64_t line_;
    size_t next_ = 0;
};

}  // namespace

std::variant<Sequence, ParseError> ParseSequence(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) return ParseError{Fault::FileTooLarge, 0, ""};
    // Notepad's "Unicode" files are UTF-16 with a byte-order mark: read as their UTF-8.
    std::string converted;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        converted = Utf8FromUtf16(bytes.substr(2), bytes[0] == '\xFE');
        bytes = converted;
    } else if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    Sequence steps;
    // Where each button went down, while it is down.
    int64_t pressedAt[kButtonCount] = {0, 0, 0};
    int64_t line = 0;
    size_t begin = 0;
    while (begin < bytes.size()) {
        ++line;
        size_t end = bytes.find('\n', begin);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view text = bytes.substr(begin, end - begin);
        begin = end + 1;
        if (text.ends_with('\r')) text.remove_suffix(1);
        if (text.size() > kMaxLineBytes) return ParseError{Fault::LineTooLong, line, ""};
        // A comment may be in any encoding: only the step's words must be UTF-8.
        std::vector<std::string_view> words = Words(text);
        for (const std::string_view word : words)
            if (!IsUtf8(word)) return ParseError{Fault::NotUtf8, line, ""};
        if (words.empty()) continue;
        auto read = LineReader(std::move(words), line).Read();
        if (auto* error = std::get_if<ParseError>(&read)) return *error;
        const Step& step = std::get<Step>(read);
        int64_t& pressed = pressedAt[static_cast<int>(step.button)];
        const bool mouse = step.kind == StepKind::Click || step.kind == StepKind::Double ||
                           step.kind == StepKind::Press || step.kind == StepKind::Release;
        const std::string button(ButtonWord(step.button));
        if (mouse && step.kind != StepKind::Release && pressed) return ParseError{Fault::AlreadyPressed, line, button};
        if (step.kind == StepKind::Release && !pressed) return ParseError{Fault::NotPressed, line, button};
        if (step.kind == StepKind::Press) pressed = line;
        if (step.kind == StepKind::Release) pressed = 0;
        if (steps.size() == kMaxSteps) return ParseError{Fault::TooManySteps, line, ""};
        steps.push_back(step);
    }
    for (const Button b : {Button::Left, Button::Right, Button::Middle})
        if (const int64_t at = pressedAt[static_cast<int>(b)])
            return ParseError{Fault::NeverReleased, at, std::string(ButtonWord(b))};
    return steps;
}

using texts::Name;

std::u16string ParseErrorText(const ParseError& error) {
    if (error.line == 0) return FaultText(error);
    return texts::Format(Name::FaultAtLine, {base::ToDecimal16(error.line), FaultText(error)});
}

std::u16string FaultText(const ParseError& error) {
    const std::u16string subject = Utf16(error.subject);
    const auto with = [&](Name name, std::initializer_list<std::u16string_view> arguments) {
        return texts::Format(name, arguments);
    };
    const auto limit = [&](Name name, int64_t n) { return with(name, {base::ToDecimal16(n)}); };
    const auto button = [&](Name name) {
        return with(name, {ButtonLabel(ButtonFrom(error.subject).value_or(Button::Left))});
    };
    switch (error.fault) {
        case Fault::FileTooLarge: return limit(Name::FaultFileTooLarge, kMaxFileBytes);
        case Fault::TooManySteps: return limit(Name::FaultTooManySteps, kMaxSteps);
        case Fault::LineTooLong: return limit(Name::FaultLineTooLong, kMaxLineBytes);
        case Fault::NotUtf8: return with(Name::FaultNotUtf8, {});
        case Fault::UnknownAction: return with(Name::FaultUnknownAction, {subject});
        case Fault::MissingButton: return with(Name::FaultMissingButton, {});
        case Fault::UnknownButton: return with(Name::FaultUnknownButton, {subject});
        case Fault::MissingPosition: return with(Name::FaultMissingPosition, {});
        case Fault::BadPosition: return with(Name::FaultBadPosition, {subject});
        case Fault::MissingKey: return with(Name::FaultMissingKey, {});
        case Fault::UnknownKey: return with(Name::FaultUnknownKey, {subject});
        case Fault::MissingNumber: return with(Name::FaultMissingNumber, {subject});
        case Fault::BadNumber: return with(Name::FaultBadNumber, {subject});
        case Fault::WaitOutOfRange: return limit(Name::FaultWaitOutOfRange, kMaxWaitMs);
        case Fault::HoldOutOfRange: return limit(Name::FaultHoldOutOfRange, kMaxHoldMs);
        case Fault::HoldNotAllowed: return with(Name::FaultHoldNotAllowed, {});
        case Fault::HoldLongerThanWait: return with(Name::FaultHoldLongerThanWait, {});
        case Fault::RepeatedOption: return with(Name::FaultRepeatedOption, {subject});
        case Fault::UnexpectedText: return with(Name::FaultUnexpectedText, {subject});
        case Fault::AlreadyPressed: return button(Name::FaultAlreadyPressed);
        case Fault::NotPressed: return button(Name::FaultNotPressed);
        case Fault::NeverReleased: return button(Name::FaultNeverReleased);
        case Fault::MissingDirection: return with(Name::FaultMissingDirection, {});
        case Fault::UnknownDirection: return with(Name::FaultUnknownDirection, {subject});
        case Fault::MissingNotches: return with(Name::FaultMissingNotches, {});
        case Fault::BadNotches:
            return with(Name::FaultBadNotches,
                        {subject, base::ToDecimal16(kMinNotches), base::ToDecimal16(kMaxNotches)});
        case Fault::MissingText: return with(Name::FaultMissingText, {});
        case Fault::UnterminatedText: return with(Name::FaultUnterminatedText, {});
        case Fault::BadEscape: return with(Name::FaultBadEscape, {});
        case Fault::EmptyText: return with(Name::FaultEmptyText, {});
        case Fault::TextLongerThanWait: return with(Name::FaultTextLongerThanWait, {});
        case Fault::MissingCondition:
            return subject.empty() ? with(Name::FaultMissingCondition, {}) : with(Name::FaultBadCondition, {subject});
        case Fault::BadColor:
            return subject.empty() ? with(Name::FaultMissingColor, {}) : with(Name::FaultBadColor, {subject});
        case Fault::ToleranceOutOfRange: return limit(Name::FaultToleranceOutOfRange, kMaxTolerance);
        case Fault::TimeoutOutOfRange:
            return with(Name::FaultTimeoutOutOfRange,
                        {base::ToDecimal16(kMinTimeoutMs), base::ToDecimal16(kMaxTimeoutMs)});
        case Fault::EachOutOfRange: return limit(Name::FaultEachOutOfRange, kMaxEachMs);
        case Fault::BadElse:
            return error.subject == "else" ? with(Name::FaultMissingElse, {}) : with(Name::FaultBadElse, {subject});
        case Fault::BadRange: return with(Name::FaultBadRange, {subject});
        case Fault::OptionNotAllowed: return with(Name::FaultOptionNotAllowed, {subject});
    }
    return {};
}

std::string PositionText(const std::optional<Point>& at) {
    if (!at) return "here";
    return base::ToDecimal(at->x) + "," + base::ToDecimal(at->y);
}

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // a lone surrogate has no UTF-8
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string TimeText(int32_t low, int32_t high) {
    return base::ToDecimal(low) + (high > low ? "~" + base::ToDecimal(high) : "");
}

}  // namespace

std::string QuotedText(std::u16string_view text) {
    std::string out = "\"";
    for (const char32_t c : CodePoints(text)) {
        if (c == '"' || c == '\\') out.push_back('\\');
        AppendUtf8(out, c);
    }
    return out + "\"";
}

std::string FormatStep(const Step& step) {
    std::string line(StepWord(step.kind));
    switch (step.kind) {
        case StepKind::Key: line += " " + ComboText(step.key); break;
        case StepKind::Move: line += " " + PositionText(step.at); break;
        case StepKind::Scroll:
            line += " " + std::string(DirectionWord(step.direction)) + " " + base::ToDecimal(step.notches) + " " +
                    PositionText(step.at);
            break;
        case StepKind::Type:
            line += " " + QuotedText(step.text);
            if (step.eachMs != 0) line += " each " + base::ToDecimal(step.eachMs);
            break;
        case StepKind::Until:
            line += " " + PositionText(step.at) + (step.until.isNot ? " not " : " is ") + ColorText(step.until.color);
            if (step.until.tolerance != 0) line += " tolerance " + base::ToDecimal(step.until.tolerance);
            return line + " timeout " + base::ToDecimal(step.until.timeoutMs) +
                   (step.until.elseNext ? " else next" : " else stop");
        case StepKind::Click:
        case StepKind::Double:
        case StepKind::Press:
        case StepKind::Release: line += " " + std::string(ButtonWord(step.button)) + " " + PositionText(step.at); break;
    }
    const bool holds = step.kind == StepKind::Click || step.kind == StepKind::Double || step.kind == StepKind::Key;
    if (holds && (step.holdMs != 0 || step.holdMaxMs > step.holdMs))
        line += " hold " + TimeText(step.holdMs, step.holdMaxMs);
    return line + " wait " + TimeText(step.waitMs, step.waitMaxMs);
}

std::string FormatSequence(const Sequence& steps) {
    std::string text = "# Vorlim sequence\r\n";
    for (const Step& step : steps)
        text += FormatStep(step) + "\r\n";
    return text;
}

}  // namespace sequence
