#include "app/paced_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::PacedText;

TEST(PacedText, WritesAChangeAtMostOncePerFrameAndNeverTheSameTextTwice) {
    const struct {
        const char* row;
        const char16_t* text;
        int64_t now;
        bool write, waiting;
    } steps[] = {
        {"the first text is written at once", u"1", 0, true, false},
        {"a change within the frame waits", u"2", 5, false, true},
        {"a later one replaces it", u"3", 10, false, true},
        {"a frame after the last write: written", u"4", 16, true, false},
        {"the same text again: nothing", u"4", 40, false, false},
        {"a change long after: at once", u"5", 100, true, false},
        {"a change that comes back within the frame: nothing waits", u"6", 101, false, true},
        {"", u"5", 102, false, false},
    };
    PacedText paced(16);
    for (const auto& s : steps) {
        EXPECT_EQ(paced.Offer(s.text, s.now), s.write) << s.row;
        EXPECT_EQ(paced.waiting(), s.waiting) << s.row;
    }
}

// 1000 changes in a second, one per millisecond: one write per frame, and when the changes end the
// waiting text is the latest.
TEST(PacedText, AThousandChangesASecondEndOnTheLatest) {
    PacedText paced(16);
    int writes = 0;
    std::u16string shown;
    for (int64_t t = 0; t < 1000; ++t) {
        const std::u16string text = u"n" + std::u16string(1, static_cast<char16_t>(u'0' + t % 10));
        if (paced.Offer(text, t)) {
            ++writes;
            shown = text;
        }
    }
    EXPECT_EQ(writes, 1 + 999 / 16);  // at 0, 16, 32 ... 992
    ASSERT_TRUE(paced.waiting());
    EXPECT_EQ(paced.TakeWaiting(1000), u"n9");  // the changes ended
    EXPECT_FALSE(paced.waiting());
}

}  // namespace
