#pragma once
// The sponsor popup's vertical motion, in twips. It starts a full window height below the screen, rises
// 50 twips per tick until its bottom edge lies on the screen's bottom edge, and after its close image
// sinks 60 twips per tick until its top reaches that edge. Both motions may run at once (closed while
// still rising): each tick is applied as it comes.

namespace windows {

inline constexpr int kRiseTwips = 50;
inline constexpr int kSinkTwips = 60;

class PopupSlide {
  public:
    // screenHeight and height in twips; the top starts at screenHeight + height.
    PopupSlide(int screenHeight, int height);

    int top() const { return top_; }
    int restingTop() const { return screenHeight_ - height_; }

    // One tick of the rise; true when the popup has come to rest (the rise timer goes off).
    bool Rise();
    // One tick of the sink; true when the popup is off the screen (the sink timer goes off, it unloads).
    bool Sink();

  private:
    int screenHeight_;
    int height_;
    int top_;
};

}  // namespace windows
