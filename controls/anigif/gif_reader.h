#pragma once
// The block walk over GIF87a / GIF89a bytes: frame records, colour tables, loop count, image block positions.

#include <cstdint>
#include <optional>
#include <span>

#include "controls/anigif/gif_image.h"

namespace anigif {

// Replaces `image` with what the walk finds. The walk ends quietly at the end of the data, at a trailer or any
// other unknown introducer, or at the frame limit; the images completed before that are the result.
// kOk means at least one frame. Pixels are not decoded here (see gif_decoder.h). The records and tables may take
// `bookkeepingLimit` bytes (GifImage::BookkeepingBytes); a file that asks for more is refused (kOverBudget)
// before they grow beyond it.
GifStatus ParseGif(std::span<const uint8_t> gifData, GifImage& image, int64_t bookkeepingLimit = INT64_MAX);

// The logical screen size of the header, for a look at bytes before they are loaded (a download's completion):
// nothing unless there are more than 14 bytes and the signature is GIF87a or GIF89a in any case.
struct LogicalScreen {
    int32_t width = 0;
    int32_t height = 0;
};
std::optional<LogicalScreen> ReadGifHeader(std::span<const uint8_t> gifData);

// Fields of an image descriptor the walk does not keep, read again for decoding and for tools.
struct ImageDescriptor {
    bool interlaced = false;
    bool hasLocalTable = false;
    int32_t minCodeSize = 0;
    size_t dataPos = 0;  // first sub-block of the image data
    size_t dataEnd = 0;  // end of the block as the walk measured it
};
// False when the block does not hold a descriptor, its table and the code size byte.
bool ReadImageDescriptor(std::span<const uint8_t> gifData, const ImageBlock& block, ImageDescriptor& out);

}  // namespace anigif
