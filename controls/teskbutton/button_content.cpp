#include "controls/teskbutton/button_content.h"

#include <algorithm>
#include <string>

#include "controls/teskbutton/button_glyph.h"
#include "controls/teskbutton/button_picture.h"

namespace teskbutton {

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
    text.Draw(canvas.surface(), canvas.ToSurface(rect.Offset(dx, dy)), look.font, look.caption,
              base::FromColorRef(color), base::kTextCenter | CaptionFlags(look));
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
                          base::FromColorRef(plainText));
    }
}

}  // namespace teskbutton
