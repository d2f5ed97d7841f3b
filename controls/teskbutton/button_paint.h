#pragma once
// The one entry that paints a styled button of any style onto a pixel surface. The styles' painters are
// in button_styles.h, what they are built from in button_canvas.h and button_content.h.

#include "base/pixel_surface.h"
#include "base/text_painter.h"
#include "controls/teskbutton/button_look.h"

namespace teskbutton {

// Paints the whole button into rect (its client area). A toggle or option button whose Value is true draws
// pressed, except in styles 0 and 6; style 13 without a theme draws as style 2.
void PaintButton(base::PixelSurface& surface,
                 const base::Rect& rect,
                 const ButtonLook& look,
                 const ButtonVisualState& state,
                 base::TextPainter& text);

}  // namespace teskbutton
