#include "controls/teskbutton/button_canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/number.h"
#include "controls/teskbutton/button_glyph.h"
#include "controls/teskbutton/button_picture.h"

namespace teskbutton {

namespace {

int Channel(uint32_t color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}

base::Pixel ToPixel(uint32_t bgr) {
    return base::FromColorRef(bgr);
}

}  // namespace

//--- Colours

SystemColors::SystemColors() {
    // The classic scheme, so tests and tools paint as a default desktop does.
    values[kColorAppWorkspace] = Bgr(171, 171, 171);
    values[kColorBtnFace] = Bgr(240, 240, 240);
    values[kColorGrayText] = Bgr(109, 109, 109);
    values[kColorBtnText] = Bgr(0, 0, 0);
    values[kColorBtnShadow] = Bgr(160, 160, 160);
    values[kColorBtnHighlight] = Bgr(255, 255, 255);
    values[kColor3dDkShadow] = Bgr(105, 105, 105);
    values[kColor3dLight] = Bgr(227, 227, 227);
    values[kColorInfoBk] = Bgr(255, 255, 225);
    values[5] = Bgr(255, 255, 255);  // window
    values[8] = Bgr(0, 0, 0);        // window text
}

uint32_t TranslateColor(OleColor color, const SystemColors& system) {
    if (!(color & kSystemColorFlag)) return color & 0xFFFFFF;
    const uint32_t index = color & ~kSystemColorFlag;
    return index < kSystemColorCount ? system.values[index] & 0xFFFFFF : 0xFFFFFFFFu;
}

int RoundHalfEven(double value) {
    return base::RoundHalfEvenToInt32(value).value_or(0);
}

uint32_t ShiftColor(uint32_t color, float f) {
    const double delta = static_cast<double>(f) * 255.0;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int x = RoundHalfEven(Channel(color, shift) + delta);
        x = f > 0 ? std::min(x, 255) : std::max(x, 0);
        x = std::clamp(x, 0, 255);
        out |= static_cast<uint32_t>(x) << shift;
    }
    return out;
}

uint32_t AverageColor(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= static_cast<uint32_t>(RoundHalfEven((Channel(a, shift) + Channel(b, shift)) / 2.0)) << shift;
    return out;
}

//--- Canvas

ButtonCanvas::ButtonCanvas(base::PixelSurface& surface, const base::Rect& rect)
    : surface_(surface), x0_(rect.left), y0_(rect.top), w_(rect.width()), h_(rect.height()) {}

void ButtonCanvas::FillBox(const base::Rect& r, uint32_t color) {
    surface_.Fill(ToSurface(r), ToPixel(color));
}

void ButtonCanvas::FrameBox(int x, int y, int w, int h, uint32_t color) {
    surface_.Frame(ToSurface(base::Rect{x, y, x + w, y + h}), ToPixel(color));
}

void ButtonCanvas::DrawLine(int x1, int y1, int x2, int y2, uint32_t color) {
    surface_.Line(x1 + x0_, y1 + y0_, x2 + x0_, y2 + y0_, ToPixel(color));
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
        return ToPixel(out);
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
    surface_.SetPixel(x + x0_, y + y0_, ToPixel(color));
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

//--- Content

namespace {

bool HasDropDown(const ButtonLook& look) {
    return look.dropDownSymbol != 0 || look.dropDownSeparator;
}

bool DrawnChecked(const ButtonLook& look) {
    return look.mode != 0 && look.value;
}

uint32_t CaptionFlags(const ButtonLook& look) {
    return base::kTextWordBreak | (look.rightToLeft ? base::kTextRtlReading : 0u);
}

bool MovesWhenPressed(ButtonStyle style) {
    switch (static_cast<int>(style)) {
        case 0:
        case 1:
        case 5:
        case 6:
        case 7:
        case 10:
        case 11:
        case 12: return true;
        default: return false;
    }
}

}  // namespace

const ButtonPicture& CurrentPicture(const ButtonLook& look, const ButtonVisualState& state) {
    if (state.state == ButtonState::kPressed || DrawnChecked(look)) {
        if (look.pictureDown) return look.pictureDown;
        if (look.pictureHot) return look.pictureHot;
        return look.pictureNormal;
    }
    if (state.state == ButtonState::kHot && look.pictureHot) return look.pictureHot;
    return look.pictureNormal;
}

ContentLayout LayOutContent(const ButtonLook& look,
                            const ButtonVisualState& state,
                            base::TextPainter& text,
                            ButtonStyle style,
                            int W,
                            int H) {
    ContentLayout out;
    const ButtonPicture& picture = CurrentPicture(look, state);
    const int pw = picture ? picture.pixels->width() : 0;
    const int ph = picture ? picture.pixels->height() : 0;

    const int32_t align = EffectiveAlign(look.pictureAlign);
    const int32_t captionAlign = look.captionAlign == 0 || look.captionAlign == 2 ? look.captionAlign : 1;
    int areaWidth = W - 8;
    if (HasDropDown(look)) areaWidth = (align == 2 || align == 3) ? W - 24 : W - 16;
    const base::TextSize size = text.Measure(look.font, look.caption, CaptionFlags(look), std::max(areaWidth, 0));
    const int tw = size.width, th = size.height;

    int dx = 0;
    const int dy = (H - th) / 2;
    switch (captionAlign) {
        case 0: dx = 2; break;
        case 2: dx = W - tw - 4; break;
        default:
            dx = (W - tw + pw) / 2;
            if (HasDropDown(look)) dx -= 8;
            if (align >= 5) dx -= pw / 2;
            break;
    }
    out.caption = base::Rect{dx, dy, dx + tw, dy + th};
    if (picture) out.caption = AdjustCaptionForPicture(out.caption, align, captionAlign, pw, ph, W);
    if (captionAlign == 2 && HasDropDown(look)) out.caption = out.caption.Offset(-16, 0);
    if (style == ButtonStyle::kThemed) {
        out.caption.left = std::max(out.caption.left, 4);
        out.caption.top = std::max(out.caption.top, 4);
        out.caption.right = std::min(out.caption.right, W - 4);
        out.caption.bottom = std::min(out.caption.bottom, H - 4);
    }
    if (picture) {
        const bool blank = look.caption.find_first_not_of(u' ') == std::u16string::npos;
        out.picture = PlacePicture(out.caption, align, pw, ph, W, H, blank, HasDropDown(look));
    }
    if (look.dropDownSymbol != 0)
        out.symbol = base::Rect{W - 15, RoundHalfEven(H / 2.0 - 7), W, RoundHalfEven(H / 2.0 + 8)};
    if (state.state == ButtonState::kPressed && MovesWhenPressed(style)) {
        out.caption = out.caption.Offset(1, 1);
        out.picture = out.picture.Offset(1, 1);
        out.symbol = out.symbol.Offset(1, 1);
    }
    return out;
}

void DrawCaptionText(ButtonCanvas& canvas,
                     const ButtonLook& look,
                     base::TextPainter& text,
                     const base::Rect& rect,
                     uint32_t color,
                     int dx,
                     int dy) {
    text.Draw(canvas.surface(), canvas.ToSurface(rect.Offset(dx, dy)), look.font, look.caption, ToPixel(color),
              base::kTextCenter | CaptionFlags(look));
}

void DrawContent(ButtonCanvas& canvas,
                 const ButtonLook& look,
                 const ButtonVisualState& state,
                 base::TextPainter& text,
                 ButtonStyle style,
                 const OleColor* foreColor) {
    const int W = canvas.W(), H = canvas.H();
    const ContentLayout layout = LayOutContent(look, state, text, style, W, H);

    // The separator goes by where the caption was before a pressed look moved it.
    const int sunk = state.state == ButtonState::kPressed && MovesWhenPressed(style) ? 1 : 0;
    if (look.dropDownSeparator && W - 8 > layout.caption.right - sunk) {
        const uint32_t p = canvas.GetPixel(7, 7);
        canvas.DrawLine(W - 16, 3, W - 16, H - 3, ShiftColor(p, -0.1f));
        canvas.DrawLine(W - 15, 3, W - 15, H - 3, ShiftColor(p, +0.1f));
    }

    const ButtonPicture& picture = CurrentPicture(look, state);
    DrawButtonPicture(canvas.surface(), canvas.ToSurface(layout.picture), look, state, picture);

    const uint32_t base = Plain(look.backColor, state);
    const uint32_t plainText =
        state.enabled ? Plain(foreColor ? *foreColor : look.foreColor, state) : state.system.values[kColorGrayText];
    if (look.captionEffects > 0 && look.captionEffects <= 5) {
        const float up = look.captionEffects <= 2 ? 0.14f : 0.1f;
        switch (look.captionEffects) {
            case 1: DrawCaptionText(canvas, look, text, layout.caption, ShiftColor(base, up), -1, -1); break;
            case 2: DrawCaptionText(canvas, look, text, layout.caption, ShiftColor(base, up), 1, 1); break;
            case 3: DrawCaptionText(canvas, look, text, layout.caption, Bgr(192, 192, 192), 1, 1); break;
            default: {
                const uint32_t c = ShiftColor(base, look.captionEffects == 4 ? 0.1f : -0.1f);
                for (const auto& [ox, oy] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}})
                    DrawCaptionText(canvas, look, text, layout.caption, c, ox, oy);
                break;
            }
        }
        DrawCaptionText(canvas, look, text, layout.caption, plainText, 0, 0);
    }

    uint32_t captionColor = plainText;
    if (state.enabled && state.state == ButtonState::kHot) captionColor = Plain(look.foreColorHover, state);
    DrawCaptionText(canvas, look, text, layout.caption, captionColor, 0, 0);

    if (look.dropDownSymbol != 0) {
        base::Rect symbol = layout.symbol;
        const int s = static_cast<int>(style);
        if (state.state == ButtonState::kPressed && (s == 0 || s == 1 || s == 6 || s == 7 || s == 11 || s == 12))
            symbol = symbol.Offset(1, 1);
        DrawDropDownGlyph(canvas.surface(), text, canvas.ToSurface(symbol), DropDownGlyph(look.dropDownSymbol),
                          ToPixel(plainText));
    }
}

}  // namespace teskbutton
