#include "base/number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace base {

namespace {

bool IsBlank(char32_t c) {
    return c == u' ' || c == u'\t';
}

// Works on any character type; only ASCII characters can make a valid number.
template <typename Char>
std::optional<double> ParseDecimalImpl(std::basic_string_view<Char> text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(static_cast<char32_t>(text[begin])))
        ++begin;
    while (end > begin && IsBlank(static_cast<char32_t>(text[end - 1])))
        --end;

    bool negative = false;
    if (begin < end && (text[begin] == Char('+') || text[begin] == Char('-'))) {
        negative = text[begin] == Char('-');
        ++begin;
    }

    // Copy the body as ASCII; anything else is not a number.
    std::string body;
    body.reserve(end - begin);
    int digits = 0, points = 0;
    for (size_t i = begin; i < end; ++i) {
        const auto c = static_cast<char32_t>(text[i]);
        if (c >= U'0' && c <= U'9') {
            ++digits;
        } else if (c == U'.') {
            ++points;
        } else {
            return std::nullopt;
        }
        body.push_back(static_cast<char>(c));
    }
    if (digits == 0 || points > 1) return std::nullopt;
    if (body.front() == '.') body.insert(body.begin(), '0');

    double value = 0;
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::fixed);
    if (ptr != body.data() + body.size()) return std::nullopt;
    // Out of range: huge literals become infinity, which every range check refuses; fractions too
    // small for a double are 0 (only a whole part that is not all zeros makes a number huge).
    if (ec == std::errc::result_out_of_range) {
        const std::string_view whole(body.data(), body.find('.') == std::string::npos ? body.size() : body.find('.'));
        value = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::optional<double> ParseDecimal(std::u16string_view text) {
    return ParseDecimalImpl(text);
}
std::optional<double> ParseDecimal(std::string_view text) {
    return ParseDecimalImpl(text);
}

std::optional<int32_t> RoundHalfEvenToInt32(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole < -2147483648.0 || whole > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(whole);
}

std::optional<int32_t> ParseWholeNumber(std::u16string_view text) {
    const auto value = ParseDecimal(text);
    return value ? RoundHalfEvenToInt32(*value) : std::nullopt;
}

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
    const auto value = ParseDecimal(text);
    return value ? RoundHalfEvenToInt32(*value) : std::nullopt;
}

std::string ToDecimal(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::u16string ToDecimal16(int64_t value) {
    const std::string narrow = ToDecimal(value);
    return std::u16string(narrow.begin(), narrow.end());
}

std::string ShortestDecimal(float value) {
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace base
