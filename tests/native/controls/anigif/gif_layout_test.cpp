#include "controls/anigif/gif_layout.h"

#include <gtest/gtest.h>

namespace {

using anigif::ComputeLayout;

TEST(ComputeLayout, SizesAndScalesByStretchMode) {
    const struct {
        int32_t stretch, w, h;
        float scaleX, scaleY;
        int32_t outW, outH;
    } cases[] = {
        // The image is 146 x 33.
        {0, 300, 100, 1, 1, 146, 33},     {0, 100, 20, 1, 1, 100, 20},
        {1, 292, 100, 2, 2, 292, 66},     {1, 146, 66, 1, 1, 146, 33},
        {1, 73, 100, 0.5f, 0.5f, 73, 16},  // 16.5 rounds to even
        {2, 292, 99, 2, 3, 292, 99},      {2, 10, 10, 10.0f / 146, 10.0f / 33, 10, 10},
        {3, 300, 100, 1, 1, 146, 33},     {3, 73, 100, 0.5f, 0.5f, 73, 16},
        {4, 10, 500, 1, 1, 146, 33},
    };
    for (const auto& c : cases) {
        int32_t w = c.w, h = c.h;
        float scaleX = -1, scaleY = -1;
        ASSERT_TRUE(ComputeLayout(c.stretch, 146, 33, w, h, scaleX, scaleY)) << c.stretch;
        EXPECT_FLOAT_EQ(scaleX, c.scaleX) << c.stretch << " " << c.w;
        EXPECT_FLOAT_EQ(scaleY, c.scaleY) << c.stretch << " " << c.w;
        EXPECT_EQ(w, c.outW) << c.stretch << " " << c.w;
        EXPECT_EQ(h, c.outH) << c.stretch << " " << c.w;
    }
}

TEST(ComputeLayout, ActualSizeNeverMakesTheControlLargerThanAScreen) {
    // A 1 x 1 frame at 65535, 65535 makes the image 65536 pixels each way.
    int32_t w = 10, h = 10;
    float scaleX = 0, scaleY = 0;
    ASSERT_TRUE(ComputeLayout(anigif::kStretchActualSize, 65536, 300, w, h, scaleX, scaleY));
    EXPECT_EQ(w, anigif::kMaxClientSide);
    EXPECT_EQ(h, 300);
    EXPECT_EQ(scaleX, 1);
}

TEST(ComputeLayout, ChangesNothingWithoutAnImageOrForAnUnknownMode) {
    for (auto [stretch, imageW, imageH] : {std::tuple{1, 0, 0}, {2, 10, 0}, {5, 10, 10}, {-1, 10, 10}}) {
        int32_t w = 50, h = 60;
        float scaleX = 7, scaleY = 8;
        EXPECT_FALSE(ComputeLayout(stretch, imageW, imageH, w, h, scaleX, scaleY));
        EXPECT_EQ(w, 50);
        EXPECT_EQ(h, 60);
        EXPECT_EQ(scaleX, 7);
        EXPECT_EQ(scaleY, 8);
    }
}

TEST(FrameDrawRect, ScalesOffsetPositionAndSize) {
    const anigif::FrameRecord f{.left = 5, .top = 3, .width = 28, .height = 11};
    const auto r = anigif::FrameDrawRect(f, 1.5f, 0.5f, 2, 2);
    EXPECT_EQ(r.x, 10);  // 1.5 x 7 = 10.5, to even
    EXPECT_EQ(r.y, 2);   // 0.5 x 5 = 2.5, to even
    EXPECT_EQ(r.width, 42);
    EXPECT_EQ(r.height, 6);  // 5.5, to even
}

}  // namespace
