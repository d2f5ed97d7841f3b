#include "runtime/input_event.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RaiseMouse, PositionsInPixelsOrWholeTwips) {
    const struct {
        int x, y, dpiX, dpiY;
        float wantX, wantY;
    } cases[] = {
        {7, -3, 0, 0, 7, -3},          // pixels, signed while captured
        {7, 2, 96, 96, 105, 30},       // 15 twips a pixel
        {3, 5, 144, 120, 30, 60},      // 10 and 12 twips a pixel
        {1, 2, 110, 110, 13, 26},      // 13.09 and 26.18 twips: whole twips, rounded down
        {-1, -1, 110, 110, -14, -14},  // down, also left of and above the window
        {11, 11, 110, 110, 144, 144},
    };
    for (const auto& c : cases) {
        float x = NAN, y = NAN;
        int16_t button = 0, shift = 0;
        rt::RaiseMouse([&](int16_t& b, int16_t& s, float& ex, float& ey) { button = b, shift = s, x = ex, y = ey; },
                       rt::MouseArgs{rt::kRightButton, rt::kCtrlMask, c.x, c.y}, c.dpiX, c.dpiY);
        EXPECT_EQ(button, rt::kRightButton);
        EXPECT_EQ(shift, rt::kCtrlMask);
        EXPECT_EQ(x, c.wantX) << c.x << " at " << c.dpiX;
        EXPECT_EQ(y, c.wantY) << c.y << " at " << c.dpiY;
    }
    rt::RaiseMouse(nullptr, rt::MouseArgs{});  // no handler: nothing to call
}

}  // namespace
