#pragma once
// The pixel surface on Windows: a top-down 32-bit DIB section selected into a memory DC, so GDI can draw
// into the same pixels and the result reaches the window in one blit. And the text painter that draws
// through GDI.

#include <windows.h>

#include <vector>

#include "base/pixel_surface.h"
#include "base/text_painter.h"
#include "runtime/handles_win.h"

namespace rt {

class DibSurface {
  public:
    DibSurface() = default;
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;
    ~DibSurface();

    // Makes the surface width x height (at least 1 x 1); the DIB is kept when the size is unchanged, so a
    // control repainting at its size allocates nothing. Contents are undefined after a change of size.
    // False when the DIB cannot be created (the surface is then empty).
    bool Resize(int width, int height);
    base::PixelSurface& surface() { return surface_; }
    HDC dc() const { return dc_.get(); }
    int width() const { return surface_.width(); }
    int height() const { return surface_.height(); }
    // Copies the whole surface to (x, y) of dc. GDI wrote with alpha 0 or not: the target takes the colour.
    void Present(HDC dc, int x = 0, int y = 0) const;

  private:
    struct DcTraits {
        static HDC Invalid() { return nullptr; }
        static void Close(HDC dc) { DeleteDC(dc); }
    };
    UniqueHandle<HDC, DcTraits> dc_;
    UniqueBitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
    base::PixelSurface surface_;
};

// Text through DrawTextW: drawn white on black into a scratch DIB, whose channels then serve as coverage
// for the colour, so text lands correctly on any background, translucent ones included.
class GdiTextPainter : public base::TextPainter {
  public:
    GdiTextPainter();
    int LineHeight(const base::FontDesc& font) override;
    base::TextSize Measure(const base::FontDesc& font,
                           std::u16string_view text,
                           uint32_t flags,
                           int wrapWidth = 0) override;
    void Draw(base::PixelSurface& surface,
              const base::Rect& r,
              const base::FontDesc& font,
              std::u16string_view text,
              base::Pixel color,
              uint32_t flags) override;

    // A GDI font of the description at the painter's DPI, kept in a small cache (valid until the next call).
    HFONT Font(const base::FontDesc& font);

  private:
    struct CachedFont {
        base::FontDesc desc;
        int dpi = 0;
        UniqueFont font;
    };
    std::vector<CachedFont> fonts_;
    DibSurface scratch_;
};

// DrawText flags for our text flags.
UINT DrawTextFlags(uint32_t flags);

// Converting between Win32 and our rectangles.
inline base::Rect ToRect(const RECT& r) {
    return base::Rect{r.left, r.top, r.right, r.bottom};
}
inline RECT ToRECT(const base::Rect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

}  // namespace rt
