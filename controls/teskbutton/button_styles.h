#pragma once
// The painters of the styles other than 2 (button_styles_*.cpp), and what they share.

#include "base/pixel_surface.h"
#include "base/text_painter.h"
#include "controls/teskbutton/button_canvas.h"
#include "controls/teskbutton/button_paint.h"

namespace teskbutton {

// Styles 0, 1, 11 and 12: the system's 3-D edges.
void PaintClassicStyle(base::PixelSurface&,
                       const base::Rect&,
                       const ButtonLook&,
                       const ButtonVisualState&,
                       base::TextPainter&);
// Styles 3, 5, 8, 9 and 10: gradient faces.
void PaintStyle3(base::PixelSurface&,
                 const base::Rect&,
                 const ButtonLook&,
                 const ButtonVisualState&,
                 base::TextPainter&);
void PaintStyle5(base::PixelSurface&,
                 const base::Rect&,
                 const ButtonLook&,
                 const ButtonVisualState&,
                 base::TextPainter&);
void PaintStyle8(base::PixelSurface&,
                 const base::Rect&,
                 const ButtonLook&,
                 const ButtonVisualState&,
                 base::TextPainter&);
void PaintStyle9(base::PixelSurface&,
                 const base::Rect&,
                 const ButtonLook&,
                 const ButtonVisualState&,
                 base::TextPainter&);
void PaintStyle10(base::PixelSurface&,
                  const base::Rect&,
                  const ButtonLook&,
                  const ButtonVisualState&,
                  base::TextPainter&);
// Styles 4, 6 and 7: flat tool and fixed-palette faces.
void PaintStyle4(base::PixelSurface&,
                 const base::Rect&,
                 const ButtonLook&,
                 const ButtonVisualState&,
                 base::TextPainter&);
void PaintStyle6(base::PixelSurface&,
                 const base::Rect&,
                 const ButtonLook&,
                 const ButtonVisualState&,
                 base::TextPainter&);
void PaintStyle7(base::PixelSurface&,
                 const base::Rect&,
                 const ButtonLook&,
                 const ButtonVisualState&,
                 base::TextPainter&);
// Style 13: the theme's push button under the content (PaintButton sends it here only with a theme).
void PaintStyle13(base::PixelSurface&,
                  const base::Rect&,
                  const ButtonLook&,
                  const ButtonVisualState&,
                  base::TextPainter&);

// The theme's state for a push button: 4 disabled, 3 pressed, 2 hot, 5 default or focused, 1 normal.
int ThemeButtonState(const ButtonVisualState& state);

// System 3-D edges as DrawEdge draws them with all four sides: top and left in the light colour, then
// bottom and right (which take the top-right and bottom-left corners) in the dark one, inner ring inset by 1.
enum class Edge { kRaised, kRaisedInner, kSunken };
void DrawEdge(ButtonCanvas& c, const base::Rect& r, Edge edge, const SystemColors& system);

// A toggle or option button whose Value is set.
inline bool IsChecked(const ButtonLook& look) {
    return look.mode != 0 && look.value;
}
// H / 2 and friends rounded as the looks round them.
inline int Round(double v) {
    return RoundHalfEven(v);
}

}  // namespace teskbutton
