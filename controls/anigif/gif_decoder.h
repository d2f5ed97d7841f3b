#pragma once
// From parsed records to colour indices: the choice of bitmaps, the memory budget, and the decoding of every
// frame into the shared strip.

#include <cstdint>
#include <functional>
#include <span>

#include "controls/anigif/gif_image.h"
#include "controls/anigif/lzw_decoder.h"

namespace anigif {

enum class CompositeUse {
    kAsNeeded,  // only when frames build on each other
    kAlways,    // tools and tests that want every displayed frame as pixels
};

struct LoadOptions {
    bool designTime = false;  // a designer shows frame 1 only: the strip holds just that frame
    CompositeUse composite = CompositeUse::kAsNeeded;
    // The strip, the composite and its disposal save.
    int64_t memoryBudget = kDefaultMemoryBudget;
    // The frame records and colour tables (GifImage::BookkeepingBytes), refused as the walk grows them.
    int64_t recordBudget = kDefaultMemoryBudget;
    // Decodes frame 1 only; the caller decodes the others later with DecodeFrames (the view's deferred decoding).
    bool firstFrameOnly = false;
    // Asked for each amount before it is allocated (the records and tables once the walk has grown them within
    // the budget, then the bitmaps); false refuses the load.
    std::function<bool(int64_t bytes)> reserve;
};

struct BitmapPlan {
    int32_t stripWidth = 0;
    int32_t stripHeight = 0;
    // False for one frame, at design time, and when every frame clears itself (disposal 2): then each frame
    // drawn alone over the background is the whole picture.
    bool needsComposite = false;
    // Transparency in the composite: when a frame clears or restores, when frame 1 is transparent, or when a
    // transparent frame can show what frame 1 does not cover. Otherwise the composite is opaque throughout.
    bool needsMask = false;
    int64_t stripBytes = 0;
    int64_t compositeBytes = 0;  // pixels and the disposal-3 save, when a composite is made

    int64_t TotalBytes() const { return stripBytes + compositeBytes; }
};

// Sizes from the file are 16-bit; every product here is computed in 64 bits.
BitmapPlan PlanBitmaps(const GifImage& image, bool designTime, CompositeUse composite);

// Allocates the zeroed strip (and the composite when planned) and gives each frame its strip column.
// kEmptyImage when the strip or the composite would have no pixel, kOverBudget beyond `memoryBudget`.
GifStatus CreateBitmaps(GifImage& image, const BitmapPlan& plan, int64_t memoryBudget);

// Decodes frames [first, end) into the strip; frames the strip does not hold are skipped. Damaged image data
// keeps what decoded, the rest of the frame stays index 0. `results`, when given, receives one entry per frame
// of the range.
void DecodeFrames(std::span<const uint8_t> gifData,
                  GifImage& image,
                  size_t first,
                  size_t end,
                  LzwResult* results = nullptr);

// ParseGif, PlanBitmaps, CreateBitmaps and DecodeFrames over every frame the strip holds (or frame 1): the one
// load path of the view and the tools. On failure `image` is left empty.
GifStatus LoadGif(std::span<const uint8_t> gifData, GifImage& image, const LoadOptions& options = {});

}  // namespace anigif
