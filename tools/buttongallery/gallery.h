#pragma once
// The button gallery: every look in every state, then rows of picture placements, picture effects and
// caption options, painted through the button's own painter onto one surface.

#include "base/pixel_surface.h"
#include "base/text_painter.h"
#include "controls/teskbutton/button_paint.h"

namespace gallery {

// The size RenderGallery paints.
base::Rect GalleryBounds();
void RenderGallery(base::PixelSurface& out, base::TextPainter& text, teskbutton::ThemePainter* theme);

// One button per look, two rows of seven, for a window.
base::Rect LooksBounds();
void RenderLooks(base::PixelSurface& out, base::TextPainter& text, teskbutton::ThemePainter* theme);

}  // namespace gallery
