#include "controls/teskbutton/button_glyph.h"

#include <string_view>

namespace teskbutton {

char16_t DropDownGlyph(int32_t symbol) {
    if (symbol < 0) return u'-';
    while (symbol >= 10)
        symbol /= 10;
    return static_cast<char16_t>(u'0' + symbol);
}

void DrawDropDownGlyph(base::PixelSurface& s,
                       base::TextPainter& text,
                       const base::Rect& cell,
                       char16_t glyph,
                       base::Pixel colour) {
    const int x = cell.left, y = cell.top;
    switch (glyph) {
        case u'6':  // down
            for (int i = 0; i < 4; ++i)
                s.Fill(base::Rect{x + 3 + i, y + 5 + i, x + 10 - i, y + 6 + i}, colour);
            return;
        case u'5':  // up
            for (int i = 0; i < 4; ++i)
                s.Fill(base::Rect{x + 6 - i, y + 5 + i, x + 7 + i, y + 6 + i}, colour);
            return;
        case u'3':  // left
            for (int i = 0; i < 4; ++i)
                s.Fill(base::Rect{x + 5 + i, y + 7 - i, x + 6 + i, y + 8 + i}, colour);
            return;
        case u'4':  // right
            for (int i = 0; i < 4; ++i)
                s.Fill(base::Rect{x + 5 + i, y + 4 + i, x + 6 + i, y + 11 - i}, colour);
            return;
        default: {
            base::FontDesc marlett;
            marlett.face = u"Marlett";  // short enough to need no allocation
            marlett.points = 14.0 * 72.0 / text.dpi();
            const char16_t one[1] = {glyph};
            text.Draw(s, cell, marlett, std::u16string_view(one, 1), colour,
                      base::kTextWordBreak | base::kTextNoPrefix);
        }
    }
}

}  // namespace teskbutton
