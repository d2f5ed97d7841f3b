#pragma once
// Conversions between the decimal texts users type and numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Plain decimal text: blanks around it, an optional sign, digits with an optional fraction
// ("12", "-3.5", "+.5", "7."). Exponents, grouping and locale marks are refused.
std::optional<double> ParseDecimal(std::u16string_view text);
std::optional<double> ParseDecimal(std::string_view text);

// Nearest integer, halves to the even neighbour; nullopt for NaN or outside int32.
std::optional<int32_t> RoundHalfEvenToInt32(double value);

// ParseDecimal then RoundHalfEvenToInt32.
std::optional<int32_t> ParseWholeNumber(std::u16string_view text);
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// Blanks and tabs removed at both ends, as the number readers allow them.
std::u16string_view TrimBlanksAndTabs(std::u16string_view text);

std::u16string ToDecimal16(int64_t value);
std::string ToDecimal(int64_t value);

// Shortest decimal text, without an exponent, that reads back as the same float ("1920", "0.5");
// "inf", "-inf" and "nan" otherwise.
std::string ShortestDecimal(float value);

}  // namespace base
