#include "controls/mtextbox/mtextbox.h"

namespace mtextbox {

namespace {

// The three shading bitmaps: 1 x 2 along the top, 2 x 1 along the left, 2 x 2 in the corner.
constexpr base::Pixel kShadeOuter = base::Rgb(207, 222, 234);
constexpr base::Pixel kShadeInner = base::Rgb(239, 244, 248);
constexpr base::Pixel kCorner[2][2] = {{base::Rgb(195, 214, 229), base::Rgb(202, 219, 232)},
                                       {base::Rgb(202, 219, 232), base::Rgb(227, 236, 243)}};

}  // namespace

void PaintFrame(base::PixelSurface& surface, const base::Rect& rect, bool mouseInside) {
    const int x = rect.left, y = rect.top, w = rect.width(), h = rect.height();
    surface.Fill(rect, kBackground);
    if (mouseInside) surface.Frame(rect, kHoverRing);
    surface.Frame(rect.Inset(1, 1), kFrame);
    surface.Fill(rect.Inset(2, 2), base::Rgb(255, 255, 255));
    // Stretched shading: the top strip from (4,2) over w-6 columns, the left one from (2,4) over h-6 rows.
    surface.Fill(base::Rect{x + 4, y + 2, x + w - 2, y + 3}, kShadeOuter);
    surface.Fill(base::Rect{x + 4, y + 3, x + w - 2, y + 4}, kShadeInner);
    surface.Fill(base::Rect{x + 2, y + 4, x + 3, y + h - 2}, kShadeOuter);
    surface.Fill(base::Rect{x + 3, y + 4, x + 4, y + h - 2}, kShadeInner);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            if (w > 2 + c && h > 2 + r) surface.SetPixel(x + 2 + c, y + 2 + r, kCorner[r][c]);
}

FieldProperties FieldProperties::Load(const rt::PropertyBag& bag) {
    return FieldProperties{bag.Read<std::u16string>(u"Text", u""), bag.Read<std::u16string>(u"PwdChr", u"")};
}

void FieldProperties::Save(rt::PropertyBag& bag) const {
    bag.Write(u"Text", text, std::u16string());
    bag.Write(u"PwdChr", pwdChr, std::u16string());
}

}  // namespace mtextbox
