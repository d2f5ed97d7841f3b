#include "controls/teskbutton/button_color.h"

#include <algorithm>

#include "base/number.h"

namespace teskbutton {

SystemColors::SystemColors() {
    // The classic scheme, so tests and tools paint as a default desktop does.
    values[kColorAppWorkspace] = Bgr(171, 171, 171);
    values[kColorBtnFace] = Bgr(240, 240, 240);
    values[kColorGrayText] = Bgr(109, 109, 109);
    values[kColorBtnText] = Bgr(0, 0, 0);
    values[kColorBtnShadow] = Bgr(160, 160, 160);
    values[kColorBtnHighlight] = Bgr(255, 255, 255);
    values[kColor3dDkShadow] = Bgr(105, 105, 105);
    values[kColor3dLight] = Bgr(227, 227, 227);
    values[kColorInfoBk] = Bgr(255, 255, 225);
    values[5] = Bgr(255, 255, 255);  // window
    values[8] = Bgr(0, 0, 0);        // window text
}

uint32_t TranslateColor(OleColor color, const SystemColors& system) {
    if (!(color & kSystemColorFlag)) return color & 0xFFFFFF;
    const uint32_t index = color & ~kSystemColorFlag;
    return index < kSystemColorCount ? system.values[index] & 0xFFFFFF : 0xFFFFFFFFu;
}

int RoundHalfEven(double value) {
    return base::RoundHalfEvenToInt32(value).value_or(0);
}

uint32_t ShiftColor(uint32_t color, float f) {
    const double delta = static_cast<double>(f) * 255.0;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int x = RoundHalfEven(Channel(color, shift) + delta);
        x = f > 0 ? std::min(x, 255) : std::max(x, 0);
        x = std::clamp(x, 0, 255);
        out |= static_cast<uint32_t>(x) << shift;
    }
    return out;
}

uint32_t AverageColor(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= static_cast<uint32_t>(RoundHalfEven((Channel(a, shift) + Channel(b, shift)) / 2.0)) << shift;
    return out;
}

}  // namespace teskbutton
