#pragma once
// Mirroring flips the stored pixels once, so painting never has to.

#include <cstdint>

#include "controls/anigif/gif_image.h"

namespace anigif {

inline constexpr int32_t kMirrorLeftRight = 1;
inline constexpr int32_t kMirrorTopBottom = 2;

// Flips the frames by `mirrored` XOR `target` (bit 0 left-right, bit 1 top-bottom): each frame's record moves
// to the mirrored place in the overallWidth x overallHeight image and its strip area is flipped in place.
// Starts at frame 2 when frame 1 carries the frame-1-mirrored mark, which this clears. `firstFrameOnly` limits
// the work to frame 1; `includeComposite` flips the composite too.
void ApplyMirror(GifImage& image, int32_t mirrored, int32_t target, bool firstFrameOnly, bool includeComposite);

}  // namespace anigif
