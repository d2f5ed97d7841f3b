#pragma once
// A still picture of one stored frame as a single-image GIF89a.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "controls/anigif/gif_image.h"

namespace anigif {

// Layout: signature; the frame's width and height as the logical screen; a 256-entry global table holding the
// frame's table padded with zeros; a graphic control extension carrying only the transparent index when the
// frame has one; the image descriptor at (0, 0); LZW data at minimum code size 8 in 254-byte sub-blocks; the
// terminator and the trailer. The pixels are the frame as stored (mirroring included, no composition).
// Empty when the strip does not hold the frame.
std::vector<uint8_t> EncodeFramePicture(const GifImage& image, size_t frame);
// The most bytes EncodeFramePicture writes for a frame of this size: what it allocates, once.
size_t EncodedSizeBound(const FrameRecord& frame);

}  // namespace anigif
