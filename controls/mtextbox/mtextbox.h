#pragma once
// mTextBox, the framed input field, without its window: the painted frame, the hover ring's rule, the layout of the
// inner text box and the stored properties.

#include <string>
#include <utility>

#include "base/pixel_surface.h"
#include "runtime/property_bag.h"

namespace mtextbox {

// Sizes in pixels at 96 dots per inch.
constexpr int kFieldHeight = 22;
constexpr int kTextLeft = 6, kTextTop = 3, kTextHeight = 15;
constexpr int kTextMargin = 6;  // on each side of the inner text box
constexpr base::Pixel kBackground = base::Rgb(228, 244, 255);
constexpr base::Pixel kHoverRing = base::Rgb(133, 228, 255);
constexpr base::Pixel kFrame = base::Rgb(78, 160, 209);
constexpr int kHoverPollMs = 55;

// The frame over the whole client area: background, the hover ring when the pointer is inside, the blue
// frame, the white field and its soft two-pixel shading along the top and left.
void PaintFrame(base::PixelSurface& surface, const base::Rect& rect, bool mouseInside);

// Width of the inner text box for a field `width` wide (may be zero or negative for a tiny field).
inline int TextWidth(int width) {
    return width - 2 * kTextMargin;
}

// Whether the pointer left the field's window rectangle; a pointer exactly on the right or bottom
// coordinate still counts as inside.
inline bool PointerOutside(int x, int y, const base::Rect& window) {
    return x < window.left || x > window.right || y < window.top || y > window.bottom;
}

// The hover ring: set by a move over the field, cleared by the first poll that finds the pointer outside.
class HoverRing {
  public:
    bool inside() const { return inside_; }
    // A mouse move over the field or its text: true when the frame must be repainted.
    bool OnMouseMove() { return !std::exchange(inside_, true); }
    // A poll: true when the pointer has left (stop polling and repaint).
    bool OnPoll(int x, int y, const base::Rect& window) {
        if (!PointerOutside(x, y, window)) return false;
        inside_ = false;
        return true;
    }

  private:
    bool inside_ = false;
};

// Text and password character ("" for none), stored under "Text" and "PwdChr".
struct FieldProperties {
    std::u16string text;
    std::u16string pwdChr;
    static FieldProperties Load(const rt::PropertyBag& bag);
    void Save(rt::PropertyBag& bag) const;
};

}  // namespace mtextbox
