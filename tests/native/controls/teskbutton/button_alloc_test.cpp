// A repaint allocates nothing: every style, every state, with a picture, its shadow, caption effects and
// the drop-down part, counted by replacing the global allocation functions.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "controls/teskbutton/button_paint.h"
#include "tests/common/allocation_watch.h"

namespace teskbutton {
namespace {

// Text that needs no memory: one solid cell per character.
class CellText : public base::TextPainter {
  public:
    int LineHeight(const base::FontDesc&) override { return 11; }
    base::TextSize Measure(const base::FontDesc&, std::u16string_view t, uint32_t, int) override {
        return {static_cast<int>(t.size()) * 7, 11};
    }
    void Draw(base::PixelSurface& s,
              const base::Rect& r,
              const base::FontDesc&,
              std::u16string_view t,
              base::Pixel c,
              uint32_t) override {
        s.BlendFill(base::Rect{r.left, r.top, r.left + static_cast<int>(t.size()) * 7, r.top + 11}.Intersect(r), c);
    }
};

TEST(ButtonPaintMemory, RepaintsAllocateNothing) {
    auto pixels = std::make_shared<base::PixelSurface>(16, 16);
    pixels->Fill(pixels->bounds(), base::Rgb(1, 2, 3));
    CellText text;
    base::PixelSurface surface(65, 25);
    for (int style = 0; style < kButtonStyleCount; ++style) {
        for (PictureKind kind : {PictureKind::kBitmap, PictureKind::kAlphaBitmap, PictureKind::kIcon}) {
            ButtonLook look;
            look.style = static_cast<ButtonStyle>(style);
            look.caption = u"A caption long enough to live on the heap";
            look.font.face = u"A font face name longer than a short string";
            look.pictureNormal = ButtonPicture{pixels, kind};
            look.pictureShadow = true;
            look.captionEffects = 4;
            look.dropDownSymbol = 1;  // drawn through the text painter
            look.dropDownSeparator = true;
            for (int s = 0; s < 3; ++s) {
                ButtonVisualState state;
                state.state = static_cast<ButtonState>(s);
                state.hasFocus = true;
                testing_support::allocations::count = 0;
                testing_support::allocations::counting = true;
                PaintButton(surface, surface.bounds(), look, state, text);
                testing_support::allocations::counting = false;
                EXPECT_EQ(testing_support::allocations::count, 0) << "style " << style << " state " << s;
            }
        }
    }
}

}  // namespace
}  // namespace teskbutton
