#pragma once
// A picture object as the system's picture loader makes it from GIF bytes, carrying the bytes it came from
// (so a picture given to the view can be stored again as it was loaded).

#include <windows.h>
#include <olectl.h>

#include <cstdint>
#include <vector>

#include "base/pixel_surface.h"
#include "controls/anigif/gif_memory.h"

namespace anigif {

class GifPicture {
  public:
    GifPicture() = default;
    GifPicture(GifPicture&& other) noexcept;
    GifPicture& operator=(GifPicture&& other) noexcept;
    GifPicture(const GifPicture&) = delete;
    GifPicture& operator=(const GifPicture&) = delete;
    ~GifPicture();

    // Loads the bytes with OleLoadPicture from a memory stream; an empty picture when it refuses them or when
    // `held` cannot take the memory the picture needs (its copy for the loader and its pixels, 4 bytes each).
    // The picture keeps `held`, with what the bytes had reserved in it already.
    static GifPicture FromBytes(std::vector<uint8_t> bytes, Reservation held = Reservation(&MemoryLedger::Process()));

    explicit operator bool() const { return picture_ != nullptr; }
    IPicture* get() const { return picture_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // Size in pixels at 96 dots per inch units of the picture (HIMETRIC converted).
    SIZE PixelSize() const;
    // The picture rendered over `background` into a surface of its pixel size.
    base::PixelSurface Render(base::Pixel background) const;

  private:
    std::vector<uint8_t> bytes_;
    IPicture* picture_ = nullptr;
    Reservation held_;
};

}  // namespace anigif
