#pragma once
// Painting the view's picture onto a pixel surface: the composite, or a frame drawn on its own, scaled into
// the client area. Only pixels inside the surface's clip are read and written, so a paint costs the area it
// repaints, not the image. Nothing here changes the image.

#include <cstddef>
#include <cstdint>

#include "base/pixel_surface.h"
#include "controls/anigif/gif_image.h"

namespace anigif {

// Where the view puts the image in its client area.
struct ViewGeometry {
    float scaleX = 1, scaleY = 1;
    int32_t offsetX = 0, offsetY = 0;
    int32_t clientWidth = 0, clientHeight = 0;

    bool Stretched() const { return scaleX != 1 || scaleY != 1; }
};

// A rectangle from 64-bit sides, clamped to what 32 bits hold.
base::Rect ClampedRect(int64_t left, int64_t top, int64_t width, int64_t height);

// The composite over the whole client area when stretched, else 1:1 at the offset; transparent pixels keep
// what the surface holds.
void PaintComposite(base::PixelSurface& surface, const Composite& composite, const ViewGeometry& geometry);

// Frame i alone at its scaled place, in its own colours; its transparent pixels keep what the surface holds.
void PaintFrame(base::PixelSurface& surface, const GifImage& image, size_t frame, const ViewGeometry& geometry);

}  // namespace anigif
