#include "controls/teskbutton/button_canvas.h"

#include <algorithm>

namespace teskbutton {

ButtonCanvas::ButtonCanvas(base::PixelSurface& surface, const base::Rect& rect)
    : surface_(surface), x0_(rect.left), y0_(rect.top), w_(rect.width()), h_(rect.height()) {}

void ButtonCanvas::FillBox(const base::Rect& r, uint32_t color) {
    surface_.Fill(ToSurface(r), base::FromColorRef(color));
}

void ButtonCanvas::FrameBox(int x, int y, int w, int h, uint32_t color) {
    surface_.Frame(ToSurface(base::Rect{x, y, x + w, y + h}), base::FromColorRef(color));
}

void ButtonCanvas::DrawLine(int x1, int y1, int x2, int y2, uint32_t color) {
    surface_.Line(x1 + x0_, y1 + y0_, x2 + x0_, y2 + y0_, base::FromColorRef(color));
}

void ButtonCanvas::GradientFill(int x, int y, int w, int h, uint32_t c1, uint32_t c2, Gradient direction) {
    if (w <= 0 || h <= 0) return;
    const int n = direction == Gradient::kHorizontal ? w - 1 : direction == Gradient::kVertical ? h - 1 : w + h - 2;
    auto entry = [&](int i) {
        uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = Channel(c1, shift), b = Channel(c2, shift);
            // A single entry takes half of each colour; otherwise the ramp truncates toward zero.
            const int v = n == 0 ? a / 2 + b / 2 : a + (b - a) * i / n;
            out |= static_cast<uint32_t>(v) << shift;
        }
        return base::FromColorRef(out);
    };
    const base::Rect area = ToSurface(base::Rect{x, y, x + w, y + h}).Intersect(surface_.clip());
    if (area.empty()) return;
    // One ramp entry per row or column, not per pixel: a large button repaints in a fraction of the time.
    if (direction == Gradient::kVertical) {
        for (int sy = area.top; sy < area.bottom; ++sy)
            std::fill(surface_.row(sy) + area.left, surface_.row(sy) + area.right, entry(sy - (y + y0_)));
        return;
    }
    if (direction == Gradient::kHorizontal) {
        base::Pixel* first = surface_.row(area.top);
        for (int sx = area.left; sx < area.right; ++sx)
            first[sx] = entry(sx - (x + x0_));
        for (int sy = area.top + 1; sy < area.bottom; ++sy)
            std::copy(first + area.left, first + area.right, surface_.row(sy) + area.left);
        return;
    }
    for (int sy = area.top; sy < area.bottom; ++sy) {
        const int r = sy - (y + y0_);
        for (int sx = area.left; sx < area.right; ++sx) {
            const int j = sx - (x + x0_);
            int i = 0;
            switch (direction) {
                case Gradient::kHorizontal: i = j; break;
                case Gradient::kVertical: i = r; break;
                case Gradient::kDiagonalDown: i = j + r; break;
                case Gradient::kDiagonalUp: i = j + (h - 1 - r); break;
            }
            surface_.row(sy)[sx] = entry(i);
        }
    }
}

void ButtonCanvas::CornerPixels(uint32_t color) {
    SetPixel(1, 1, color);
    SetPixel(1, h_ - 2, color);
    SetPixel(w_ - 2, 1, color);
    SetPixel(w_ - 2, h_ - 2, color);
}

void ButtonCanvas::SetPixel(int x, int y, uint32_t color) {
    surface_.SetPixel(x + x0_, y + y0_, base::FromColorRef(color));
}

uint32_t ButtonCanvas::GetPixel(int x, int y) const {
    const base::Pixel p = surface_.GetPixel(x + x0_, y + y0_);
    return Bgr(base::RedOf(p), base::GreenOf(p), base::BlueOf(p));
}

void ButtonCanvas::FocusRect(int left, int top, int right, int bottom) {
    surface_.FocusRect(ToSurface(base::Rect{left, top, right, bottom}));
}

int RegionCorner(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::kRounded:
        case ButtonStyle::kRoundedGradient:
        case ButtonStyle::kPale:
        case ButtonStyle::kRoundedGradient2: return 3;
        case ButtonStyle::kLight:
        case ButtonStyle::kGradient2: return 4;
        default: return 0;
    }
}

}  // namespace teskbutton
