#pragma once
// The drawing steps every style painter is built from, in the button's client coordinates (exactly as the
// styles give them: right and bottom exclusive, lines without their end point, gradients from an integer
// ramp).

#include <cstdint>

#include "base/pixel_surface.h"
#include "controls/teskbutton/button_color.h"
#include "controls/teskbutton/button_look.h"

namespace teskbutton {

enum class Gradient : int { kHorizontal = 0, kVertical = 1, kDiagonalDown = 2, kDiagonalUp = 3 };

// The button's client area on a surface, W x H, with (0, 0) at rect's top left.
class ButtonCanvas {
  public:
    ButtonCanvas(base::PixelSurface& surface, const base::Rect& rect);

    int W() const { return w_; }
    int H() const { return h_; }
    base::PixelSurface& surface() { return surface_; }
    // A client rectangle on the surface.
    base::Rect ToSurface(const base::Rect& client) const { return client.Offset(x0_, y0_); }

    void FillBox(const base::Rect& r, uint32_t color);
    void FillAll(uint32_t color) { FillBox(base::Rect{0, 0, w_, h_}, color); }
    // A one-pixel frame inside (x, y)-(x + w, y + h).
    void FrameBox(int x, int y, int w, int h, uint32_t color);
    void Frame(uint32_t color) { FrameBox(0, 0, w_, h_, color); }
    void DrawLine(int x1, int y1, int x2, int y2, uint32_t color);
    void GradientFill(int x, int y, int w, int h, uint32_t c1, uint32_t c2, Gradient direction);
    // (1,1), (1,H-2), (W-2,1), (W-2,H-2): they soften the corners the rounded regions cut.
    void CornerPixels(uint32_t color);
    void SetPixel(int x, int y, uint32_t color);
    uint32_t GetPixel(int x, int y) const;  // 0x00BBGGRR
    // The dotted focus outline over (left, top)-(right, bottom), drawn by inverting.
    void FocusRect(int left, int top, int right, int bottom);

  private:
    base::PixelSurface& surface_;
    int x0_, y0_, w_, h_;
};

// The window region a style asks for: 0 a rectangle, else the corner ellipse of a rounded one.
int RegionCorner(ButtonStyle style);

// BackColor, ForeColor and friends made plain.
inline uint32_t Plain(OleColor color, const ButtonVisualState& state) {
    return TranslateColor(color, state.system);
}

}  // namespace teskbutton
