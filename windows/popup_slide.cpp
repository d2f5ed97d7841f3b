#include "windows/popup_slide.h"

namespace windows {

PopupSlide::PopupSlide(int screenHeight, int height)
    : screenHeight_(screenHeight), height_(height), top_(screenHeight + height) {}

bool PopupSlide::Rise() {
    top_ -= kRiseTwips;
    if (restingTop() >= top_) {
        top_ = restingTop();
        return true;
    }
    return false;
}

bool PopupSlide::Sink() {
    top_ += kSinkTwips;
    return top_ >= screenHeight_;
}

}  // namespace windows
