#include "tests/fuzz/controls/anigif/anigif_exercise.h"

#include <algorithm>
#include <vector>

#include "base/pixel_surface.h"
#include "controls/anigif/anigif_view.h"
#include "controls/anigif/gif_compose.h"
#include "controls/anigif/gif_decoder.h"
#include "controls/anigif/gif_encoder.h"
#include "controls/anigif/gif_layout.h"
#include "controls/anigif/gif_mirror.h"
#include "controls/anigif/gif_palette.h"

namespace anigif_fuzz {

namespace {

using namespace anigif;

// Small enough to keep each run fast; the budget logic is the same at any size.
constexpr int64_t kFuzzBudget = int64_t{2} << 20;
// Composing work per input, in pixels, so that thousands of large frames cannot stall the fuzzer.
constexpr int64_t kComposeLimit = int64_t{4} << 20;
constexpr size_t kEncodedFrames = 3;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<uint8_t> StoredPixels(const GifImage& image, size_t i) {
    const FrameRecord& f = image.frames[i];
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < f.height; ++y) {
        const uint8_t* row = image.frameStrip.Row(y) + f.stripX;
        out.insert(out.end(), row, row + f.width);
    }
    return out;
}

void ExerciseFrames(GifImage& image) {
    int64_t work = 0;
    const size_t count = image.frames.size();
    for (size_t i = 0; i < count + 1 && work < kComposeLimit; ++i) {
        const size_t frame = i % count;  // one extra paint: frame 1 again, after the last
        ComposeFrame(image, frame, ComposePhase::kBefore);
        DrawFrame(image, frame);
        ComposeFrame(image, frame, ComposePhase::kAfter);
        work += int64_t{image.frames[frame].width} * image.frames[frame].height + 1;
    }

    for (size_t i = 0; i < std::min(count, kEncodedFrames); ++i) {
        if (!image.FrameInStrip(i)) continue;
        const std::vector<uint8_t> picture = EncodeFramePicture(image, i);
        GifImage back;
        const GifStatus status = LoadGif(picture, back, {.memoryBudget = kFuzzBudget * 2});
        const FrameRecord& f = image.frames[i];
        if (f.width == 0 || f.height == 0) {
            Check(status == GifStatus::kEmptyImage);
            continue;
        }
        Check(status == GifStatus::kOk && back.FrameCount() == 1);
        Check(back.frames[0].width == f.width && back.frames[0].height == f.height);
        Check(StoredPixels(back, 0) == StoredPixels(image, i));
    }
}

void ExerciseMirror(GifImage& image) {
    const auto strip = image.frameStrip.pixels;
    const std::vector<FrameRecord> frames = image.frames;
    for (int32_t change = 1; change <= 3; ++change) {
        ApplyMirror(image, 0, change, false, true);
        ApplyMirror(image, change, 0, false, true);
        Check(image.frameStrip.pixels == strip);
        for (size_t i = 0; i < frames.size(); ++i) {
            Check(image.frames[i].left == frames[i].left && image.frames[i].top == frames[i].top);
        }
    }
    image.frame1Mirrored = true;
    ApplyMirror(image, 3, 0, true, false);
    Check(!image.frame1Mirrored);
}

void ExercisePalettes(GifImage& image) {
    CacheColorTables(image);
    std::vector<uint32_t> colors;
    const std::vector<uint32_t> replacement(256, 0x123456);
    for (int32_t index = -1; index <= std::min(image.FrameCount() + 1, 8); ++index) {
        if (GetPalette(image, index, colors)) Check(!colors.empty() && colors.size() <= 256);
        SetPalette(image, index, replacement);
        SetPalette(image, index, std::span(replacement).first(2));
    }
    Check(RestoreColorTables(image, true));
    Check(!RestoreColorTables(image, true));
}

void ExerciseLayout(const GifImage& image) {
    for (int32_t stretch = -1; stretch <= 5; ++stretch) {
        int32_t w = 300, h = 7;
        float scaleX = 0, scaleY = 0;
        if (ComputeLayout(stretch, image.overallWidth, image.overallHeight, w, h, scaleX, scaleY)) {
            for (const FrameRecord& f : image.frames)
                FrameDrawRect(f, scaleX, scaleY, -5, 1 << 30);
        }
    }
}

// A window for the view: a timer that fires when told, and a surface that paints every repaint at once.
class FuzzHost : public ViewHost {
  public:
    FuzzHost(int32_t width, int32_t height) : surface(width, height), width_(width), height_(height) {}
    bool StartTimer(int32_t intervalMs) override {
        Check(intervalMs >= 10);
        running = true;
        return true;
    }
    void StopTimer() override { running = false; }
    void Repaint(const base::Rect& area) override {
        if (!view) return;
        surface.SetClip(area);
        view->Paint(surface, width_, height_);
        surface.ResetClip();
    }
    void ClientSize(int32_t& w, int32_t& h) override { w = width_, h = height_; }
    void ResizeClient(int32_t w, int32_t h) override {
        // The resize handler asks for the image's size or proportions; the window keeps a sane size.
        width_ = std::clamp(w, 1, 96);
        height_ = std::clamp(h, 1, 96);
        surface = base::PixelSurface(width_, height_);
    }
    void PropertyChanged(std::u16string_view) override {}
    base::Pixel SystemColor(int32_t index) override { return base::Rgb(0, 0, static_cast<uint8_t>(index)); }
    void RaiseFrameChanged(int32_t& frame, bool&) override { Check(view && frame >= 1 && frame <= view->FrameCount()); }
    void RaiseLoopsEnded() override {}

    AniGifView* view = nullptr;
    base::PixelSurface surface;
    bool running = false;

  private:
    int32_t width_, height_;
};

// Every pixel the view paints is opaque: the background first, then premultiplied colour over it.
void CheckPainted(FuzzHost& host, AniGifView& view) {
    host.surface.ResetClip();
    view.Paint(host.surface, host.surface.width(), host.surface.height());
    for (int y = 0; y < host.surface.height(); ++y)
        for (int x = 0; x < host.surface.width(); ++x)
            Check(base::AlphaOf(host.surface.GetPixel(x, y)) == 255);
}

void ExerciseView(std::span<const uint8_t> data) {
    const uint8_t a = data.empty() ? 0 : data[0], b = data.size() > 1 ? data[1] : 0;
    FuzzHost host(1 + a % 80, 1 + b % 40);
    AniGifView view(host, data.size() % 5 == 2 ? Hosting::kDesigner : Hosting::kRunning, {kFuzzBudget, nullptr});
    host.view = &view;
    view.SetDelayAnimation(a % 4);
    view.SetStretch(b % 5);
    view.SetOffsetX(static_cast<int8_t>(a));
    view.SetOffsetY((b & 1) ? -(1 << 30) + b : b % 7);
    view.SetSolidBkgColorUsed(a & 1);
    view.SetSolidBkgColor((b & 2) ? 0x80000005u : 0x00345678u);
    const int32_t frames = view.Load(std::vector<uint8_t>(data.begin(), data.end()));
    if (frames == 0) {
        Check(view.CurrentFrame() == 0 && !host.running);
        return;
    }
    view.OnResize();
    CheckPainted(host, view);
    int64_t work = 0;
    for (int tick = 0; tick < 40 && host.running && work < kComposeLimit; ++tick) {
        view.OnTimer();
        work += int64_t{view.image().overallWidth} * view.image().overallHeight / 8 + 1;
        if (tick == 5) view.SetMirrored(a % 4);
        if (tick == 9) view.SetPalette(0, std::vector<uint32_t>(256, 0xABCDEF));
        if (tick == 13) view.SetAction(kStep);
        if (tick == 14) view.SetAction(kPlay);
    }
    CheckPainted(host, view);
    view.SetAction(kStop);
    Check(view.CurrentFrame() == 1);
    CheckPainted(host, view);
}

}  // namespace

void ExerciseAniGif(std::span<const uint8_t> data) {
    ExerciseView(data);

    // The input's length picks the load mode, so every seed is also tried at design time and without a
    // composite.
    LoadOptions options{.memoryBudget = kFuzzBudget};
    options.designTime = data.size() % 3 == 1;
    options.composite = data.size() % 2 ? CompositeUse::kAsNeeded : CompositeUse::kAlways;

    GifImage image;
    if (LoadGif(data, image, options) != GifStatus::kOk) {
        Check(image.frames.empty() && image.frameStrip.pixels.empty());
        return;
    }
    Check(image.FrameInStrip(0));
    ExerciseFrames(image);
    ExerciseMirror(image);
    ExercisePalettes(image);
    ExerciseLayout(image);
}

}  // namespace anigif_fuzz
