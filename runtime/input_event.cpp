#include "runtime/input_event.h"

#include <cmath>

namespace rt {

namespace {

float InTwips(int pixels, int dpi) {
    return dpi > 0 ? static_cast<float>(std::floor(pixels * 1440.0 / dpi)) : static_cast<float>(pixels);
}

}  // namespace

void RaiseMouse(const MouseEventHandler& event, const MouseArgs& args, int twipsDpiX, int twipsDpiY) {
    if (!event) return;
    auto button = static_cast<int16_t>(args.button);
    auto shift = static_cast<int16_t>(args.shift);
    float x = InTwips(args.x, twipsDpiX), y = InTwips(args.y, twipsDpiY);
    event(button, shift, x, y);
}

}  // namespace rt
