#include "controls/anigif/gif_frame_composer.h"

#include <algorithm>

#include "controls/anigif/gif_compose.h"
#include "controls/anigif/gif_layout.h"

namespace anigif {

namespace {

base::Rect Union(const base::Rect& a, const base::Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return base::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

// An image rectangle's place in the client area.
base::Rect ClientRectOf(const GifImage& image, const base::Rect& r, const ViewGeometry& g) {
    if (r.empty()) return {};
    const int64_t cw = g.clientWidth, ch = g.clientHeight;
    const int64_t W = image.overallWidth, H = image.overallHeight;
    if (!g.Stretched())
        return ClampedRect(int64_t{g.offsetX} + r.left, int64_t{g.offsetY} + r.top, r.width(), r.height());
    // Stretched over the client area; one more pixel each way for the averaging at the edges.
    const int64_t left = g.offsetX + r.left * cw / W - 1, top = g.offsetY + r.top * ch / H - 1;
    const int64_t right = g.offsetX + (r.right * cw + W - 1) / W + 1;
    const int64_t bottom = g.offsetY + (r.bottom * ch + H - 1) / H + 1;
    return ClampedRect(left, top, right - left, bottom - top);
}

// Where frame n drawn on its own lands in the client area.
base::Rect FrameClientRect(const GifImage& image, int32_t n, const ViewGeometry& g) {
    if (n < 1 || n > image.FrameCount()) return {};
    const DrawRect d = FrameDrawRect(image.frames[n - 1], g.scaleX, g.scaleY, g.offsetX, g.offsetY);
    const int64_t grow = g.Stretched() ? 1 : 0;
    return ClampedRect(int64_t{d.x} - grow, int64_t{d.y} - grow, int64_t{d.width} + 2 * grow,
                       int64_t{d.height} + 2 * grow);
}

}  // namespace

void FrameComposer::ComposeTo(GifImage& image, int32_t frame, const ViewGeometry& g, std::vector<base::Rect>* changed) {
    if (frame < 1 || frame > image.FrameCount() || composed_ == frame) return;
    Composite& c = image.composite;
    auto add = [changed](const base::Rect& r) {
        if (!changed || r.empty()) return;
        // Overlapping rectangles are repainted as one.
        for (base::Rect& known : *changed) {
            if (!known.Intersect(r).empty()) {
                known = Union(known, r);
                return;
            }
        }
        changed->push_back(r);
    };
    if (!c.Present()) {
        add(FrameClientRect(image, composed_, g));
        add(FrameClientRect(image, frame, g));
        composed_ = frame;
        return;
    }
    const base::Rect canvas{0, 0, c.width, c.height};
    auto addImageRect = [&](const base::Rect& r) { add(ClientRectOf(image, r.Intersect(canvas), g)); };
    auto frameRect = [&image](int32_t n) {
        const FrameRecord& f = image.frames[n - 1];
        return ClampedRect(f.left, f.top, f.width, f.height);
    };
    const size_t target = static_cast<size_t>(frame - 1);
    if (composed_ >= 1 && frame == composed_ + 1) {
        const size_t shown = static_cast<size_t>(composed_ - 1);
        if (image.frames[shown].disposal >= 2) addImageRect(frameRect(composed_));
        ComposeFrame(image, shown, ComposePhase::kAfter);
        ComposeFrame(image, target, ComposePhase::kBefore);
        DrawFrame(image, target);
    } else if (frame == 1) {
        // What the loop drew is cleared.
        if (!c.clean) addImageRect(canvas);
        for (const Composite::Area& u : c.used)
            addImageRect(base::Rect{u.left, u.top, u.right, u.bottom});
        ComposeFrame(image, 0, ComposePhase::kBefore);
        DrawFrame(image, 0);
    } else {
        for (size_t i = 0; i < target; ++i) {
            ComposeFrame(image, i, ComposePhase::kBefore);
            DrawFrame(image, i);
            ComposeFrame(image, i, ComposePhase::kAfter);
        }
        ComposeFrame(image, target, ComposePhase::kBefore);
        DrawFrame(image, target);
        addImageRect(canvas);
    }
    addImageRect(frameRect(frame));
    image.loadedTable = -1;
    composed_ = frame;
}

}  // namespace anigif
