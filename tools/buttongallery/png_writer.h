#pragma once
// A PNG of an opaque pixel surface: 8-bit RGB, the image data in stored (uncompressed) deflate blocks, so
// no compression library is needed.

#include <cstdint>
#include <string>
#include <vector>

#include "base/pixel_surface.h"

namespace gallery {

std::vector<uint8_t> EncodePng(const base::PixelSurface& surface);
bool WritePng(const std::string& path, const base::PixelSurface& surface);

}  // namespace gallery
