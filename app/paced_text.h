#pragma once
// A label's text that may change far more often than a screen can show it (the click count at 1 ms).
// It is written only when it differs from the text written last, and at most once per frame: a change
// that comes sooner waits for a later change after the frame, or for the changes to end (the owner
// then takes it), so the label always ends on the latest text.

#include <cstdint>
#include <string>

namespace app {

class PacedText {
  public:
    // `frame` in the units of the times passed below.
    explicit PacedText(int64_t frame) : frame_(frame) {}

    // `text` is the latest at time `now`. True when it is to be written now (it then counts as
    // written); false when it is written already or has to wait (see waiting()).
    bool Offer(const std::u16string& text, int64_t now);
    // A text waits to be written.
    bool waiting() const { return waiting_; }
    // Takes the waiting text to write it now, its frame having passed or the changes having ended.
    const std::u16string& TakeWaiting(int64_t now);

  private:
    int64_t frame_;
    std::u16string latest_, written_;
    bool anyWritten_ = false;
    bool waiting_ = false;
    int64_t lastWrite_ = 0;
};

}  // namespace app
