#include "base/number.h"

#include <gtest/gtest.h>

#include "tests/common/printable.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using base::ParseDecimal;
using base::ParseWholeNumber;
using base::RoundHalfEvenToInt32;

TEST(ParseDecimal, AcceptsPlainDecimalForms) {
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"1", 1},    {u"5000", 5000}, {u" 100 ", 100}, {u"2.5", 2.5},           {u"-5", -5}, {u"+7", 7},
        {u".5", 0.5}, {u"7.", 7},      {u"\t42\t", 42}, {u"0005000.40", 5000.4}, {u"-0", 0},  {u"4999.5", 4999.5},
    };
    for (const auto& c : cases) {
        const auto got = ParseDecimal(c.text);
        ASSERT_TRUE(got.has_value()) << testing_support::Utf8(c.text);
        EXPECT_DOUBLE_EQ(*got, c.value) << testing_support::Utf8(c.text);
    }
}

TEST(ParseDecimal, RefusesAnythingElse) {
    const char16_t* cases[] = {
        u"",  u" ",   u"   ",   u"abc",  u"1a",  u"1 2", u"--1", u"+-1",  u"1.2.3",   u".",
        u"-", u"1e3", u"1,000", u"0x10", u"1,5", u"inf", u"nan", u"１２", u"1\u00a0", u"- 1",
    };
    for (const auto* text : cases)
        EXPECT_FALSE(ParseDecimal(text).has_value()) << testing_support::Utf8(text);
}

TEST(ParseDecimal, HugeLiteralsBecomeInfinityNotFailure) {
    const std::u16string huge(400, u'9');
    const auto got = ParseDecimal(huge);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(std::isinf(*got));
}

TEST(ParseDecimal, TinyFractionsBecomeZeroWithTheirSign) {
    const std::u16string zeros(400, u'0');
    for (const auto& [text, negative] :
         {std::pair{u"0." + zeros + u"1", false}, std::pair{u"-0." + zeros + u"1", true},
          std::pair{u"." + zeros + u"5", false}, std::pair{u"-000." + zeros + u"9", true}}) {
        const auto got = ParseDecimal(text);
        ASSERT_TRUE(got.has_value()) << text.size();
        EXPECT_EQ(*got, 0.0) << text.size();
        EXPECT_EQ(std::signbit(*got), negative) << text.size();
        EXPECT_EQ(RoundHalfEvenToInt32(*got), 0);
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in;
        int32_t out;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {1.4, 1},
                 {1.6, 2},
                 {4999.5, 5000},
                 {-2.5, -2},
                 {-3.5, -4},
                 {0.5, 0},
                 {-0.5, 0},
                 {2147483647.0, 2147483647},
                 {-2147483648.0, INT32_MIN},
                 {2147483646.5, 2147483646},
                 {-2147483648.4, INT32_MIN}};
    for (const auto& c : cases) {
        const auto got = RoundHalfEvenToInt32(c.in);
        ASSERT_TRUE(got.has_value()) << c.in;
        EXPECT_EQ(*got, c.out) << c.in;
    }
}

TEST(RoundHalfEven, OutOfRangeIsExplicit) {
    for (double v :
         {2147483647.5, 2147483648.0, -2147483648.6, 1e300, -1e300, double(INFINITY), -double(INFINITY), double(NAN)})
        EXPECT_FALSE(RoundHalfEvenToInt32(v).has_value()) << v;
}

TEST(ParseWholeNumber, CombinesBoth) {
    EXPECT_EQ(ParseWholeNumber(u" -300 "), -300);
    EXPECT_EQ(ParseWholeNumber("100.5"), 100);
    EXPECT_FALSE(ParseWholeNumber(u"99999999999").has_value());
    EXPECT_FALSE(ParseWholeNumber(u"x").has_value());
}

TEST(Decimal, TextForms) {
    EXPECT_EQ(base::ToDecimal16(15), u"15");
    EXPECT_EQ(base::ToDecimal(-2147483648LL), "-2147483648");
    EXPECT_EQ(base::ShortestDecimal(1920.0f), "1920");
    EXPECT_EQ(base::ShortestDecimal(1366.5f), "1366.5");
    EXPECT_EQ(base::ShortestDecimal(0.1f), "0.1");
    EXPECT_EQ(base::ShortestDecimal(-0.0f), "-0");
    EXPECT_EQ(base::ShortestDecimal(INFINITY), "inf");
    EXPECT_EQ(base::ShortestDecimal(-INFINITY), "-inf");
    EXPECT_EQ(base::ShortestDecimal(NAN), "nan");
}

// The program writes floats itself; the library's writer in fixed notation is the reference.
TEST(Decimal, ShortestFloatTextMatchesTheLibrary) {
    const auto reference = [](float v) {
        char buffer[128];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
        return std::string(buffer, r.ptr);
    };
    std::vector<float> values;
    for (int i = 0; i <= 5000; ++i)
        values.insert(values.end(), {float(i), i + 0.5f, i / 10.0f, i / 3.0f, i * 1000.0f + 0.25f});
    // Powers of two and their neighbours (the narrow gap below), the smallest and largest values.
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)});
    }
    values.insert(values.end(), {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(), 16777217.0f, 1e20f, 3.4e38f, 1e-45f, 0.3f});
    // A spread over every bit pattern of the positive finite floats.
    for (uint32_t bits = 1; bits < 0x7f800000u; bits += 7919 * 61)
        values.push_back(std::bit_cast<float>(bits));
    for (const float v : values) {
        ASSERT_EQ(base::ShortestDecimal(v), reference(v)) << std::hexfloat << v;
        ASSERT_EQ(base::ShortestDecimal(-v), "-" + reference(v)) << std::hexfloat << v;
    }
}

// The reader is the C library's: correctly rounded like the C++ one, which is the reference here.
TEST(ParseDecimal, ReadsTheNearestDouble) {
    const char* cases[] = {"0.1",
                           "2.675",
                           "4999.999999999999999",
                           "9007199254740993",
                           "0.30000000000000004441",
                           "123456789012345678901234567890.5",
                           "1.00000000000000011102230246251565404236316680908203125",
                           "1.00000000000000011102230246251565404236316680908203124",
                           "5000.0000000000000001"};
    for (const char* text : cases) {
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected, std::chars_format::fixed);
        const auto got = ParseDecimal(std::string_view(text));
        ASSERT_TRUE(got.has_value()) << text;
        EXPECT_EQ(*got, expected) << text;
    }
}

}  // namespace
