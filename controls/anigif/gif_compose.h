#pragma once
// Building the displayed picture in the composite, frame after frame, by the GIF disposal methods.
//
// One paint of frame i is: ComposeFrame(kBefore), DrawFrame, show the composite, ComposeFrame(kAfter). Frame 1
// starts from an empty canvas, so every loop starts afresh, and a paint repeated for the same frame gives the
// same picture.

#include <array>
#include <cstddef>
#include <cstdint>

#include "controls/anigif/gif_image.h"

namespace anigif {

enum class ComposePhase { kBefore, kAfter };

// kBefore: frame 1 clears the composite (to transparent, or to black without a mask); a disposal-3 frame saves
// the pixels under its rectangle. kAfter: disposal 2 clears the rectangle the same way, disposal 3 puts the
// saved pixels back; disposals 0 and 1 leave the frame in place. Nothing happens without a composite.
void ComposeFrame(GifImage& image, size_t frame, ComposePhase phase);

// Draws frame i into the composite at (left, top): opaque pixels replace what is there, transparent ones keep
// it. A frame the strip does not hold draws nothing.
void DrawFrame(GifImage& image, size_t frame);

// Empties the whole canvas (to transparent, or to black without a mask); after the first time only the part
// frames have drawn on since. Frame 1's kBefore phase does this.
void ClearCanvas(Composite& composite);
// Marks the whole canvas as drawn on, for changes that move pixels anywhere (mirroring).
void MarkAllUsed(Composite& composite);

// The 256 colours frame i is drawn with, 0x00RRGGBB: its table's entries, 0 after the table's count.
std::array<uint32_t, 256> FrameColors(const GifImage& image, size_t frame);

}  // namespace anigif
