// A repaint allocates nothing: every style, every state, with a picture, its shadow, caption effects and
// the drop-down part, counted by replacing the global allocation functions.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "controls/teskbutton/button_paint.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
                gAllocations = 0;
                gCounting = true;
                PaintButton(surface, surface.bounds(), look, state, text);
                gCounting = false;
                EXPECT_EQ(gAllocations, 0) << "style " << style << " state " << s;
            }
        }
    }
}

}  // namespace
}  // namespace teskbutton
