#pragma once
// The styled button's content: where the caption, the picture and the drop-down glyph go, and their
// drawing at the point of a style's sequence where it calls for them.

#include "base/pixel_surface.h"
#include "base/text_painter.h"
#include "controls/teskbutton/button_canvas.h"
#include "controls/teskbutton/button_look.h"

namespace teskbutton {

// Where the content goes, in client coordinates.
struct ContentLayout {
    base::Rect caption;
    base::Rect picture;  // empty without a picture
    base::Rect symbol;   // empty without a drop-down glyph
};

// The picture of the moment: the down picture when pressed or checked, the hot one when hot, each falling
// back to the plainer ones.
const ButtonPicture& CurrentPicture(const ButtonLook& look, const ButtonVisualState& state);

// The caption, picture and drop-down glyph, at the point of a style's sequence where it calls for them.
// `style` is the style being painted (style 13 falling back draws as 2); foreColor, when given, replaces
// the look's ForeColor (style 6 writes white there while pressed).
void DrawContent(ButtonCanvas& canvas,
                 const ButtonLook& look,
                 const ButtonVisualState& state,
                 base::TextPainter& text,
                 ButtonStyle style,
                 const OleColor* foreColor = nullptr);
// The layout DrawContent uses (exposed for tests).
ContentLayout LayOutContent(const ButtonLook& look,
                            const ButtonVisualState& state,
                            base::TextPainter& text,
                            ButtonStyle style,
                            int W,
                            int H);
// The caption inside rect moved by (dx, dy), centred, in a colour.
void DrawCaptionText(ButtonCanvas& canvas,
                     const ButtonLook& look,
                     base::TextPainter& text,
                     const base::Rect& rect,
                     uint32_t color,
                     int dx,
                     int dy);

}  // namespace teskbutton
