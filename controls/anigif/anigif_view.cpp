#include "controls/anigif/anigif_view.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "base/number.h"
#include "controls/anigif/gif_compose.h"
#include "controls/anigif/gif_decoder.h"
#include "controls/anigif/gif_encoder.h"
#include "controls/anigif/gif_layout.h"
#include "controls/anigif/gif_mirror.h"
#include "controls/anigif/gif_palette.h"
#include "controls/anigif/gif_reader.h"

namespace anigif {

namespace {

constexpr int32_t kDeferredDecodeMs = 20;
// The system's shortest timer interval; a shorter one is raised to it as the system would.
constexpr int32_t kShortestInterval = 10;
constexpr int32_t kMinFrameDelayLow = 10;
constexpr int32_t kMinFrameDelayHigh = 32700;
constexpr int32_t kWindowFrameColor = 6;

int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t Round(double v) {
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return base::RoundHalfEvenToInt32(std::clamp(v, kLow, kHigh)).value_or(0);
}

base::Rect Union(const base::Rect& a, const base::Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return base::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

base::Rect RectOf(int64_t left, int64_t top, int64_t width, int64_t height) {
    return base::Rect{ClampToInt32(left), ClampToInt32(top), ClampToInt32(left + width), ClampToInt32(top + height)};
}

void Put(base::Pixel& dst, base::Pixel p) {
    const uint32_t a = p >> 24;
    if (a == 255)
        dst = p;
    else if (p != 0)
        dst = base::BlendOver(dst, p);
}

// Draws a sw x sh source, given as premultiplied pixels by `source(x, y)`, into `dest` of the surface, only
// inside the clip. A different size scales by averaging the source pixels under each target pixel, so a paint
// reads the source only under the clip: its cost is the area it repaints, not the image.
template <typename Source>
void DrawScaled(base::PixelSurface& surface, const base::Rect& dest, int32_t sw, int32_t sh, const Source& source) {
    if (dest.empty() || sw <= 0 || sh <= 0) return;
    const base::Rect area = dest.Intersect(surface.clip());
    if (area.empty()) return;
    if (dest.width() == sw && dest.height() == sh) {
        for (int y = area.top; y < area.bottom; ++y) {
            base::Pixel* row = surface.row(y);
            for (int x = area.left; x < area.right; ++x)
                Put(row[x], source(x - dest.left, y - dest.top));
        }
        return;
    }
    const int64_t dw = dest.width(), dh = dest.height();
    std::vector<int32_t> x0(static_cast<size_t>(area.width())), x1(x0.size());
    for (int x = area.left; x < area.right; ++x) {
        const int64_t u = x - dest.left;
        const size_t i = static_cast<size_t>(x - area.left);
        x0[i] = static_cast<int32_t>(u * sw / dw);
        x1[i] = std::max(x0[i] + 1, static_cast<int32_t>((u + 1) * sw / dw));
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const int64_t v = y - dest.top;
        const int32_t y0 = static_cast<int32_t>(v * sh / dh);
        const int32_t y1 = std::max(y0 + 1, static_cast<int32_t>((v + 1) * sh / dh));
        base::Pixel* row = surface.row(y);
        for (int x = area.left; x < area.right; ++x) {
            const size_t i = static_cast<size_t>(x - area.left);
            if (x1[i] - x0[i] == 1 && y1 - y0 == 1) {
                Put(row[x], source(x0[i], y0));
                continue;
            }
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int32_t sy = y0; sy < y1; ++sy) {
                for (int32_t sx = x0[i]; sx < x1[i]; ++sx) {
                    const base::Pixel p = source(sx, sy);
                    sum[0] += p & 0xFF, sum[1] += (p >> 8) & 0xFF, sum[2] += (p >> 16) & 0xFF, sum[3] += p >> 24;
                }
            }
            const uint64_t n = static_cast<uint64_t>(x1[i] - x0[i]) * static_cast<uint64_t>(y1 - y0);
            auto mean = [n](uint64_t s) { return static_cast<uint32_t>((s + n / 2) / n); };
            Put(row[x], (mean(sum[3]) << 24) | (mean(sum[2]) << 16) | (mean(sum[1]) << 8) | mean(sum[0]));
        }
    }
}

}  // namespace

//--- Loading

AniGifView::AniGifView(ViewHost& host, Hosting hosting, ViewBudget budget)
    : host_(host), hosting_(hosting), budget_(budget), gifBytes_(budget.process), held_(budget.process) {}

AniGifView::~AniGifView() {
    Release();
}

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
    composedFrame_ = 0;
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
    host_.Repaint(base::Rect{0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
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

    if (ParseGif(gifData_, image_, Room()) != GifStatus::kOk) return 0;
    if (!Reserve(image_.BookkeepingBytes())) return 0;
    const BitmapPlan plan = PlanBitmaps(image_, designTime(), CompositeUse::kAsNeeded);
    if (plan.TotalBytes() > Room() || !Reserve(plan.TotalBytes())) return 0;
    if (CreateBitmaps(image_, plan, plan.TotalBytes()) != GifStatus::kOk) return 0;

    loops_ = image_.loops;
    DecodeFrames(gifData_, image_, 0, 1);
    image_.loadedTable = -1;
    currentFrame_ = 1;
    composedFrame_ = 0;
    ComputeLayout();

    const int32_t n = FrameCount();
    if (designTime()) {
        FinishDecoding(LoadEnd::kAsLoaded);
    } else if (delayAnimation_ == 0 || n == 1) {
        DecodeRemaining();
    } else {
        // Frame 1 shows at once; the others follow 20 ms later, mirrored as they are decoded.
        ApplyMirror(image_, mirrored_, 0, true, false);
        image_.frame1Mirrored = true;
        decodePending_ = true;
        if (!StartFrameTimer(TimerMode::kDeferredDecode)) DecodeRemaining();
    }
    if (Running() && n == 1) {
        ShowFrame(1);
        RaiseFrameChanged(1, false);
    }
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

int32_t AniGifView::PauseForChange() {
    CompletePendingLoad();
    const int32_t action = action_;
    SetAction(kPause);
    return action;
}

void AniGifView::FinishPendingDecode() {
    if (!decodePending_) return;
    StopFrameTimer();
    DecodeFrames(gifData_, image_, 1, image_.frames.size());
    image_.loadedTable = -1;
    FinishDecoding(LoadEnd::kLeftToCaller);
}

//--- Playback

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

int32_t AbsoluteLoops(int32_t loops) {
    return ClampToInt32(std::llabs(int64_t{loops}));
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

//--- Layout and drawing properties

void AniGifView::ComputeLayout() {
    int32_t w = 0, h = 0;
    host_.ClientSize(w, h);
    anigif::ComputeLayout(stretch_, image_.overallWidth, image_.overallHeight, w, h, scaleX_, scaleY_);
}

void AniGifView::OnResize() {
    if (!Loaded() || resizing_) return;
    int32_t w = 0, h = 0;
    host_.ClientSize(w, h);
    if (!anigif::ComputeLayout(stretch_, image_.overallWidth, image_.overallHeight, w, h, scaleX_, scaleY_)) return;
    resizing_ = true;
    host_.ResizeClient(w, h);
    resizing_ = false;
    Refresh();
}

void AniGifView::FitToImage() {
    if (!Loaded()) return;
    const int32_t stretch = stretch_;
    stretch_ = kStretchActualSize;
    OnResize();
    stretch_ = stretch;
    scaleX_ = scaleY_ = 1;
}

void AniGifView::SetStretch(int32_t stretch) {
    if (stretch < 0 || stretch > 4 || stretch == stretch_) return;
    stretch_ = stretch;
    const int32_t action = PauseForChange();
    OnResize();
    SetAction(action);
    if (action != kPlaying) Refresh();
    host_.PropertyChanged(u"Stretch");
}

void AniGifView::SetMirrored(int32_t mirrored) {
    if (mirrored < 0 || mirrored > 3) return;
    if (!Loaded()) {
        mirrored_ = mirrored;
    } else if (mirrored != mirrored_) {
        const int32_t action = PauseForChange();  // every frame decoded first, so all are flipped alike
        ApplyMirror(image_, mirrored_, mirrored, designTime(), false);
        mirrored_ = mirrored;
        // Composed again from the flipped frames: what a frame restores (disposal 3) was saved unflipped.
        RebuildComposite();
        if (action == kPlaying)
            SetAction(kPlay);
        else
            Refresh();
    }
    host_.PropertyChanged(u"Mirrored");
}

void AniGifView::SetOffsetX(int32_t x) {
    offsetX_ = x;
    if (action_ != kPlaying || designTime()) Refresh();
}

void AniGifView::SetOffsetY(int32_t y) {
    offsetY_ = y;
    if (action_ != kPlaying || designTime()) Refresh();
}

void AniGifView::SetSolidBkgColor(uint32_t color) {
    solidBkgColor_ = color;
    if (designTime() && solidBkgColorUsed_) Refresh();
}

void AniGifView::SetSolidBkgColorUsed(bool used) {
    solidBkgColorUsed_ = used;
    if (designTime()) Refresh();
}

void AniGifView::Refresh() {
    host_.Repaint(base::Rect{0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
}

//--- Composition: the composite always holds the picture of composedFrame_

base::Rect AniGifView::ClientRectOf(const base::Rect& r) {
    if (r.empty()) return {};
    int32_t cw = 0, ch = 0;
    host_.ClientSize(cw, ch);
    const int64_t W = image_.overallWidth, H = image_.overallHeight;
    if (scaleX_ == 1 && scaleY_ == 1)
        return RectOf(int64_t{offsetX_} + r.left, int64_t{offsetY_} + r.top, r.width(), r.height());
    // Stretched over the client area; one more pixel each way for the averaging at the edges.
    const int64_t left = offsetX_ + r.left * int64_t{cw} / W - 1, top = offsetY_ + r.top * int64_t{ch} / H - 1;
    const int64_t right = offsetX_ + (r.right * int64_t{cw} + W - 1) / W + 1;
    const int64_t bottom = offsetY_ + (r.bottom * int64_t{ch} + H - 1) / H + 1;
    return RectOf(left, top, right - left, bottom - top);
}

base::Rect AniGifView::FrameClientRect(int32_t frame) const {
    if (frame < 1 || frame > FrameCount()) return {};
    const DrawRect d = FrameDrawRect(image_.frames[frame - 1], scaleX_, scaleY_, offsetX_, offsetY_);
    const int64_t grow = scaleX_ == 1 && scaleY_ == 1 ? 0 : 1;
    return RectOf(int64_t{d.x} - grow, int64_t{d.y} - grow, int64_t{d.width} + 2 * grow, int64_t{d.height} + 2 * grow);
}

void AniGifView::RebuildComposite() {
    composedFrame_ = 0;
    SyncComposite(nullptr);
}

void AniGifView::SyncComposite(std::vector<base::Rect>* changed) {
    if (!Loaded() || composedFrame_ == currentFrame_) return;
    Composite& c = image_.composite;
    auto add = [changed](const base::Rect& r) {
        if (!changed || r.empty()) return;
        // Overlapping rectangles are repainted as one.
        for (base::Rect& known : *changed) {
            if (!known.Intersect(r).empty()) {
                known = Union(known, r);
                return;
            }
        }
        changed->push_back(r);
    };
    if (!c.Present()) {
        add(FrameClientRect(composedFrame_));
        add(FrameClientRect(currentFrame_));
        composedFrame_ = currentFrame_;
        return;
    }
    const base::Rect canvas{0, 0, c.width, c.height};
    auto addImageRect = [&](const base::Rect& r) { add(ClientRectOf(r.Intersect(canvas))); };
    auto frameRect = [this](int32_t frame) {
        const FrameRecord& f = image_.frames[frame - 1];
        return RectOf(f.left, f.top, f.width, f.height);
    };
    const size_t target = static_cast<size_t>(currentFrame_ - 1);
    if (composedFrame_ >= 1 && currentFrame_ == composedFrame_ + 1) {
        const size_t shown = static_cast<size_t>(composedFrame_ - 1);
        if (image_.frames[shown].disposal >= 2) addImageRect(frameRect(composedFrame_));
        ComposeFrame(image_, shown, ComposePhase::kAfter);
        ComposeFrame(image_, target, ComposePhase::kBefore);
        DrawFrame(image_, target);
    } else if (currentFrame_ == 1) {
        // What the loop drew is cleared.
        if (!c.clean) addImageRect(canvas);
        for (const Composite::Area& u : c.used)
            addImageRect(base::Rect{u.left, u.top, u.right, u.bottom});
        ComposeFrame(image_, 0, ComposePhase::kBefore);
        DrawFrame(image_, 0);
    } else {
        for (size_t i = 0; i < target; ++i) {
            ComposeFrame(image_, i, ComposePhase::kBefore);
            DrawFrame(image_, i);
            ComposeFrame(image_, i, ComposePhase::kAfter);
        }
        ComposeFrame(image_, target, ComposePhase::kBefore);
        DrawFrame(image_, target);
        addImageRect(canvas);
    }
    addImageRect(frameRect(currentFrame_));
    image_.loadedTable = -1;
    composedFrame_ = currentFrame_;
}

void AniGifView::ShowFrame(int32_t frame) {
    currentFrame_ = frame;
    std::vector<base::Rect> changed;
    SyncComposite(&changed);
    for (const base::Rect& r : changed)
        host_.Repaint(r);
}

void AniGifView::Paint(base::PixelSurface& surface, int32_t clientWidth, int32_t clientHeight) {
    surface.Fill(surface.clip(), background_);
    if (Loaded()) {
        if (solidBkgColorUsed_) {
            const base::Pixel fill = (solidBkgColor_ & 0x80000000u)
                                         ? host_.SystemColor(static_cast<int32_t>(solidBkgColor_ & 0xFF))
                                         : base::FromColorRef(solidBkgColor_);
            surface.Fill(base::Rect{0, 0, Round(static_cast<double>(scaleX_) * image_.overallWidth),
                                    Round(static_cast<double>(scaleY_) * image_.overallHeight)},
                         fill);
        }
        if (image_.composite.Present()) {
            SyncComposite(nullptr);
            DrawComposite(surface, clientWidth, clientHeight);
        } else {
            DrawSingleFrame(surface);
        }
    }
    if (designTime()) {
        const base::Pixel ink = host_.SystemColor(kWindowFrameColor);
        for (int32_t x = 0; x < clientWidth; x += 2) {
            surface.SetPixel(x, 0, ink);
            surface.SetPixel(x, clientHeight - 1, ink);
        }
        for (int32_t y = 0; y < clientHeight; y += 2) {
            surface.SetPixel(0, y, ink);
            surface.SetPixel(clientWidth - 1, y, ink);
        }
    }
}

void AniGifView::DrawComposite(base::PixelSurface& surface, int32_t clientWidth, int32_t clientHeight) {
    const Composite& c = image_.composite;
    const bool stretched = scaleX_ != 1 || scaleY_ != 1;
    const base::Rect dest = stretched ? RectOf(offsetX_, offsetY_, clientWidth, clientHeight)
                                      : RectOf(offsetX_, offsetY_, c.width, c.height);
    const uint32_t* pixels = c.pixels.data();
    const size_t stride = static_cast<size_t>(c.width);
    DrawScaled(surface, dest, c.width, c.height,
               [pixels, stride](int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * stride + x]; });
}

void AniGifView::DrawSingleFrame(base::PixelSurface& surface) {
    const size_t i = static_cast<size_t>(currentFrame_ - 1);
    if (!image_.FrameInStrip(i)) return;
    const FrameRecord& f = image_.frames[i];
    std::array<uint32_t, 256> pixelOf = FrameColors(image_, i);
    for (uint32_t& p : pixelOf)
        p = 0xFF000000u | (p & 0xFFFFFF);
    if (f.hasTransparency) pixelOf[f.transparentIndex] = 0;
    image_.loadedTable = f.colorTable;
    const DrawRect d = FrameDrawRect(f, scaleX_, scaleY_, offsetX_, offsetY_);
    if (d.width < 1 || d.height < 1) return;
    const FrameStrip& strip = image_.frameStrip;
    const int32_t stripX = f.stripX;
    DrawScaled(surface, RectOf(d.x, d.y, d.width, d.height), f.width, f.height,
               [&](int32_t x, int32_t y) { return pixelOf[strip.Row(y)[stripX + x]]; });
}

//--- Colour tables

bool AniGifView::GetPalette(int32_t frameIndex, std::vector<uint32_t>& colors) {
    if (!Loaded() || frameIndex < 0) return false;
    const bool playing = PauseForChange() == kPlaying;
    const bool ok = anigif::GetPalette(image_, frameIndex, colors);
    if (playing) SetAction(kPlay);
    return ok;
}

bool AniGifView::SetPalette(int32_t frameIndex, std::span<const uint32_t> colors) {
    if (!Loaded() || colors.empty() || frameIndex < 0) return false;
    const bool playing = PauseForChange() == kPlaying;
    const bool ok = anigif::SetPalette(image_, frameIndex, colors);
    if (playing) {
        SetAction(kPlay);  // the new colours come with the next frame
    } else if (ok) {
        RebuildComposite();
        Refresh();
    }
    return ok;
}

bool AniGifView::CacheColorTables() {
    return anigif::CacheColorTables(image_);
}

bool AniGifView::RestoreColorTables(bool releaseSnapshot) {
    if (!anigif::RestoreColorTables(image_, releaseSnapshot)) return false;
    // No repaint, but the next one shows the restored colours.
    RebuildComposite();
    return true;
}

std::vector<uint8_t> AniGifView::EncodeCurrentFrame(Reservation& held) const {
    const size_t frame = static_cast<size_t>(currentFrame_ - 1);
    if (!Loaded() || !image_.FrameInStrip(frame)) return {};
    const size_t bound = EncodedSizeBound(image_.frames[frame]);
    std::vector<uint8_t> bytes;
    if (!held.Grow(static_cast<int64_t>(bound)) || !TryAllocate([&] { bytes = EncodeFramePicture(image_, frame); }))
        return {};
    return bytes;
}

}  // namespace anigif
