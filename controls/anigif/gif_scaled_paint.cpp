#include "controls/anigif/gif_scaled_paint.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "controls/anigif/gif_compose.h"
#include "controls/anigif/gif_layout.h"

namespace anigif {

namespace {

int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Put(base::Pixel& dst, base::Pixel p) {
    const uint32_t a = p >> 24;
    if (a == 255)
        dst = p;
    else if (p != 0)
        dst = base::BlendOver(dst, p);
}

// Draws a sw x sh source, given as premultiplied pixels by `source(x, y)`, into `dest` of the surface, only
// inside the clip. A different size scales by averaging the source pixels under each target pixel, so a paint
// reads the source only under the clip: its cost is the area it repaints, not the image.
template <typename Source>
void DrawScaled(base::PixelSurface& surface, const base::Rect& dest, int32_t sw, int32_t sh, const Source& source) {
    if (dest.empty() || sw <= 0 || sh <= 0) return;
    const base::Rect area = dest.Intersect(surface.clip());
    if (area.empty()) return;
    if (dest.width() == sw && dest.height() == sh) {
        for (int y = area.top; y < area.bottom; ++y) {
            base::Pixel* row = surface.row(y);
            for (int x = area.left; x < area.right; ++x)
                Put(row[x], source(x - dest.left, y - dest.top));
        }
        return;
    }
    const int64_t dw = dest.width(), dh = dest.height();
    std::vector<int32_t> x0(static_cast<size_t>(area.width())), x1(x0.size());
    for (int x = area.left; x < area.right; ++x) {
        const int64_t u = x - dest.left;
        const size_t i = static_cast<size_t>(x - area.left);
        x0[i] = static_cast<int32_t>(u * sw / dw);
        x1[i] = std::max(x0[i] + 1, static_cast<int32_t>((u + 1) * sw / dw));
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const int64_t v = y - dest.top;
        const int32_t y0 = static_cast<int32_t>(v * sh / dh);
        const int32_t y1 = std::max(y0 + 1, static_cast<int32_t>((v + 1) * sh / dh));
        base::Pixel* row = surface.row(y);
        for (int x = area.left; x < area.right; ++x) {
            const size_t i = static_cast<size_t>(x - area.left);
            if (x1[i] - x0[i] == 1 && y1 - y0 == 1) {
                Put(row[x], source(x0[i], y0));
                continue;
            }
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int32_t sy = y0; sy < y1; ++sy) {
                for (int32_t sx = x0[i]; sx < x1[i]; ++sx) {
                    const base::Pixel p = source(sx, sy);
                    sum[0] += p & 0xFF, sum[1] += (p >> 8) & 0xFF, sum[2] += (p >> 16) & 0xFF, sum[3] += p >> 24;
                }
            }
            const uint64_t n = static_cast<uint64_t>(x1[i] - x0[i]) * static_cast<uint64_t>(y1 - y0);
            auto mean = [n](uint64_t s) { return static_cast<uint32_t>((s + n / 2) / n); };
            Put(row[x], (mean(sum[3]) << 24) | (mean(sum[2]) << 16) | (mean(sum[1]) << 8) | mean(sum[0]));
        }
    }
}

}  // namespace

base::Rect ClampedRect(int64_t left, int64_t top, int64_t width, int64_t height) {
    return base::Rect{ClampToInt32(left), ClampToInt32(top), ClampToInt32(left + width), ClampToInt32(top + height)};
}

void PaintComposite(base::PixelSurface& surface, const Composite& c, const ViewGeometry& g) {
    const base::Rect dest = g.Stretched() ? ClampedRect(g.offsetX, g.offsetY, g.clientWidth, g.clientHeight)
                                          : ClampedRect(g.offsetX, g.offsetY, c.width, c.height);
    const uint32_t* pixels = c.pixels.data();
    const size_t stride = static_cast<size_t>(c.width);
    DrawScaled(surface, dest, c.width, c.height,
               [pixels, stride](int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * stride + x]; });
}

void PaintFrame(base::PixelSurface& surface, const GifImage& image, size_t frame, const ViewGeometry& g) {
    if (!image.FrameInStrip(frame)) return;
    const FrameRecord& f = image.frames[frame];
    std::array<uint32_t, 256> pixelOf = FrameColors(image, frame);
    for (uint32_t& p : pixelOf)
        p = 0xFF000000u | (p & 0xFFFFFF);
    if (f.hasTransparency) pixelOf[f.transparentIndex] = 0;
    const DrawRect d = FrameDrawRect(f, g.scaleX, g.scaleY, g.offsetX, g.offsetY);
    if (d.width < 1 || d.height < 1) return;
    const FrameStrip& strip = image.frameStrip;
    const int32_t stripX = f.stripX;
    DrawScaled(surface, ClampedRect(d.x, d.y, d.width, d.height), f.width, f.height,
               [&](int32_t x, int32_t y) { return pixelOf[strip.Row(y)[stripX + x]]; });
}

}  // namespace anigif
