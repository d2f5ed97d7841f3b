#pragma once
// A 32-bit premultiplied pixel surface and the primitives every owner-drawn control paints with.
//
// A pixel is 0xAARRGGBB with the colour already multiplied by alpha; in memory it is B, G, R, A, which is
// the layout of a top-down 32-bit DIB section, so a surface can view a DIB's bits directly. Every primitive
// clips to the surface and to its clip rectangle: no coordinate, however far out, writes outside the pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace base {

using Pixel = uint32_t;

// Opaque colour from its channels.
constexpr Pixel Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}
// Opaque colour from a COLORREF-style value 0x00BBGGRR.
constexpr Pixel FromColorRef(uint32_t bgr) {
    return Rgb(static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>((bgr >> 8) & 0xFF),
               static_cast<uint8_t>((bgr >> 16) & 0xFF));
}
// Premultiplied colour from straight channels and alpha.
Pixel Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

constexpr uint8_t AlphaOf(Pixel p) {
    return static_cast<uint8_t>(p >> 24);
}
constexpr uint8_t RedOf(Pixel p) {
    return static_cast<uint8_t>(p >> 16);
}
constexpr uint8_t GreenOf(Pixel p) {
    return static_cast<uint8_t>(p >> 8);
}
constexpr uint8_t BlueOf(Pixel p) {
    return static_cast<uint8_t>(p);
}

// Source over destination, both premultiplied, the source first scaled by opacity (0 to 255).
Pixel BlendOver(Pixel dst, Pixel src, uint8_t opacity = 255);
// Linear mix of two premultiplied colours, weight 0 (a) to 256 (b).
Pixel Mix(Pixel a, Pixel b, int weight256);

// Half-open rectangle: left and top inside, right and bottom outside, as Win32's RECT.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect Intersect(const Rect& other) const;
    // Moved inwards by dx and dy on each side (negative grows it).
    Rect Inset(int dx, int dy) const;
    Rect Offset(int dx, int dy) const { return Rect{left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Rect&) const = default;
};

enum class GradientDirection { kVertical, kHorizontal };

class PixelSurface {
  public:
    PixelSurface() = default;
    // A surface that owns its pixels, all transparent black.
    PixelSurface(int width, int height);
    // A view of pixels owned elsewhere (a DIB section), stride in pixels. The pixels must outlive the view.
    static PixelSurface View(Pixel* pixels, int width, int height, int stridePixels);

    PixelSurface(PixelSurface&&) noexcept = default;
    PixelSurface& operator=(PixelSurface&&) noexcept = default;
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }
    Pixel* row(int y) { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }
    const Pixel* row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }

    // Owned surfaces only: new size, contents transparent; keeps the buffer when it is large enough, so a
    // control that paints at the same size allocates once. Negative sizes count as zero.
    void Resize(int width, int height);

    // Primitives draw only inside the clip (the whole surface by default).
    void SetClip(const Rect& clip) { clip_ = clip.Intersect(bounds()); }
    void ResetClip() { clip_ = bounds(); }
    const Rect& clip() const { return clip_; }

    Pixel GetPixel(int x, int y) const;  // 0 outside the surface
    void SetPixel(int x, int y, Pixel p);
    void BlendPixel(int x, int y, Pixel p, uint8_t opacity = 255);

    // Replaces the pixels of r.
    void Fill(const Rect& r, Pixel p);
    // Blends p over the pixels of r.
    void BlendFill(const Rect& r, Pixel p, uint8_t opacity = 255);
    // An outline of the given thickness just inside r.
    void Frame(const Rect& r, Pixel p, int thickness = 1);
    // From (x0, y0) to (x1, y1), the last point excluded as with LineTo.
    void Line(int x0, int y0, int x1, int y1, Pixel p);
    // From `from` at the first row (column) to `to` at the last, as GDI's gradient fill of a rectangle.
    void Gradient(const Rect& r, Pixel from, Pixel to, GradientDirection direction);
    // The dotted focus outline: every other pixel along the edge of r inverted, as DrawFocusRect does, so
    // drawing it twice restores the pixels.
    void FocusRect(const Rect& r);
    // Copies (replaces) the pixels of source's sourceRect to (x, y).
    void Copy(const PixelSurface& source, const Rect& sourceRect, int x, int y);
    // Blends source's sourceRect over this surface at (x, y), scaled by opacity.
    void AlphaBlit(const PixelSurface& source, const Rect& sourceRect, int x, int y, uint8_t opacity = 255);

  private:
    PixelSurface(Pixel* pixels, int width, int height, int stride);
    template <typename Op>
    void ForEachIn(const Rect& r, Op op);

    std::vector<Pixel> owned_;
    Pixel* pixels_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
    Rect clip_;
};

}  // namespace base
