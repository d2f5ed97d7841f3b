#pragma once
// Keeps the composite at the frame on show: moving to the next frame composes one step (the old frame's
// after-phase, the new frame's before-phase and drawing), frame 1 clears what the loop drew, and any other
// move composes from frame 1. It reports the client rectangles whose pixels changed, several small ones
// rather than their bounds, so a frame change repaints only those.

#include <cstdint>
#include <vector>

#include "base/pixel_surface.h"
#include "controls/anigif/gif_image.h"
#include "controls/anigif/gif_scaled_paint.h"

namespace anigif {

class FrameComposer {
  public:
    // The 1-based frame the composite shows, 0 for none.
    int32_t composed() const { return composed_; }
    // The composite no longer shows what it did (a new image, changed frames or colours): the next ComposeTo
    // composes from frame 1.
    void Forget() { composed_ = 0; }
    // Brings the composite (when the image has one) to `frame`. `changed`, when given, receives the client
    // rectangles to repaint: without a composite those of the frame shown before and of the new one.
    void ComposeTo(GifImage& image, int32_t frame, const ViewGeometry& geometry, std::vector<base::Rect>* changed);

  private:
    int32_t composed_ = 0;
};

}  // namespace anigif
