#include "controls/anigif/anigif_view.h"

#include <algorithm>
#include <limits>

#include "base/number.h"
#include "controls/anigif/gif_encoder.h"
#include "controls/anigif/gif_layout.h"
#include "controls/anigif/gif_mirror.h"
#include "controls/anigif/gif_palette.h"

// The view's loading is in anigif_view_loading.cpp and its playback in anigif_view_playback.cpp; composition
// is FrameComposer's and painting gif_scaled_paint's. What stays here: the drawing properties, the frame on
// show, the paint and the colour tables.

namespace anigif {

namespace {

constexpr int32_t kWindowFrameColor = 6;

int32_t Round(double v) {
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return base::RoundHalfEvenToInt32(std::clamp(v, kLow, kHigh)).value_or(0);
}

}  // namespace

AniGifView::AniGifView(ViewHost& host, Hosting hosting, ViewBudget budget)
    : host_(host), hosting_(hosting), budget_(budget), gifBytes_(budget.process), held_(budget.process) {}

AniGifView::~AniGifView() {
    Release();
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

//--- The frame on show

ViewGeometry AniGifView::Geometry(int32_t clientWidth, int32_t clientHeight) const {
    return ViewGeometry{scaleX_, scaleY_, offsetX_, offsetY_, clientWidth, clientHeight};
}

ViewGeometry AniGifView::Geometry() const {
    int32_t w = 0, h = 0;
    host_.ClientSize(w, h);
    return Geometry(w, h);
}

void AniGifView::RebuildComposite() {
    composer_.Forget();
    composer_.ComposeTo(image_, currentFrame_, Geometry(), nullptr);
}

void AniGifView::ShowFrame(int32_t frame) {
    currentFrame_ = frame;
    std::vector<base::Rect> changed;
    composer_.ComposeTo(image_, frame, Geometry(), &changed);
    for (const base::Rect& r : changed)
        host_.Repaint(r);
}

void AniGifView::Paint(base::PixelSurface& surface, int32_t clientWidth, int32_t clientHeight) const {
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
        const ViewGeometry geometry = Geometry(clientWidth, clientHeight);
        if (image_.composite.Present())
            PaintComposite(surface, image_.composite, geometry);
        else
            PaintFrame(surface, image_, static_cast<size_t>(currentFrame_ - 1), geometry);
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
