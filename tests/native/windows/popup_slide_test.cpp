#include "windows/popup_slide.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 1024-pixel screen at 15 twips per pixel and the popup's 3375 twips.
constexpr int kScreen = 1024 * 15, kHeight = 3375;

TEST(PopupSlide, RisesFiftyPerTickAndRestsFlush) {
    windows::PopupSlide slide(kScreen, kHeight);
    EXPECT_EQ(slide.top(), kScreen + kHeight);
    EXPECT_FALSE(slide.Rise());
    EXPECT_EQ(slide.top(), kScreen + kHeight - 50);
    int ticks = 1;
    while (!slide.Rise())
        ++ticks;
    ++ticks;
    // 6750 twips to climb: 135 ticks of 50, the last one lands exactly.
    EXPECT_EQ(ticks, 135);
    EXPECT_EQ(slide.top(), kScreen - kHeight);
}

TEST(PopupSlide, LastRiseClampsToTheRestingTop) {
    windows::PopupSlide slide(1000, 130);  // 260 to climb: the sixth tick stops at 870 instead of 830
    std::vector<int> tops;
    bool rested = false;
    while (!rested) {
        rested = slide.Rise();
        tops.push_back(slide.top());
    }
    EXPECT_EQ(tops, (std::vector<int>{1080, 1030, 980, 930, 880, 870}));
}

TEST(PopupSlide, SinksSixtyPerTickUntilTheTopReachesTheEdge) {
    windows::PopupSlide slide(kScreen, kHeight);
    while (!slide.Rise()) {
    }
    int ticks = 0;
    bool gone = false;
    while (!gone) {
        gone = slide.Sink();
        ++ticks;
        if (!gone) EXPECT_LT(slide.top(), kScreen);
    }
    EXPECT_EQ(ticks, 57);  // 3375 / 60 rounded up
    EXPECT_EQ(slide.top(), kScreen - kHeight + 57 * 60);
}

TEST(PopupSlide, ClosedWhileRisingDriftsDownTenPerPair) {
    windows::PopupSlide slide(kScreen, kHeight);
    for (int i = 0; i < 100; ++i)
        slide.Rise();
    const int start = slide.top();
    ASSERT_LT(start, kScreen);  // on the screen, still rising
    for (int pair = 1; pair <= 5; ++pair) {
        EXPECT_FALSE(slide.Rise());
        EXPECT_FALSE(slide.Sink());
        EXPECT_EQ(slide.top(), start + pair * 10);
    }
}

TEST(PopupSlide, ClosedBeforeItShowsGoesAtTheFirstSink) {
    windows::PopupSlide slide(kScreen, kHeight);
    slide.Rise();
    EXPECT_TRUE(slide.Sink());
}

}  // namespace
