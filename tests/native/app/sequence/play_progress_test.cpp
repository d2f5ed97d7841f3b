#include "app/sequence/play_progress.h"

#include <gtest/gtest.h>

#include "tests/common/printable.h"

namespace {

TEST(PlayProgress, NamesThePassAndTheStepLastMade) {
    const struct {
        int64_t made;
        size_t steps;
        int32_t repeat;
        const char16_t* text;
    } cases[] = {
        {0, 6, 3, u"第 1/3 遍 · 第 0/6 步"},
        {1, 6, 3, u"第 1/3 遍 · 第 1/6 步"},
        {6, 6, 3, u"第 1/3 遍 · 第 6/6 步"},  // the pass's last step, before the next pass begins
        {7, 6, 3, u"第 2/3 遍 · 第 1/6 步"},
        {10, 6, 3, u"第 2/3 遍 · 第 4/6 步"},
        {18, 6, 3, u"第 3/3 遍 · 第 6/6 步"},
        {25, 1, 0, u"第 25 遍 · 第 1/1 步"},  // until stopped
        {3'000'000'000, 100'000, 100'000'000, u"第 30000/100000000 遍 · 第 100000/100000 步"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sequence::ProgressText(c.made, c.steps, c.repeat), c.text) << c.made;
}

}  // namespace
