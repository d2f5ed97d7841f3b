#pragma once
// How the image is scaled into the control, by the Stretch property.

#include <cstdint>

#include "controls/anigif/gif_image.h"

namespace anigif {

enum Stretch : int32_t {
    kStretchNone = 0,          // scale 1; the control shrinks to at most the image size
    kStretchProportional = 1,  // one scale that fits the control; the control takes the image's proportions
    kStretchFill = 2,          // each axis scaled to the control, which keeps its size
    kStretchShrinkOnly = 3,    // as proportional, never enlarged
    kStretchActualSize = 4,    // scale 1; the control takes exactly the image size
};

// The most pixels each way the image makes the control take (Stretch 4): a 4096 x 4096 paint buffer is 64 MiB.
inline constexpr int32_t kMaxClientSide = 4096;

// `width` and `height` are the control's client size in pixels, in and out; `imageWidth` and `imageHeight` the
// image's (overallWidth, overallHeight). Rounding is to the nearest integer, halves to even. Returns false and
// changes nothing for an empty image or a mode outside 0..4.
bool ComputeLayout(int32_t stretch,
                   int32_t imageWidth,
                   int32_t imageHeight,
                   int32_t& width,
                   int32_t& height,
                   float& scaleX,
                   float& scaleY);

struct DrawRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Where a frame drawn on its own lands in the control: the scaled offset plus position, and the scaled size.
DrawRect FrameDrawRect(const FrameRecord& frame, float scaleX, float scaleY, int32_t offsetX, int32_t offsetY);

}  // namespace anigif
