#pragma once
// What every style painter is built from: the colour arithmetic that derives all shades from BackColor,
// the button's drawing steps in client coordinates (exactly as the styles give them: right and bottom
// exclusive, lines without their end point, gradients from an integer ramp), and the content (caption,
// picture, drop-down glyph) that each style draws at one point of its sequence.

#include <cstdint>

#include "base/pixel_surface.h"
#include "base/text_painter.h"
#include "controls/teskbutton/button_paint.h"

namespace teskbutton {

// Colours below are plain 0x00BBGGRR.
constexpr uint32_t Bgr(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;

// Each channel moved by f x 255 (with f's exact float value), rounded half to even, kept in 0..255.
uint32_t ShiftColor(uint32_t color, float f);
// Per channel the mean, rounded half to even.
uint32_t AverageColor(uint32_t a, uint32_t b);
// Nearest integer, halves to even (the layouts' "H/2 rounded").
int RoundHalfEven(double value);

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

// BackColor, ForeColor and friends made plain.
inline uint32_t Plain(OleColor color, const ButtonVisualState& state) {
    return TranslateColor(color, state.system);
}

}  // namespace teskbutton
