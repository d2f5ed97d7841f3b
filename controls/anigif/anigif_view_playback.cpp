// Playback: the Action state machine, the timer in its two modes, loop counting and the delays.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "controls/anigif/anigif_view.h"

namespace anigif {

namespace {

constexpr int32_t kDeferredDecodeMs = 20;
// The system's shortest timer interval; a shorter one is raised to it as the system would.
constexpr int32_t kShortestInterval = 10;
constexpr int32_t kMinFrameDelayLow = 10;
constexpr int32_t kMinFrameDelayHigh = 32700;

int32_t AbsoluteLoops(int32_t loops) {
    return static_cast<int32_t>(std::min<int64_t>(std::llabs(int64_t{loops}), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t AniGifView::PauseForChange() {
    CompletePendingLoad();
    const int32_t action = action_;
    SetAction(kPause);
    return action;
}

bool AniGifView::StartFrameTimer(TimerMode mode) {
    if (action_ == kPlaying) return false;
    action_ = kStopped;
    if (!Loaded() || !Running() || (FrameCount() <= 1 && mode != TimerMode::kDeferredDecode)) return false;
    const int32_t interval = mode == TimerMode::kDeferredDecode ? kDeferredDecodeMs : FrameInterval();
    if (!host_.StartTimer(interval)) return false;
    timerMode_ = mode;
    action_ = kPlaying;
    return true;
}

void AniGifView::StopFrameTimer() {
    if (Running() && timerMode_ != TimerMode::kNone) host_.StopTimer();
    timerMode_ = TimerMode::kNone;
    action_ = kStopped;
}

int32_t AniGifView::FrameInterval() const {
    int32_t interval = steppedDelay_;
    if (interval == 0 && currentFrame_ >= 1 && currentFrame_ <= FrameCount())
        interval = std::max(image_.frames[currentFrame_ - 1].delay, minFrameDelay_);
    return std::max(interval, kShortestInterval);
}

void AniGifView::OnTimer() {
    switch (timerMode_) {
        case TimerMode::kAnimation: OnFrameTimer(); break;
        case TimerMode::kDeferredDecode: OnDeferredDecodeTimer(); break;
        case TimerMode::kNone: host_.StopTimer(); break;
    }
}

void AniGifView::OnFrameTimer() {
    // The timer is set again with the next frame's interval below, or stopped; it is not stopped first, so the
    // timing service keeps running between frames.
    const int32_t previous = currentFrame_;
    bool wrapped = false;
    if (++currentFrame_ > FrameCount()) {
        currentFrame_ = 1;
        wrapped = true;
    }
    bool continuing = true;
    if (FrameCount() == 1) {
        counter_ = 0;
        continuing = false;
    } else if (wrapped && loops_ != 0) {
        // At or below 0 the loops have run out, also when Loops was raised from 0 while playing.
        if (--counter_ <= 0) continuing = false;
    }
    // The last frame's timer goes off before the handler runs, so a handler that plays or restarts keeps its timer.
    if (!continuing) StopFrameTimer();
    ShowFrame(currentFrame_);
    RaiseFrameChanged(previous, true);
    if (!continuing) {
        host_.RaiseLoopsEnded();
        return;
    }
    // A handler that paused, stopped or reloaded the view has the last word.
    if (action_ != kPlaying || timerMode_ != TimerMode::kAnimation) return;
    if (!host_.StartTimer(FrameInterval())) {
        host_.StopTimer();
        timerMode_ = TimerMode::kNone;
        action_ = kStopped;
    }
}

void AniGifView::OnDeferredDecodeTimer() {
    StopFrameTimer();
    DecodeRemaining();
}

void AniGifView::SetAction(int32_t command) {
    if (!Loaded() || designTime()) return;
    if (command != kPause) endsStopped_ = false;
    switch (command) {
        case kStop:
        case kRestart:
            FinishPendingDecode();
            StopFrameTimer();
            counter_ = loops_;
            currentFrame_ = 1;
            ShowFrame(1);
            RaiseFrameChanged(1, false);
            if (command == kRestart && Loaded()) StartFrameTimer(TimerMode::kAnimation);
            break;
        case kPlay: StartFrameTimer(TimerMode::kAnimation); break;
        case kPause:
            if (action_ == kStopped) break;
            FinishPendingDecode();
            StopFrameTimer();
            action_ = kPaused;
            break;
        case kStep:
            FinishPendingDecode();
            StopFrameTimer();
            currentFrame_ = currentFrame_ % FrameCount() + 1;
            action_ = kPaused;
            ShowFrame(currentFrame_);
            RaiseFrameChanged(currentFrame_, false);
            break;
        default: break;
    }
}

void AniGifView::OnHide() {
    SetAction(kPause);
}

void AniGifView::OnShow() {
    if (action_ != kPaused) return;
    // Hidden while its load was still decoding: the load ends now as it would have.
    if (std::exchange(endsStopped_, false)) {
        action_ = kStopped;
        RaiseFrameChanged(1, false);
        return;
    }
    StartFrameTimer(TimerMode::kAnimation);
}

void AniGifView::RaiseFrameChanged(int32_t frame, bool fromTimer) {
    host_.RaiseFrameChanged(frame, fromTimer);
}

void AniGifView::SetLoops(int32_t loops) {
    const int32_t value = AbsoluteLoops(loops);
    if (value == loops_) return;
    loops_ = value;
    host_.PropertyChanged(u"Loops");
}

void AniGifView::LoadLoops(int32_t loops) {
    loops_ = AbsoluteLoops(loops);
    counter_ = loops_;
}

int32_t AniGifView::LoopsRemaining() const {
    if (!Loaded()) return 0;
    return loops_ == 0 ? std::numeric_limits<int32_t>::max() : counter_;
}

void AniGifView::SetMinFrameDelay(int32_t ms) {
    const int32_t value = std::clamp(ms, kMinFrameDelayLow, kMinFrameDelayHigh);
    if (value == minFrameDelay_) return;
    minFrameDelay_ = value;
    host_.PropertyChanged(u"Delay");
}

void AniGifView::SetSteppedDelay(int32_t ms) {
    steppedDelay_ = std::max(ms, 0);
}

void AniGifView::SetDelayAnimation(int32_t value) {
    if (value < 0 || value > 3 || value == delayAnimation_) return;
    delayAnimation_ = value;
    host_.PropertyChanged(u"DelayAnimation");
}

}  // namespace anigif
