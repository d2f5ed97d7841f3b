#include "base/number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace base {

namespace {

// A non-negative decimal number: its digits, most significant first, and how many of them follow
// the point (there are at least that many digits).
struct Decimal {
    std::string digits;
    int fraction = 0;
};

// n * 2^exponent, exactly.
Decimal ExactDecimal(uint64_t n, int exponent) {
    std::string d;  // least significant first while it is worked on
    do {
        d.push_back(static_cast<char>('0' + n % 10));
        n /= 10;
    } while (n != 0);
    const auto times = [&d](int factor) {
        int carry = 0;
        for (char& c : d) {
            const int v = (c - '0') * factor + carry;
            c = static_cast<char>('0' + v % 10);
            carry = v / 10;
        }
        for (; carry != 0; carry /= 10)
            d.push_back(static_cast<char>('0' + carry % 10));
    };
    int fraction = 0;
    for (; exponent > 0; --exponent)
        times(2);
    for (; exponent < 0; ++exponent, ++fraction)
        times(5);  // halving is times 5 with one more digit after the point
    if (d.size() < static_cast<size_t>(fraction)) d.resize(static_cast<size_t>(fraction), '0');  // 0.0...
    std::reverse(d.begin(), d.end());
    return {d, fraction};
}

int Compare(const Decimal& a, const Decimal& b) {
    const int aWhole = static_cast<int>(a.digits.size()) - a.fraction;
    const int bWhole = static_cast<int>(b.digits.size()) - b.fraction;
    const int whole = std::max(aWhole, bWhole), width = whole + std::max(a.fraction, b.fraction);
    const auto digit = [whole](const Decimal& x, int xWhole, int position) {
        const int i = position - (whole - xWhole);
        return i >= 0 && i < static_cast<int>(x.digits.size()) ? x.digits[static_cast<size_t>(i)] : '0';
    };
    for (int position = 0; position < width; ++position) {
        const char da = digit(a, aWhole, position), db = digit(b, bWhole, position);
        if (da != db) return da < db ? -1 : 1;
    }
    return 0;
}

std::string Text(const Decimal& x) {
    std::string digits = x.digits;
    int fraction = x.fraction;
    while (fraction > 0 && digits.back() == '0') {
        digits.pop_back();
        --fraction;
    }
    const int whole = static_cast<int>(digits.size()) - fraction;
    if (whole <= 0) digits.insert(0, static_cast<size_t>(1 - whole), '0');
    if (fraction > 0) digits.insert(digits.size() - static_cast<size_t>(fraction), 1, '.');
    return digits;
}

// The fewest digits after the point that read back as `value` (finite, positive), the nearest such
// text when two qualify, the even one on a tie: what std::to_chars writes in fixed notation.
std::string ShortestFixed(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    const uint32_t biased = bits >> 23 & 0xff, field = bits & 0x7fffff;
    const uint64_t m = biased == 0 ? field : field | 1u << 23;
    const int e = biased == 0 ? -149 : static_cast<int>(biased) - 150;
    // Everything between the halfway points to the neighbours reads back as the value, the halfway
    // points themselves too when the value's last bit is even (ties go to even). Below a power of
    // two the neighbour is half as far.
    const bool narrowBelow = field == 0 && biased > 1;
    const Decimal exact = ExactDecimal(m, e);
    const Decimal low = narrowBelow ? ExactDecimal(4 * m - 1, e - 2) : ExactDecimal(2 * m - 1, e - 1);
    const Decimal high = ExactDecimal(2 * m + 1, e - 1);
    const bool inclusive = m % 2 == 0;
    const auto readsBack = [&](const Decimal& x) {
        const int lo = Compare(x, low), hi = Compare(x, high);
        return inclusive ? lo >= 0 && hi <= 0 : lo > 0 && hi < 0;
    };
    const size_t whole = exact.digits.size() - static_cast<size_t>(exact.fraction);
    for (int kept = 0; kept < exact.fraction; ++kept) {
        const size_t cut = whole + static_cast<size_t>(kept);
        Decimal down{exact.digits.substr(0, cut), kept};
        Decimal up = down;
        size_t i = up.digits.size();
        while (i > 0 && up.digits[i - 1] == '9')
            up.digits[--i] = '0';
        if (i == 0)
            up.digits.insert(0, 1, '1');
        else
            ++up.digits[i - 1];
        const bool downOk = readsBack(down), upOk = readsBack(up);
        if (!downOk && !upOk) continue;
        if (downOk != upOk) return Text(downOk ? down : up);
        // Both read back: the nearer one, the even one on a tie.
        const std::string_view rest = std::string_view(exact.digits).substr(cut);
        const int half = rest[0] != '5' ? (rest[0] < '5' ? -1 : 1)
                                        : (rest.find_first_not_of('0', 1) == std::string_view::npos ? 0 : 1);
        const bool downEven = down.digits.empty() || (down.digits.back() - '0') % 2 == 0;
        return Text(half < 0 || (half == 0 && downEven) ? down : up);
    }
    return Text(exact);
}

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

    // The C library's reader, correctly rounded, rather than std::from_chars, whose tables would make
    // up a tenth of the program. The body is plain digits with at most one point, and the program
    // never changes the C locale. Out of range, it gives infinity for huge literals, which every range
    // check refuses, and 0 for fractions too small for a double.
    char* stop = nullptr;
    const double value = std::strtod(body.c_str(), &stop);
    if (stop != body.c_str() + body.size()) return std::nullopt;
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
    // Written here: the C++ library's float writer brings 180 KB of tables for every precision.
    if (std::isnan(value)) return "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    return sign + ShortestFixed(std::fabs(value));
}

std::u16string_view TrimBlanksAndTabs(std::u16string_view text) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace base
