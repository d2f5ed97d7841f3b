#include "app/click_rules.h"

#include <gtest/gtest.h>

#include "tests/common/printable.h"

#include <climits>

namespace {

TEST(CheckFrequency, EmptyIsItsOwnError) {
    EXPECT_EQ(std::get<app::FrequencyError>(app::CheckFrequency(u"")), app::FrequencyError::Empty);
    EXPECT_EQ(std::get<app::FrequencyError>(app::CheckFrequency(u" ")), app::FrequencyError::OutOfRange);
}

TEST(CheckFrequency, RangeEndsAndRounding) {
    const struct {
        const char16_t* text;
        int interval;  // 0: refused
    } cases[] = {{u"1", 1},   {u"5000", 5000},   {u"0.9999", 0}, {u"5000.0001", 0}, {u"1.5", 2},
                 {u"2.5", 2}, {u"4999.5", 5000}, {u"-1", 0},     {u"1e2", 0},       {u"１", 0}};
    for (const auto& c : cases) {
        const auto got = app::CheckFrequency(c.text);
        SCOPED_TRACE(testing_support::Utf8(c.text));
        if (c.interval)
            EXPECT_EQ(std::get<int32_t>(got), c.interval);
        else
            EXPECT_TRUE(std::holds_alternative<app::FrequencyError>(got));
    }
}

TEST(ClickCount, StopsAtTheLimit) {
    EXPECT_EQ(app::NextClickCount(0), 1);
    EXPECT_EQ(app::NextClickCount(INT_MAX - 1), INT_MAX);
    EXPECT_EQ(app::NextClickCount(INT_MAX), INT_MAX);
    const struct {
        int32_t count;
        uint32_t ticks;
        int32_t added;
    } cases[] = {{0, 0, 0},
                 {0, 16, 16},
                 {INT_MAX - 16, 16, INT_MAX},
                 {INT_MAX - 15, 16, INT_MAX},
                 {INT_MAX, 1, INT_MAX},
                 {0, UINT32_MAX, INT_MAX},
                 {1000, 1, 1001}};
    for (const auto& c : cases)
        EXPECT_EQ(app::AddedClickCount(c.count, c.ticks), c.added) << c.count << " + " << c.ticks;
}

TEST(LabelTexts, ExactForms) {
    EXPECT_EQ(app::ClickCountText(15), u"已点击的次数:15");
    EXPECT_EQ(app::CursorPositionText(-3, 1080), u"X: -3 Y: 1080");
    EXPECT_EQ(app::MouseButtonsText(3), u"你的鼠标是 3 键鼠标");
    EXPECT_EQ(app::ScreenResolutionText(1920, 1080), u"屏幕解析度是1920 * 1080");
}

TEST(ParseCoordinate, NeedsTwoWholeNumbers) {
    const auto ok = app::ParseCoordinate(u" 100 ", u"-200.5");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->x, 100);
    EXPECT_EQ(ok->y, -200);
    EXPECT_FALSE(app::ParseCoordinate(u"2147483648", u"0"));
    EXPECT_FALSE(app::ParseCoordinate(u"1", u"y"));
    EXPECT_FALSE(app::ParseCoordinate(u"", u"1"));
    EXPECT_TRUE(app::HasCoordinateTexts(u" ", u" "));
    EXPECT_FALSE(app::HasCoordinateTexts(u"1", u""));
}

}  // namespace
