#pragma once
// The painters of the fourteen styles (button_style2.cpp, button_style13.cpp, button_styles_*.cpp), and
// what they share.

#include "base/pixel_surface.h"
#include "base/text_painter.h"
#include "controls/teskbutton/button_canvas.h"
#include "controls/teskbutton/button_content.h"
#include "controls/teskbutton/button_look.h"

namespace teskbutton {

// What a style painter paints with: the button's canvas (its client area, already filled with BackColor),
// its look and its state as PaintButton resolved them, and the text painter for the caption.
struct StylePaint {
    ButtonCanvas& c;
    const ButtonLook& look;
    const ButtonVisualState& state;
    base::TextPainter& text;
};
using StylePainter = void (*)(const StylePaint& p);

// Style 2: the rounded gradient button every window of the program stores.
void PaintStyle2(const StylePaint& p);
// Styles 0, 1, 11 and 12: the system's 3-D edges.
void PaintClassicStyle(const StylePaint& p);
// Styles 3, 5, 8, 9 and 10: gradient faces.
void PaintStyle3(const StylePaint& p);
void PaintStyle5(const StylePaint& p);
void PaintStyle8(const StylePaint& p);
void PaintStyle9(const StylePaint& p);
void PaintStyle10(const StylePaint& p);
// Styles 4, 6 and 7: flat tool and fixed-palette faces.
void PaintStyle4(const StylePaint& p);
void PaintStyle6(const StylePaint& p);
void PaintStyle7(const StylePaint& p);
// Style 13: the theme's push button under the content (PaintButton sends it here only with a theme).
void PaintStyle13(const StylePaint& p);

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
