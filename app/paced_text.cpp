#include "app/paced_text.h"

namespace app {

bool PacedText::Offer(const std::u16string& text, int64_t now) {
    if (anyWritten_ && text == written_) {
        waiting_ = false;  // back to what the label shows
        return false;
    }
    latest_ = text;
    if (anyWritten_ && now - lastWrite_ < frame_) {
        waiting_ = true;
        return false;
    }
    TakeWaiting(now);
    return true;
}

const std::u16string& PacedText::TakeWaiting(int64_t now) {
    waiting_ = false;
    anyWritten_ = true;
    written_ = latest_;
    lastWrite_ = now;
    return written_;
}

}  // namespace app
