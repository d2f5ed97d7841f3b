#include "controls/teskbutton/button_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/teskbutton/button_canvas.h"

namespace teskbutton {
namespace {

constexpr std::array<uint8_t, 256> MakeTable(int numerator) {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<uint8_t>(std::min(255, i * numerator / 255));
    return t;
}
constexpr std::array<uint8_t, 256> kBrighten = MakeTable(293);
constexpr std::array<uint8_t, 256> kDarken = MakeTable(217);

uint32_t Channel(base::Pixel p, int shift) {
    return (p >> shift) & 0xFF;
}

// (k x l + d x (255 - l)) / 256 per channel, opaque.
base::Pixel Blend(base::Pixel k, base::Pixel d, uint32_t l) {
    const uint32_t keep = 255 - l;
    return 0xFF000000u | (((Channel(k, 16) * l + Channel(d, 16) * keep) >> 8) << 16) |
           (((Channel(k, 8) * l + Channel(d, 8) * keep) >> 8) << 8) | ((Channel(k, 0) * l + Channel(d, 0) * keep) >> 8);
}

base::Pixel Grey(base::Pixel s) {
    const double r3 = std::nearbyint(Channel(s, 16) * 0.3);
    const int g = std::clamp(RoundHalfEven(r3 + Channel(s, 8) * 0.59 + Channel(s, 0) * 0.11), 0, 255);
    return base::Rgb(static_cast<uint8_t>(g), static_cast<uint8_t>(g), static_cast<uint8_t>(g));
}

base::Pixel WithEffect(base::Pixel s, int32_t effect) {
    const std::array<uint8_t, 256>* table = effect == kEffectBrighten ? &kBrighten
                                            : effect == kEffectDarken ? &kDarken
                                                                      : nullptr;
    if (!table) return s;
    return (s & 0xFF000000u) | (uint32_t{(*table)[Channel(s, 16)]} << 16) | (uint32_t{(*table)[Channel(s, 8)]} << 8) |
           (*table)[Channel(s, 0)];
}

}  // namespace

uint8_t Brighten(uint8_t v) {
    return kBrighten[v];
}
uint8_t Darken(uint8_t v) {
    return kDarken[v];
}

int32_t EffectiveAlign(int32_t align) {
    return align >= 0 && align <= 8 ? align : 1;
}

base::Rect AdjustCaptionForPicture(base::Rect c, int32_t align, int32_t captionAlign, int pw, int ph, int W) {
    switch (EffectiveAlign(align)) {
        case 0:
        case 1:
            if (captionAlign != 1 && c.left < pw + 4) {
                c.left = pw + 4;
                c.right += pw + 4;
            }
            break;
        case 2:
        case 3:
            if (W - pw - 4 < c.right) {
                c.right = W - pw - 4;
                c.left -= pw + 4;
            }
            if (captionAlign == 1) c = c.Offset(-12, 0);
            break;
        case 4:
            if (captionAlign == 1) c = c.Offset(-16, 0);
            break;
        case 5:
        case 6: c = c.Offset(0, ph / 2); break;
        case 7:
        case 8: c = c.Offset(0, -(ph / 2)); break;
    }
    return c;
}

base::Rect
PlacePicture(const base::Rect& c, int32_t align, int pw, int ph, int W, int H, bool captionBlank, bool dropDown) {
    align = EffectiveAlign(align);
    int x = 0, y = 0;
    if (captionBlank || align == 4) {
        x = (W - pw) / 2 - (dropDown ? 8 : 0);
        y = (H - ph) / 2;
    } else {
        const int centreX = (W - pw) / 2, centreY = (H - ph) / 2;
        switch (align) {
            case 0: x = 3, y = centreY; break;
            case 1: x = c.left - pw - 4, y = centreY; break;
            case 2: x = W - pw - 3, y = centreY; break;
            case 3: x = c.right + 4, y = centreY; break;
            case 5: x = centreX, y = 4; break;
            case 6: x = centreX, y = c.top - ph - 2; break;
            case 7: x = centreX, y = H - ph - 4; break;
            case 8: x = centreX, y = c.bottom + 2; break;
        }
        if (dropDown && (align == 2 || align == 3)) x -= 16;
        if (dropDown && align >= 5) x -= 8;
        if (align == 2 || align == 3) x = std::max(x, c.right + 2);
    }
    return base::Rect{x, y, x + pw, y + ph};
}

PictureInk InkFor(const ButtonLook& look, const ButtonVisualState& state, PictureKind kind) {
    PictureInk ink;
    const bool hot = state.state == ButtonState::kHot;
    if (hot) ink.effect = look.pictureEffectOnOver;
    if (state.state == ButtonState::kPressed) ink.effect = look.pictureEffectOnDown;
    int disabled = 0;
    if (look.disabledPictureMode == 0) disabled = 52;
    if (look.disabledPictureMode == 1) disabled = RoundHalfEven(look.pictureOpacity * 0.75);
    if (kind == PictureKind::kAlphaBitmap)
        ink.opacity = !state.enabled ? disabled : hot ? look.pictureOpacityOnOver : look.pictureOpacity;
    else
        ink.opacity = hot ? look.pictureOpacityOnOver : state.enabled ? look.pictureOpacity : disabled;
    ink.grey = !state.enabled && look.disabledPictureMode == 1;
    ink.useMask = look.useMaskColor && kind != PictureKind::kAlphaBitmap;
    // A system colour as mask colour is looked up like every other colour of the button.
    ink.mask = kind == PictureKind::kIcon ? kSilver : Plain(look.maskColor, state);
    return ink;
}

void BlendPicture(base::PixelSurface& s,
                  int x,
                  int y,
                  const ButtonPicture& picture,
                  const PictureInk& ink,
                  const uint32_t* silhouette) {
    if (!picture || ink.opacity <= 0) return;
    const base::PixelSurface& pixels = *picture.pixels;
    const base::Rect area = base::Rect{x, y, x + pixels.width(), y + pixels.height()}.Intersect(s.clip());
    if (area.empty()) return;
    const uint32_t o = static_cast<uint32_t>(std::min(ink.opacity, 255));
    const bool alpha = picture.kind == PictureKind::kAlphaBitmap;
    // Compared with the picture's 0x00RRGGBB; an untranslatable mask (-1) has bits no colour has.
    const uint32_t mask = ink.mask > 0xFFFFFF ? ink.mask : base::FromColorRef(ink.mask) & 0xFFFFFF;
    const base::Pixel k = silhouette ? base::FromColorRef(*silhouette) : 0;
    for (int row = area.top; row < area.bottom; ++row) {
        const base::Pixel* in = pixels.row(row - y) + (area.left - x);
        base::Pixel* out = s.row(row) + area.left;
        for (int i = 0; i < area.width(); ++i) {
            const base::Pixel src = in[i];
            uint32_t m = o;
            if (alpha)
                m = (src >> 24) * o / 255;
            else if (ink.useMask && (src & 0xFFFFFF) == mask)
                continue;
            if (m == 0) continue;
            const base::Pixel colour = silhouette ? k : ink.grey ? Grey(src) : WithEffect(src, ink.effect);
            out[i] = m == 255 ? (colour | 0xFF000000u) : Blend(colour, out[i], m);
        }
    }
}

void DrawButtonPicture(base::PixelSurface& s,
                       const base::Rect& at,
                       const ButtonLook& look,
                       const ButtonVisualState& state,
                       const ButtonPicture& picture) {
    if (!picture) return;
    const PictureInk ink = InkFor(look, state, picture.kind);
    if (look.picturePushOnHover && state.state == ButtonState::kHot) {
        BlendPicture(s, at.left, at.top, picture, ink, &kSilver);
        BlendPicture(s, at.left - 2, at.top - 2, picture, ink, nullptr);
        return;
    }
    BlendPicture(s, at.left, at.top, picture, ink, nullptr);
    if (!look.pictureShadow) return;
    const uint32_t c = AverageColor(0x808080, Plain(look.backColor, state));
    const uint32_t far = ShiftColor(c, 0.05f), near = ShiftColor(c, -0.1f);
    BlendPicture(s, at.left + 2, at.top + 2, picture, ink, &far);
    BlendPicture(s, at.left + 1, at.top + 1, picture, ink, &near);
    BlendPicture(s, at.left, at.top, picture, ink, nullptr);
}

}  // namespace teskbutton
