#include "controls/anigif/gif_mirror.h"

#include <algorithm>

#include "controls/anigif/gif_compose.h"

namespace anigif {

namespace {

template <typename Pixel>
void FlipArea(Pixel* origin, size_t stride, int32_t width, int32_t height, int32_t change) {
    if (width <= 0 || height <= 0) return;
    if (change & kMirrorLeftRight) {
        for (int32_t y = 0; y < height; ++y)
            std::reverse(origin + y * stride, origin + y * stride + width);
    }
    if (change & kMirrorTopBottom) {
        for (int32_t y = 0; y < height / 2; ++y) {
            Pixel* upper = origin + y * stride;
            Pixel* lower = origin + (height - 1 - y) * stride;
            std::swap_ranges(upper, upper + width, lower);
        }
    }
}

}  // namespace

void ApplyMirror(GifImage& image, int32_t mirrored, int32_t target, bool firstFrameOnly, bool includeComposite) {
    const size_t begin = image.frame1Mirrored ? 1 : 0;
    image.frame1Mirrored = false;
    const int32_t change = (mirrored ^ target) & (kMirrorLeftRight | kMirrorTopBottom);
    if (change == 0) return;

    const size_t end = firstFrameOnly ? std::min<size_t>(1, image.frames.size()) : image.frames.size();
    for (size_t i = begin; i < end; ++i) {
        FrameRecord& f = image.frames[i];
        if (image.FrameInStrip(i)) {
            FlipArea(image.frameStrip.pixels.data() + f.stripX, image.frameStrip.stride, f.width, f.height, change);
        }
        if (change & kMirrorLeftRight) f.left = image.overallWidth - (f.left + f.width);
        if (change & kMirrorTopBottom) f.top = image.overallHeight - (f.top + f.height);
    }

    Composite& c = image.composite;
    if (includeComposite && c.Present()) {
        FlipArea(c.pixels.data(), static_cast<size_t>(c.width), c.width, c.height, change);
        MarkAllUsed(c);
    }
}

}  // namespace anigif
