#pragma once
// One pass over everything the GIF view does with outside bytes: load, compose every frame, mirror, palettes,
// layout and the single-frame encoder, and the view itself playing and painting the frames. Shared by the fuzz target
// and the native replay of its regressions.

#include <cstdint>
#include <span>

namespace anigif_fuzz {

// Traps when an invariant breaks (an encoded frame that decodes differently, a mirror that does not undo);
// the sanitizers catch everything else.
void ExerciseAniGif(std::span<const uint8_t> data);

}  // namespace anigif_fuzz
