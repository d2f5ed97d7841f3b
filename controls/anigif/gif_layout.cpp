#include "controls/anigif/gif_layout.h"

#include <algorithm>
#include <limits>

#include "base/number.h"

namespace anigif {

namespace {

int32_t RoundToPixels(double value) {
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return base::RoundHalfEvenToInt32(std::clamp(value, kLow, kHigh)).value_or(0);
}

}  // namespace

bool ComputeLayout(int32_t stretch,
                   int32_t imageWidth,
                   int32_t imageHeight,
                   int32_t& width,
                   int32_t& height,
                   float& scaleX,
                   float& scaleY) {
    if (imageWidth <= 0 || imageHeight <= 0) return false;
    const double ratioX = static_cast<double>(width) / imageWidth;
    const double ratioY = static_cast<double>(height) / imageHeight;
    float scale = 1;
    switch (stretch) {
        case kStretchNone:
            width = std::min(width, imageWidth);
            height = std::min(height, imageHeight);
            break;
        case kStretchProportional:
        case kStretchShrinkOnly:
            scale = static_cast<float>(std::min(ratioX, ratioY));
            if (stretch == kStretchShrinkOnly) scale = std::min(scale, 1.0f);
            width = RoundToPixels(static_cast<double>(imageWidth) * scale);
            height = RoundToPixels(static_cast<double>(imageHeight) * scale);
            break;
        case kStretchFill:
            scaleX = static_cast<float>(ratioX);
            scaleY = static_cast<float>(ratioY);
            return true;
        case kStretchActualSize:
            // The image's offsets can make it 65535 pixels wide: the control (and its paint buffer) stops at
            // the largest size a screen has.
            width = std::min(imageWidth, kMaxClientSide);
            height = std::min(imageHeight, kMaxClientSide);
            break;
        default: return false;
    }
    scaleX = scaleY = scale;
    return true;
}

DrawRect FrameDrawRect(const FrameRecord& frame, float scaleX, float scaleY, int32_t offsetX, int32_t offsetY) {
    DrawRect r;
    r.x = RoundToPixels(static_cast<double>(scaleX) * (int64_t{offsetX} + frame.left));
    r.y = RoundToPixels(static_cast<double>(scaleY) * (int64_t{offsetY} + frame.top));
    r.width = RoundToPixels(static_cast<double>(scaleX) * frame.width);
    r.height = RoundToPixels(static_cast<double>(scaleY) * frame.height);
    return r;
}

}  // namespace anigif
