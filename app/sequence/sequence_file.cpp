#include "app/sequence/sequence_file.h"

#include <utility>
#include <vector>

#include "base/number.h"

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

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const size_t begin = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > begin) words.push_back(line.substr(begin, i - begin));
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
    for (const StepKind k :
         {StepKind::Click, StepKind::Double, StepKind::Press, StepKind::Release, StepKind::Key, StepKind::Move})
        if (lower == StepWord(k)) return k;
    return std::nullopt;
}

bool IsOptionWord(std::string_view word) {
    const std::string lower = Lowered(word);
    return lower == "hold" || lower == "wait";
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
        if (step.kind == StepKind::Key) {
            if (auto fault = ReadKey(step)) return *fault;
        } else {
            if (step.kind != StepKind::Move)
                if (auto fault = ReadButton(step)) return *fault;
            if (auto fault = ReadPosition(step)) return *fault;
        }
        if (auto fault = ReadOptions(step)) return *fault;
        if (HoldTimeMs(step) > step.waitMs) return Error(Fault::HoldLongerThanWait, "");
        return step;
    }

  private:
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

    std::optional<ParseError> ReadOptions(Step& step) {
        bool hasHold = false, hasWait = false;
        while (!AtEnd()) {
            const std::string_view word = words_[next_++];
            if (!IsOptionWord(word)) return Error(Fault::UnexpectedText, word);
            const bool hold = Lowered(word) == "hold";
            if (hold && (step.kind == StepKind::Press || step.kind == StepKind::Release || step.kind == StepKind::Move))
                return Error(Fault::HoldNotAllowed, word);
            if (std::exchange(hold ? hasHold : hasWait, true)) return Error(Fault::RepeatedOption, word);
            if (AtEnd()) return Error(Fault::MissingNumber, word);
            const std::string_view number = words_[next_++];
            const auto ms = Milliseconds(number);
            if (!ms) return Error(Fault::BadNumber, number);
            if (*ms > (hold ? kMaxHoldMs : kMaxWaitMs))
                return Error(hold ? Fault::HoldOutOfRange : Fault::WaitOutOfRange, number);
            (hold ? step.holdMs : step.waitMs) = static_cast<int32_t>(*ms);
        }
        return std::nullopt;
    }

    std::vector<std::string_view> words_;
    int64_t line_;
    size_t next_ = 0;
};

std::u16string Quoted(const std::string& subject) {
    return u"“" + Utf16(subject) + u"”";
}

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
        // A comment may be in any encoding: only the step must be UTF-8.
        text = text.substr(0, text.find('#'));
        if (!IsUtf8(text)) return ParseError{Fault::NotUtf8, line, ""};
        std::vector<std::string_view> words = Words(text);
        if (words.empty()) continue;
        auto read = LineReader(std::move(words), line).Read();
        if (auto* error = std::get_if<ParseError>(&read)) return *error;
        const Step& step = std::get<Step>(read);
        int64_t& pressed = pressedAt[static_cast<int>(step.button)];
        const bool mouse = step.kind != StepKind::Key && step.kind != StepKind::Move;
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

std::u16string ParseErrorText(const ParseError& error) {
    if (error.line == 0) return FaultText(error);
    return u"第 " + base::ToDecimal16(error.line) + u" 行：" + FaultText(error);
}

std::u16string FaultText(const ParseError& error) {
    const auto number = [](int64_t n) { return base::ToDecimal16(n); };
    const auto button = [&]() -> std::u16string {
        const auto b = ButtonFrom(error.subject);
        return std::u16string(ButtonLabel(b.value_or(Button::Left)));
    };
    std::u16string what;
    switch (error.fault) {
        case Fault::FileTooLarge: what = u"文件太大（最多 " + number(kMaxFileBytes) + u" 字节）"; break;
        case Fault::TooManySteps: what = u"步骤太多（最多 " + number(kMaxSteps) + u" 步）"; break;
        case Fault::LineTooLong: what = u"这一行太长（最多 " + number(kMaxLineBytes) + u" 字节）"; break;
        case Fault::NotUtf8: what = u"不是 UTF-8 文本"; break;
        case Fault::UnknownAction:
            what = u"未知的动作" + Quoted(error.subject) + u"（可用 click、double、press、release、key、move）";
            break;
        case Fault::MissingButton: what = u"缺少鼠标按键（left、right 或 middle）"; break;
        case Fault::UnknownButton:
            what = u"未知的鼠标按键" + Quoted(error.subject) + u"（可用 left、right 或 middle）";
            break;
        case Fault::MissingPosition: what = u"缺少位置（X,Y 或 here）"; break;
        case Fault::BadPosition:
            what = u"位置" + Quoted(error.subject) + u"不对（应为 X,Y 两个 32 位整数，或 here）";
            break;
        case Fault::MissingKey: what = u"缺少按键"; break;
        case Fault::UnknownKey: what = u"未知的按键" + Quoted(error.subject); break;
        case Fault::MissingNumber: what = Utf16(error.subject) + u" 后缺少毫秒数"; break;
        case Fault::BadNumber: what = Quoted(error.subject) + u"不是毫秒数"; break;
        case Fault::WaitOutOfRange: what = u"wait 应为 0 到 " + number(kMaxWaitMs) + u" 毫秒"; break;
        case Fault::HoldOutOfRange: what = u"hold 应为 0 到 " + number(kMaxHoldMs) + u" 毫秒"; break;
        case Fault::HoldNotAllowed: what = u"这种步骤没有 hold"; break;
        case Fault::HoldLongerThanWait: what = u"按住的时间（hold，双击算两次）比 wait 长"; break;
        case Fault::RepeatedOption: what = Utf16(error.subject) + u" 重复了"; break;
        case Fault::UnexpectedText: what = u"多余的内容" + Quoted(error.subject); break;
        case Fault::AlreadyPressed: what = button() + u"已经按下，还没有松开"; break;
        case Fault::NotPressed: what = u"松开的" + button() + u"没有按下"; break;
        case Fault::NeverReleased: what = u"按下的" + button() + u"到文件末尾都没有松开"; break;
    }
    return what;
}

std::string PositionText(const std::optional<Point>& at) {
    if (!at) return "here";
    return base::ToDecimal(at->x) + "," + base::ToDecimal(at->y);
}

std::string FormatStep(const Step& step) {
    std::string line(StepWord(step.kind));
    if (step.kind == StepKind::Key) {
        line += " " + ComboText(step.key);
    } else {
        if (step.kind != StepKind::Move) line += " " + std::string(ButtonWord(step.button));
        line += " " + PositionText(step.at);
    }
    const bool holds = step.kind == StepKind::Click || step.kind == StepKind::Double || step.kind == StepKind::Key;
    if (holds && step.holdMs != 0) line += " hold " + base::ToDecimal(step.holdMs);
    return line + " wait " + base::ToDecimal(step.waitMs);
}

std::string FormatSequence(const Sequence& steps) {
    std::string text = "# Vorlim sequence\r\n";
    for (const Step& step : steps)
        text += FormatStep(step) + "\r\n";
    return text;
}

}  // namespace sequence
