#pragma once
// The drop-down symbol: the first character of DropDownSymbol's decimal text in the symbol font, where the
// digits 3 to 6 are the left, right, up and down arrows.

#include <cstdint>

#include "base/pixel_surface.h"
#include "base/text_painter.h"

namespace teskbutton {

// The character drawn for a DropDownSymbol value: the first of its decimal text ("-" when negative).
char16_t DropDownGlyph(int32_t symbol);

// Draws glyph with its cell's top left at cell's: the four arrows as pixels (the symbol font's shape at 14
// pixels: a 7-pixel base, 4 deep), any other character through the text painter in "Marlett".
void DrawDropDownGlyph(base::PixelSurface& s,
                       base::TextPainter& text,
                       const base::Rect& cell,
                       char16_t glyph,
                       base::Pixel colour);

}  // namespace teskbutton
