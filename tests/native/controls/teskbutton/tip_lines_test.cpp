#include "controls/teskbutton/tip_lines.h"

#include <gtest/gtest.h>

#include "tests/common/printable.h"

namespace {

// Each character one unit wide.
int Units(std::u16string_view text) {
    return static_cast<int>(text.size());
}

TEST(TipLines, BreakOnlyAtBlanksAndFillEachLine) {
    const struct {
        const char16_t* text;
        int width;
        const char16_t* lines;
    } cases[] = {
        {u"", 10, u""},
        {u"fits on one", 11, u"fits on one"},
        {u"200 次后停止 · 2 秒后停止 · 间隔 ±10 毫秒", 24, u"200 次后停止 · 2 秒后停止 · 间隔\n±10 毫秒"},
        {u"200 次后停止 · 2 秒后停止 · 间隔 ±10 毫秒", 8, u"200 次后停止\n· 2 秒后停止\n· 间隔 ±10\n毫秒"},
        {u"aaaa bb cc", 5, u"aaaa\nbb cc"},
        {u"longerthanthewidth a b", 5, u"longerthanthewidth\na b"},  // the system breaks the long word itself
        {u"a b\nc d e", 3, u"a b\nc d\ne"},                          // a break in the text starts a line
        {u"中文没有空格", 3, u"中文没有空格"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing_support::Utf8(c.text) + " in " + std::to_string(c.width));
        EXPECT_EQ(teskbutton::BreakAtBlanks(c.text, c.width, Units), c.lines);
    }
}

}  // namespace
