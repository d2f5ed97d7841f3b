// Loading: the GIF bytes under the memory budget, the first frame at once and the others now or a little later
// (the deferred decoding), and how the load ends.

#include <limits>
#include <utility>

#include "controls/anigif/anigif_view.h"
#include "controls/anigif/gif_decoder.h"
#include "controls/anigif/gif_mirror.h"

namespace anigif {

bool AniGifView::Reserve(int64_t bytes) {
    return held_.Grow(bytes, budget_.view - gifBytes_.bytes());
}

int64_t AniGifView::Room() const {
    const int64_t room = budget_.view - gifBytes_.bytes() - held_.bytes();
    return budget_.process ? std::min(room, budget_.process->Available()) : room;
}

void AniGifView::Release() {
    StopFrameTimer();
    image_ = GifImage{};
    image_.loadedTable = 0;
    currentFrame_ = 0;
    composer_.Forget();
    decodePending_ = false;
    endsStopped_ = false;
    held_.Reset();
}

void AniGifView::DropGifData() {
    std::vector<uint8_t>().swap(gifData_);  // `= {}` would keep the capacity
    gifBytes_.Reset();
}

void AniGifView::Reset() {
    Release();
    DropGifData();
}

int32_t AniGifView::Load(std::vector<uint8_t> gifData) {
    return Load(std::move(gifData), Reservation(budget_.process));
}

int32_t AniGifView::Load(size_t size, const std::function<bool(std::span<uint8_t>)>& fill) {
    // The image shown now goes first, so old and new never take the budget together.
    Reset();
    Reservation held(budget_.process);
    std::vector<uint8_t> bytes;
    if (size == 0 || static_cast<uint64_t>(size) > static_cast<uint64_t>(budget_.view) ||
        !held.Grow(static_cast<int64_t>(size)) || !TryAllocate([&] { bytes.resize(size); }) || !fill(bytes))
        return Load(std::vector<uint8_t>{});
    return Load(std::move(bytes), std::move(held));
}

int32_t AniGifView::Load(std::vector<uint8_t> gifData, Reservation held) {
    int32_t frames = 0;
    if (!TryAllocate([&] { frames = LoadImage(std::move(gifData), std::move(held)); })) frames = 0;
    if (frames == 0) Reset();
    Refresh();
    return frames;
}

int32_t AniGifView::LoadImage(std::vector<uint8_t>&& gifData, Reservation&& held) {
    Reset();
    loops_ = 0;
    scaleX_ = scaleY_ = 0;
    if (gifData.empty()) return 0;
    // The bytes count against the view, at their capacity, as long as it holds them.
    const int64_t capacity = static_cast<int64_t>(gifData.capacity());
    gifData_ = std::move(gifData);
    gifBytes_ = std::move(held);
    if (capacity > budget_.view ||
        (gifBytes_.bytes() < capacity && !gifBytes_.Grow(capacity - gifBytes_.bytes(), budget_.view)))
        return 0;

    LoadOptions options;
    options.designTime = designTime();
    // Reserve checks the view's budget and the process's for both together.
    options.memoryBudget = options.recordBudget = Room();
    options.firstFrameOnly = true;
    options.reserve = [this](int64_t bytes) { return Reserve(bytes); };
    if (LoadGif(gifData_, image_, options) != GifStatus::kOk) return 0;
    loops_ = image_.loops;
    currentFrame_ = 1;
    composer_.Forget();
    ComputeLayout();

    const int32_t n = FrameCount();
    bool endNow = false;
    if (designTime()) {
        FinishDecoding(LoadEnd::kAsLoaded);
    } else {
        // Frame 1 shows at once; the others follow 20 ms later (or now), mirrored as they are decoded.
        ApplyMirror(image_, mirrored_, 0, true, false);
        image_.frame1Mirrored = true;
        decodePending_ = true;
        if (delayAnimation_ == 0 || n == 1 || !StartFrameTimer(TimerMode::kDeferredDecode)) {
            FinishPendingDecode();
            endsStopped_ = false;
            endNow = true;
        }
    }
    // The composite shows frame 1 before anything paints (a paint only copies it), also for the handlers of the
    // events below; Load repaints the view once.
    composer_.ComposeTo(image_, 1, Geometry(), nullptr);
    if (endNow) EndLoad();
    if (Running() && n == 1) RaiseFrameChanged(1, false);
    return n;
}

void AniGifView::DecodeRemaining() {
    DecodeFrames(gifData_, image_, 1, image_.frames.size());
    image_.loadedTable = -1;
    FinishDecoding(LoadEnd::kAsLoaded);
}

void AniGifView::FinishDecoding(LoadEnd end) {
    decodePending_ = false;
    image_.imageBlocks.clear();
    image_.imageBlocks.shrink_to_fit();
    ApplyMirror(image_, mirrored_, 0, designTime(), false);
    if (!Running()) return;
    DropGifData();
    counter_ = loops_;
    // A command given meanwhile decides what follows; only a pause remembers how the load would have ended.
    if (end == LoadEnd::kLeftToCaller) {
        endsStopped_ = (delayAnimation_ & 2) != 0;
        return;
    }
    EndLoad();
}

void AniGifView::EndLoad() {
    if (delayAnimation_ & 2)
        RaiseFrameChanged(1, false);
    else
        StartFrameTimer(TimerMode::kAnimation);
}

void AniGifView::CompletePendingLoad() {
    if (!decodePending_) return;
    FinishPendingDecode();
    endsStopped_ = false;
    EndLoad();
}

void AniGifView::FinishPendingDecode() {
    if (!decodePending_) return;
    StopFrameTimer();
    DecodeFrames(gifData_, image_, 1, image_.frames.size());
    image_.loadedTable = -1;
    FinishDecoding(LoadEnd::kLeftToCaller);
}

}  // namespace anigif
