#include "base/pixel_surface.h"

#include <algorithm>
#include <cstdlib>

namespace base {
namespace {

// x * y / 255, rounded, for bytes.
constexpr uint32_t MulDiv255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

Pixel Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (uint32_t{a} << 24) | (MulDiv255(r, a) << 16) | (MulDiv255(g, a) << 8) | MulDiv255(b, a);
}

Pixel BlendOver(Pixel dst, Pixel src, uint8_t opacity) {
    if (opacity != 255) {
        src = (MulDiv255(src >> 24, opacity) << 24) | (MulDiv255((src >> 16) & 0xFF, opacity) << 16) |
              (MulDiv255((src >> 8) & 0xFF, opacity) << 8) | MulDiv255(src & 0xFF, opacity);
    }
    const uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0 && (src & 0xFFFFFF) == 0) return dst;
    const uint32_t keep = 255 - sa;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= std::min<uint32_t>(255, s + MulDiv255(d, keep)) << shift;
    }
    return out;
}

Pixel Mix(Pixel a, Pixel b, int weight256) {
    const int w = std::clamp(weight256, 0, 256);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        out |= static_cast<uint32_t>(ca + (((cb - ca) * w + 128) >> 8)) << shift;
    }
    return out;
}

Rect Rect::Intersect(const Rect& other) const {
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    if (r.empty()) return Rect{};
    return r;
}

Rect Rect::Inset(int dx, int dy) const {
    return Rect{left + dx, top + dy, right - dx, bottom - dy};
}

PixelSurface::PixelSurface(int width, int height) {
    Resize(width, height);
}

PixelSurface::PixelSurface(Pixel* pixels, int width, int height, int stride)
    : pixels_(pixels), width_(width), height_(height), stride_(stride), clip_{0, 0, width, height} {}

PixelSurface PixelSurface::View(Pixel* pixels, int width, int height, int stridePixels) {
    if (!pixels || width <= 0 || height <= 0 || stridePixels < width) return PixelSurface{};
    return PixelSurface(pixels, width, height, stridePixels);
}

void PixelSurface::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    owned_.assign(count, 0);
    pixels_ = owned_.empty() ? nullptr : owned_.data();
    width_ = count ? width : 0;
    height_ = count ? height : 0;
    stride_ = width_;
    clip_ = bounds();
}

template <typename Op>
void PixelSurface::ForEachIn(const Rect& r, Op op) {
    const Rect c = r.Intersect(clip_);
    for (int y = c.top; y < c.bottom; ++y) {
        Pixel* line = row(y);
        for (int x = c.left; x < c.right; ++x)
            op(line[x]);
    }
}

Pixel PixelSurface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return row(y)[x];
}

void PixelSurface::SetPixel(int x, int y, Pixel p) {
    if (clip_.Contains(x, y)) row(y)[x] = p;
}

void PixelSurface::BlendPixel(int x, int y, Pixel p, uint8_t opacity) {
    if (clip_.Contains(x, y)) row(y)[x] = BlendOver(row(y)[x], p, opacity);
}

void PixelSurface::Fill(const Rect& r, Pixel p) {
    ForEachIn(r, [p](Pixel& d) { d = p; });
}

void PixelSurface::BlendFill(const Rect& r, Pixel p, uint8_t opacity) {
    ForEachIn(r, [p, opacity](Pixel& d) { d = BlendOver(d, p, opacity); });
}

void PixelSurface::Frame(const Rect& r, Pixel p, int thickness) {
    if (r.empty() || thickness <= 0) return;
    const int tx = std::min(thickness, r.width()), ty = std::min(thickness, r.height());
    Fill(Rect{r.left, r.top, r.right, r.top + ty}, p);
    Fill(Rect{r.left, r.bottom - ty, r.right, r.bottom}, p);
    Fill(Rect{r.left, r.top + ty, r.left + tx, r.bottom - ty}, p);
    Fill(Rect{r.right - tx, r.top + ty, r.right, r.bottom - ty}, p);
}

void PixelSurface::Line(int x0, int y0, int x1, int y1, Pixel p) {
    // Bresenham in 64 bits, so far-out ends cannot overflow; horizontal and vertical lines fill directly.
    if (y0 == y1) {
        Fill(x0 <= x1 ? Rect{x0, y0, x1, y0 + 1} : Rect{x1 + 1, y0, x0 + 1, y0 + 1}, p);
        return;
    }
    if (x0 == x1) {
        Fill(y0 <= y1 ? Rect{x0, y0, x0 + 1, y1} : Rect{x0, y1 + 1, x0 + 1, y0 + 1}, p);
        return;
    }
    int64_t x = x0, y = y0;
    const int64_t dx = std::llabs(int64_t{x1} - x0), dy = -std::llabs(int64_t{y1} - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    const int64_t steps = std::max(dx, -dy);
    for (int64_t i = 0; i < steps; ++i) {
        if (clip_.Contains(static_cast<int>(x), static_cast<int>(y))) row(static_cast<int>(y))[x] = p;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void PixelSurface::Gradient(const Rect& r, Pixel from, Pixel to, GradientDirection direction) {
    const Rect c = r.Intersect(clip_);
    if (c.empty()) return;
    const bool vertical = direction == GradientDirection::kVertical;
    const int64_t span = std::max(1, (vertical ? r.height() : r.width()) - 1);
    auto colorAt = [&](int pos) {
        const int64_t offset = pos - (vertical ? r.top : r.left);
        return Mix(from, to, static_cast<int>(offset * 256 / span));
    };
    if (vertical) {
        for (int y = c.top; y < c.bottom; ++y) {
            const Pixel p = colorAt(y);
            Pixel* line = row(y);
            std::fill(line + c.left, line + c.right, p);
        }
    } else {
        for (int x = c.left; x < c.right; ++x) {
            const Pixel p = colorAt(x);
            for (int y = c.top; y < c.bottom; ++y)
                row(y)[x] = p;
        }
    }
}

void PixelSurface::FocusRect(const Rect& r) {
    if (r.empty()) return;
    auto invert = [this](int x, int y) {
        if (!clip_.Contains(x, y)) return;
        Pixel& d = row(y)[x];
        // Inverts within the premultiplied range, so the result stays a valid colour.
        const uint32_t a = d >> 24;
        uint32_t out = a << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= (a - std::min(a, (d >> shift) & 0xFF)) << shift;
        d = out;
    };
    // Every other pixel walking round the outline clockwise from the top-left corner.
    int64_t step = 0;
    auto visit = [&](int x, int y) {
        if ((step++ & 1) == 0) invert(x, y);
    };
    for (int x = r.left; x < r.right; ++x)
        visit(x, r.top);
    if (r.height() == 1) return;
    for (int y = r.top + 1; y < r.bottom; ++y)
        visit(r.right - 1, y);
    if (r.width() == 1) return;
    for (int x = r.right - 2; x >= r.left; --x)
        visit(x, r.bottom - 1);
    for (int y = r.bottom - 2; y > r.top; --y)
        visit(r.left, y);
}

void PixelSurface::Copy(const PixelSurface& source, const Rect& sourceRect, int x, int y) {
    const Rect src = sourceRect.Intersect(source.bounds());
    const Rect dst = src.Offset(x - sourceRect.left, y - sourceRect.top).Intersect(clip_);
    for (int dy = dst.top; dy < dst.bottom; ++dy) {
        const Pixel* in = source.row(dy - y + sourceRect.top) + (dst.left - x + sourceRect.left);
        std::copy(in, in + dst.width(), row(dy) + dst.left);
    }
}

void PixelSurface::AlphaBlit(const PixelSurface& source, const Rect& sourceRect, int x, int y, uint8_t opacity) {
    const Rect src = sourceRect.Intersect(source.bounds());
    const Rect dst = src.Offset(x - sourceRect.left, y - sourceRect.top).Intersect(clip_);
    for (int dy = dst.top; dy < dst.bottom; ++dy) {
        const Pixel* in = source.row(dy - y + sourceRect.top) + (dst.left - x + sourceRect.left);
        Pixel* out = row(dy) + dst.left;
        for (int i = 0; i < dst.width(); ++i)
            out[i] = BlendOver(out[i], in[i], opacity);
    }
}

}  // namespace base
