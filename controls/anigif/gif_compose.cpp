#include "controls/anigif/gif_compose.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace anigif {

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

struct Rect {
    int32_t left, top, width, height;
};

// Frames lie inside the composite by construction; clipping keeps that true whatever the records say.
Rect FrameRect(const Composite& c, const FrameRecord& f) {
    Rect r;
    r.left = std::clamp(f.left, 0, c.width);
    r.top = std::clamp(f.top, 0, c.height);
    r.width = static_cast<int32_t>(std::min<int64_t>(f.width, c.width - r.left));
    r.height = static_cast<int32_t>(std::min<int64_t>(f.height, c.height - r.top));
    r.width = std::max(r.width, 0);
    r.height = std::max(r.height, 0);
    return r;
}

// Transparent with a mask, else black.
uint32_t Background(const Composite& c) {
    return c.hasMask ? 0 : kOpaque;
}

uint32_t* PixelAt(Composite& c, int32_t x, int32_t y) {
    return c.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(c.width) + x;
}

int64_t AreaOf(const Composite::Area& a) {
    return int64_t{a.right - a.left} * (a.bottom - a.top);
}

Composite::Area Bounds(const Composite::Area& a, const Composite::Area& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

void MarkUsed(Composite& c, const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    const Composite::Area a{r.left, r.top, r.left + r.width, r.top + r.height};
    for (const Composite::Area& u : c.used)
        if (u.left <= a.left && u.top <= a.top && u.right >= a.right && u.bottom >= a.bottom) return;
    if (c.used.size() < Composite::kMaxUsedRects) {
        c.used.push_back(a);
        return;
    }
    // Full: grow the rectangle that grows least.
    size_t best = 0;
    int64_t bestGrowth = INT64_MAX;
    for (size_t i = 0; i < c.used.size(); ++i) {
        const int64_t growth = AreaOf(Bounds(c.used[i], a)) - AreaOf(c.used[i]);
        if (growth < bestGrowth) best = i, bestGrowth = growth;
    }
    c.used[best] = Bounds(c.used[best], a);
}

void FillRect(Composite& c, const Rect& r, uint32_t value) {
    for (int32_t y = 0; y < r.height; ++y)
        std::fill_n(PixelAt(c, r.left, r.top + y), r.width, value);
}

// Copies between the rectangle and `saved`; false when the save area is too small (never for a loaded image).
bool CopyRect(Composite& c, const Rect& r, bool toSaved) {
    const size_t area = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    if (area == 0) return true;  // nothing to keep; the save area may not even exist
    if (area > c.saved.size()) return false;
    uint32_t* saved = c.saved.data();
    for (int32_t y = 0; y < r.height; ++y, saved += r.width) {
        uint32_t* row = PixelAt(c, r.left, r.top + y);
        if (toSaved)
            std::memcpy(saved, row, r.width * sizeof(uint32_t));
        else
            std::memcpy(row, saved, r.width * sizeof(uint32_t));
    }
    return true;
}

}  // namespace

void ClearCanvas(Composite& c) {
    if (!c.clean) {
        std::fill(c.pixels.begin(), c.pixels.end(), Background(c));
        c.clean = true;
    } else {
        for (const Composite::Area& u : c.used)
            FillRect(c, Rect{u.left, u.top, u.right - u.left, u.bottom - u.top}, Background(c));
    }
    c.used.clear();
}

void MarkAllUsed(Composite& c) {
    c.used.assign(1, Composite::Area{0, 0, c.width, c.height});
}

std::array<uint32_t, 256> FrameColors(const GifImage& image, size_t frame) {
    std::array<uint32_t, 256> colors{};
    if (frame >= image.frames.size()) return colors;
    const int32_t column = image.frames[frame].colorTable;
    const int32_t count = image.colorTables.Count(column);
    if (count > 0) std::copy_n(image.colorTables.Colors(column).begin(), count, colors.begin());
    return colors;
}

void ComposeFrame(GifImage& image, size_t frame, ComposePhase phase) {
    Composite& c = image.composite;
    if (!c.Present() || frame >= image.frames.size()) return;
    const FrameRecord& f = image.frames[frame];
    const Rect r = FrameRect(c, f);
    if (phase == ComposePhase::kBefore) {
        if (frame == 0) ClearCanvas(c);
        if (f.disposal == 3) CopyRect(c, r, true);
        return;
    }
    if (f.disposal == 2) FillRect(c, r, Background(c));
    if (f.disposal == 3) CopyRect(c, r, false);
}

void DrawFrame(GifImage& image, size_t frame) {
    Composite& c = image.composite;
    if (!c.Present() || !image.FrameInStrip(frame)) return;
    const FrameRecord& f = image.frames[frame];
    const Rect r = FrameRect(c, f);
    MarkUsed(c, r);

    std::array<uint32_t, 256> pixelOf = FrameColors(image, frame);
    for (uint32_t& p : pixelOf)
        p = kOpaque | (p & 0xFFFFFF);
    if (f.hasTransparency) pixelOf[f.transparentIndex] = 0;

    for (int32_t y = 0; y < r.height; ++y) {
        const uint8_t* src = image.frameStrip.Row(y) + f.stripX;
        uint32_t* dst = PixelAt(c, r.left, r.top + y);
        if (f.hasTransparency) {
            for (int32_t x = 0; x < r.width; ++x) {
                const uint32_t p = pixelOf[src[x]];
                dst[x] = p ? p : dst[x];
            }
        } else {
            for (int32_t x = 0; x < r.width; ++x)
                dst[x] = pixelOf[src[x]];
        }
    }
}

}  // namespace anigif
