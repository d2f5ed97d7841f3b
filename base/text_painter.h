#pragma once
// Text on a pixel surface goes through this interface: GDI in the program, a deterministic block painter
// in native tests and tools, so every pixel a control paints around its caption is testable exactly.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/font_desc.h"
#include "base/pixel_surface.h"

namespace base {

// Combinable layout flags (the meanings of DrawText's).
enum TextFlags : uint32_t {
    kTextLeft = 0,
    kTextCenter = 1u << 0,
    kTextRight = 1u << 1,
    kTextTop = 0,
    kTextVCenter = 1u << 2,
    kTextBottom = 1u << 3,
    kTextSingleLine = 1u << 4,
    kTextWordBreak = 1u << 5,
    kTextNoPrefix = 1u << 6,    // "&" is a plain character
    kTextHidePrefix = 1u << 7,  // "&" marks are removed but the access key is not underlined
    kTextEndEllipsis = 1u << 8,
    kTextRtlReading = 1u << 9,
};

struct TextSize {
    int width = 0, height = 0;
    bool operator==(const TextSize&) const = default;
};

// A caption with its "&" marks resolved: "&&" is one "&", "&X" makes X the access key.
struct AccessKeyText {
    std::u16string text;
    int keyIndex = -1;  // index in text of the underlined character, -1 for none
    char16_t key = 0;   // that character, upper-cased when it is a Latin letter
};
AccessKeyText ParseAccessKey(std::u16string_view caption);

class TextPainter {
  public:
    virtual ~TextPainter() = default;
    // Pixels per inch the point sizes are converted with.
    int dpi() const { return dpi_; }
    void SetDpi(int dpi) { dpi_ = dpi > 0 ? dpi : 96; }
    // Height of a line of the font in pixels.
    virtual int LineHeight(const FontDesc& font) = 0;
    // Size of the text laid out with flags; wrapWidth limits lines with kTextWordBreak (0: no limit).
    virtual TextSize Measure(const FontDesc& font, std::u16string_view text, uint32_t flags, int wrapWidth = 0) = 0;
    // Draws the text inside r (clipped to it and to the surface's clip) in an opaque or premultiplied colour.
    virtual void Draw(PixelSurface& surface,
                      const Rect& r,
                      const FontDesc& font,
                      std::u16string_view text,
                      Pixel color,
                      uint32_t flags) = 0;

  private:
    int dpi_ = 96;
};

// Every character a solid cell (blank for spaces) of a fixed advance, lines of the font's pixel height; the
// access key underlined on the cell's last row. Deterministic on every platform.
class BlockTextPainter : public TextPainter {
  public:
    int LineHeight(const FontDesc& font) override;
    int Advance(const FontDesc& font);
    TextSize Measure(const FontDesc& font, std::u16string_view text, uint32_t flags, int wrapWidth = 0) override;
    void Draw(PixelSurface& surface,
              const Rect& r,
              const FontDesc& font,
              std::u16string_view text,
              Pixel color,
              uint32_t flags) override;
};

}  // namespace base
