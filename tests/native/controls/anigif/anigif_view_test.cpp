// The view without a window: playback, loops and events driven by a host that records what the view asks of
// it; the memory budget; painting onto a pixel surface and what a frame change repaints.

#include "controls/anigif/anigif_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/anigif/gif_decoder.h"
#include "controls/anigif/gif_layout.h"
#include "gif_builder.h"

namespace {

using anigif::AniGifView;
using anigif_test::GifBuilder;
using anigif_test::ImageRecipe;

class RecordingHost : public anigif::ViewHost {
  public:
    bool StartTimer(int32_t intervalMs) override {
        intervals.push_back(intervalMs);
        running = timerWorks;
        return timerWorks;
    }
    void StopTimer() override { running = false; }
    void Repaint(const base::Rect& area) override { repaints.push_back(area); }
    void ClientSize(int32_t& w, int32_t& h) override { w = width, h = height; }
    void ResizeClient(int32_t w, int32_t h) override { width = w, height = h; }
    void PropertyChanged(std::u16string_view name) override { changed.emplace_back(name); }
    base::Pixel SystemColor(int32_t index) override { return base::Rgb(0, 0, static_cast<uint8_t>(index)); }
    void RaiseFrameChanged(int32_t& frame, bool& fromTimer) override {
        events.push_back((fromTimer ? "T" : "F") + std::to_string(frame));
        if (onFrameChanged) onFrameChanged(frame);
    }
    void RaiseLoopsEnded() override { events.push_back("end"); }

    bool timerWorks = true;
    bool running = false;
    int32_t width = 0, height = 0;
    std::vector<int32_t> intervals;
    std::vector<base::Rect> repaints;
    std::vector<std::u16string> changed;
    std::vector<std::string> events;
    std::function<void(int32_t)> onFrameChanged;
};

// Frames of 2 x 2 pixels side by side in a (2n) x 2 image, each in its own colour, with the given delays (1/100 s).
std::vector<uint8_t> Strip(const std::vector<uint16_t>& delays, int loops = -1, int disposal = 1) {
    GifBuilder b;
    b.Screen(static_cast<uint16_t>(2 * delays.size()), 2).GlobalTable({0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
    if (loops >= 0) b.Netscape(static_cast<uint16_t>(loops));
    for (size_t i = 0; i < delays.size(); ++i) {
        const uint8_t c = static_cast<uint8_t>(1 + i % 3);
        b.Control({.disposal = disposal, .delay = delays[i]});
        b.Image({.left = static_cast<uint16_t>(2 * i), .width = 2, .height = 2, .pixels = {c, c, c, c}});
    }
    return b.Trailer().Build();
}

constexpr base::Pixel kBack = base::Rgb(10, 20, 30);

struct Fixture {
    explicit Fixture(anigif::Hosting hosting = anigif::Hosting::kRunning,
                     anigif::ViewBudget budget = {anigif::kViewMemoryBudget, nullptr})
        : view(host, hosting, budget) {}
    RecordingHost host;
    AniGifView view;
    // Fires the timer the way the form timer would.
    void Tick() {
        ASSERT_TRUE(host.running);
        view.OnTimer();
    }
};

TEST(AniGifView, PlaysEachFrameForItsDelayRaisedToMinFrameDelayAndReportsThePreviousFrame) {
    Fixture f;
    f.view.SetDelayAnimation(0);
    ASSERT_EQ(f.view.Load(Strip({20, 0, 3})), 3);
    EXPECT_EQ(f.view.Action(), anigif::kPlaying);
    EXPECT_EQ(f.view.CurrentFrame(), 1);
    f.Tick();  // frame 1 shown for 200 ms
    EXPECT_EQ(f.view.CurrentFrame(), 2);
    f.Tick();
    f.Tick();
    EXPECT_EQ(f.view.CurrentFrame(), 1);
    // 200 ms, then delay 0 and 30 ms both raised to 50, then frame 1's 200 again.
    EXPECT_EQ(f.host.intervals, (std::vector<int32_t>{200, 50, 50, 200}));
    EXPECT_EQ(f.host.events, (std::vector<std::string>{"T1", "T2", "T3"}));
    EXPECT_EQ(f.view.LoopsRemaining(), INT32_MAX);

    f.view.SetSteppedDelay(1000);
    f.Tick();
    EXPECT_EQ(f.host.intervals.back(), 1000);
    f.view.SetSteppedDelay(-5);
    EXPECT_EQ(f.view.SteppedDelay(), 0);
}

TEST(AniGifView, TwoLoopsShowEveryFrameTwiceThenStopOnFrameOneWithOneLoopsEnded) {
    Fixture f;
    f.view.SetDelayAnimation(0);
    ASSERT_EQ(f.view.Load(Strip({1, 1, 1}, 2)), 3);
    EXPECT_EQ(f.view.Loops(), 2);
    std::vector<int32_t> shown{f.view.CurrentFrame()};
    while (f.host.running) {
        f.Tick();
        shown.push_back(f.view.CurrentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(f.view.Action(), anigif::kStopped);
    EXPECT_EQ(std::count(f.host.events.begin(), f.host.events.end(), "end"), 1);
    EXPECT_EQ(f.host.events.back(), "end");
    EXPECT_EQ(f.view.LoopsRemaining(), 0);
}

TEST(AniGifView, CommandsStopPlayPauseStepAndRestart) {
    Fixture f;
    f.view.SetDelayAnimation(0);
    ASSERT_EQ(f.view.Load(Strip({5, 5, 5}, 4)), 3);
    f.Tick();
    f.host.events.clear();

    f.view.SetAction(anigif::kPause);
    EXPECT_EQ(f.view.Action(), anigif::kPaused);
    EXPECT_FALSE(f.host.running);
    f.view.SetAction(anigif::kStep);
    f.view.SetAction(anigif::kStep);  // from the last frame to the first
    EXPECT_EQ(f.view.CurrentFrame(), 1);
    EXPECT_EQ(f.view.Action(), anigif::kPaused);
    f.view.SetAction(anigif::kPlay);
    EXPECT_TRUE(f.host.running);
    f.view.SetAction(anigif::kStop);
    EXPECT_EQ(f.view.Action(), anigif::kStopped);
    f.view.SetAction(anigif::kPause);  // nothing while stopped
    EXPECT_EQ(f.view.Action(), anigif::kStopped);
    f.view.SetAction(anigif::kRestart);
    EXPECT_EQ(f.view.Action(), anigif::kPlaying);
    EXPECT_EQ(f.view.LoopsRemaining(), 4);
    f.view.SetAction(7);
    EXPECT_EQ(f.view.Action(), anigif::kPlaying);
    EXPECT_EQ(f.host.events, (std::vector<std::string>{"F3", "F1", "F1", "F1"}));

    // Hiding pauses; showing resumes.
    f.view.OnHide();
    EXPECT_EQ(f.view.Action(), anigif::kPaused);
    EXPECT_FALSE(f.host.running);
    f.view.OnShow();
    EXPECT_EQ(f.view.Action(), anigif::kPlaying);
}

TEST(AniGifView, AHandlerThatPausesOnFrameChangedKeepsTheViewPaused) {
    Fixture f;
    f.view.SetDelayAnimation(0);
    ASSERT_EQ(f.view.Load(Strip({5, 5, 5})), 3);
    f.host.onFrameChanged = [&](int32_t) { f.view.SetAction(anigif::kPause); };
    f.Tick();
    EXPECT_EQ(f.view.Action(), anigif::kPaused);
    EXPECT_FALSE(f.host.running);
}

TEST(AniGifView, DeferredDecodingShowsFrameOneAndDecodesTheRestOnTheFirstTickOrAtAPause) {
    for (bool pauseFirst : {false, true}) {
        SCOPED_TRACE(pauseFirst);
        Fixture f;
        ASSERT_EQ(f.view.Load(Strip({5, 5, 5})), 3);
        EXPECT_TRUE(f.view.decodePending());
        EXPECT_EQ(f.host.intervals, (std::vector<int32_t>{20}));
        EXPECT_EQ(f.view.Action(), anigif::kPlaying);
        EXPECT_FALSE(f.view.gifData().empty());
        if (pauseFirst) {
            f.view.SetAction(anigif::kPause);
            EXPECT_EQ(f.view.Action(), anigif::kPaused);
        } else {
            f.Tick();
            EXPECT_EQ(f.view.Action(), anigif::kPlaying);
            EXPECT_EQ(f.host.intervals.back(), 50);
        }
        EXPECT_FALSE(f.view.decodePending());
        EXPECT_TRUE(f.view.gifData().empty());  // run time: discarded once decoded
        // Frame 3 decoded: its pixels are colour index 3.
        const auto& image = f.view.image();
        EXPECT_EQ(image.frameStrip.Row(0)[image.frames[2].stripX], 3);
    }
}

TEST(AniGifView, DelayAnimationTwoLoadsStoppedAndASingleFrameNeverPlays) {
    Fixture f;
    f.view.SetDelayAnimation(2);
    ASSERT_EQ(f.view.Load(Strip({5, 5})), 2);
    f.Tick();  // the deferred decoding
    EXPECT_EQ(f.view.Action(), anigif::kStopped);
    EXPECT_EQ(f.host.events, (std::vector<std::string>{"F1"}));

    Fixture one;
    ASSERT_EQ(one.view.Load(Strip({5})), 1);
    EXPECT_EQ(one.view.Action(), anigif::kStopped);
    one.view.SetAction(anigif::kPlay);
    EXPECT_EQ(one.view.Action(), anigif::kStopped);
    EXPECT_EQ(one.host.events, (std::vector<std::string>{"F1"}));
}

TEST(AniGifView, PropertyWritesCheckTheirRangesAndReportChanges) {
    Fixture f;
    f.view.SetMinFrameDelay(5);
    EXPECT_EQ(f.view.MinFrameDelay(), 10);
    f.view.SetMinFrameDelay(40000);
    EXPECT_EQ(f.view.MinFrameDelay(), 32700);
    f.view.SetLoops(-3);
    EXPECT_EQ(f.view.Loops(), 3);
    f.view.SetLoops(INT32_MIN);
    EXPECT_EQ(f.view.Loops(), INT32_MAX);
    f.view.SetStretch(5);
    f.view.SetMirrored(4);
    f.view.SetDelayAnimation(-1);
    EXPECT_EQ(f.view.Stretch(), 1);
    EXPECT_EQ(f.view.Mirrored(), 0);
    EXPECT_EQ(f.view.DelayAnimation(), 1);
    f.view.SetStretch(2);
    f.view.SetMirrored(1);
    EXPECT_EQ(f.host.changed,
              (std::vector<std::u16string>{u"Delay", u"Delay", u"Loops", u"Loops", u"Stretch", u"Mirrored"}));
    EXPECT_EQ(f.view.LoopsRemaining(), 0);  // nothing loaded
    f.view.SetAction(anigif::kPlay);        // ignored while empty
    EXPECT_TRUE(f.host.intervals.empty());
}

TEST(AniGifView, AFailedLoadLeavesTheViewEmpty) {
    Fixture f;
    ASSERT_EQ(f.view.Load(Strip({5, 5})), 2);
    for (const auto& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>{'G', 'I', 'F', '9', '0', 'a'},
                            GifBuilder().Screen(1, 1).GlobalTable({0, 1}).Trailer().Build()}) {
        EXPECT_EQ(f.view.Load(bad), 0);
        EXPECT_EQ(f.view.CurrentFrame(), 0);
        EXPECT_EQ(f.view.FrameCount(), 0);
        EXPECT_TRUE(f.view.gifData().empty());
        EXPECT_FALSE(f.host.running);
    }
}

TEST(AniGifView, ImagesBeyondTheViewOrProcessBudgetAreRefused) {
    // 832 bytes asking for a 65535 x 65535 canvas (16 GiB as pixels): two frames that build on each other.
    const auto huge = GifBuilder()
                          .Screen(1, 1)
                          .GlobalTable({0, 0xFFFFFF})
                          .Image({.width = 1, .height = 1, .pixels = {1}})
                          .Image({.left = 65534, .top = 65534, .width = 1, .height = 1, .pixels = {1}})
                          .Trailer()
                          .Build();
    anigif::MemoryLedger process(anigif::kProcessMemoryBudget);
    Fixture f(anigif::Hosting::kRunning, {anigif::kViewMemoryBudget, &process});
    EXPECT_EQ(f.view.Load(huge), 0);
    EXPECT_EQ(process.InUse(), 0);

    // 400 x 400 x 4 bytes of composite fit one view; the ledger refuses what the process cannot hold.
    auto square = [](uint16_t side) {
        return GifBuilder()
            .Screen(side, side)
            .GlobalTable({0, 0xFFFFFF})
            .Image({.width = 1, .height = 1, .pixels = {1}})
            .Image({.left = static_cast<uint16_t>(side - 1),
                    .top = static_cast<uint16_t>(side - 1),
                    .width = 1,
                    .height = 1,
                    .pixels = {1}})
            .Trailer()
            .Build();
    };
    anigif::MemoryLedger small(1 << 20);
    Fixture a(anigif::Hosting::kRunning, {anigif::kViewMemoryBudget, &small});
    Fixture b(anigif::Hosting::kRunning, {anigif::kViewMemoryBudget, &small});
    ASSERT_EQ(a.view.Load(square(400)), 2);
    EXPECT_GT(small.InUse(), 400 * 400 * 4);
    EXPECT_EQ(b.view.Load(square(400)), 0);
    EXPECT_EQ(small.InUse(), a.view.reservedBytes());
    a.view.Reset();
    EXPECT_EQ(small.InUse(), 0);
    EXPECT_EQ(b.view.Load(square(400)), 2);

    // The colour tables count twice (a snapshot may copy them): 3000 local tables of 1 KB each.
    GifBuilder many;
    many.Screen(1, 1);
    for (int i = 0; i < 3000; ++i)
        many.Image({.width = 1, .height = 1, .pixels = {0}, .localTable = std::vector<uint32_t>(256, 0x123456)});
    const auto tables = many.Trailer().Build();
    Fixture tight(anigif::Hosting::kRunning, {4 << 20, nullptr});
    EXPECT_EQ(tight.view.Load(tables), 0);
    Fixture roomy(anigif::Hosting::kRunning, {16 << 20, nullptr});
    EXPECT_EQ(roomy.view.Load(tables), 3000);
    EXPECT_TRUE(roomy.view.CacheColorTables());
}

TEST(AniGifView, AFileCutMidAnimationPlaysTheFramesItHasWithEveryPixelDefined) {
    const auto whole = Strip({5, 5, 5, 5, 5});
    anigif::GifImage parsed;
    ASSERT_EQ(anigif::LoadGif(whole, parsed), anigif::GifStatus::kOk);
    // Cut inside the fourth frame's image data.
    const size_t cut = parsed.imageBlocks[3].descriptorPos + 12;
    Fixture f;
    f.host.width = 10, f.host.height = 2;
    f.view.SetDelayAnimation(0);
    ASSERT_EQ(f.view.Load(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut))), 4);
    for (int i = 0; i < 8; ++i) {
        base::PixelSurface s(10, 2);
        s.Fill(s.bounds(), 0x12345678);  // not a colour the view paints
        f.view.SetBackground(kBack);
        f.view.Paint(s, 10, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(base::AlphaOf(s.GetPixel(x, y)), 255) << "frame " << f.view.CurrentFrame();
        f.Tick();
    }
    // The cut frame's missing pixels are colour index 0, the rest of the picture as it decoded.
    const auto& image = f.view.image();
    EXPECT_EQ(image.frameStrip.Row(1)[image.frames[3].stripX + 1], 0);
    EXPECT_EQ(image.frameStrip.Row(0)[image.frames[2].stripX], 3);
}

//--- Painting

base::PixelSurface PaintAll(Fixture& f) {
    base::PixelSurface s(f.host.width, f.host.height);
    f.view.SetBackground(kBack);
    f.view.Paint(s, s.width(), s.height());
    return s;
}

TEST(AniGifView, TransparentPixelsShowTheBackgroundAlsoWhenStretched) {
    const auto gif = GifBuilder()
                         .Screen(2, 1)
                         .GlobalTable({0xFF0000, 0x00FF00})
                         .Control({.transparent = 0})
                         .Image({.width = 2, .height = 1, .pixels = {0, 1}})
                         .Trailer()
                         .Build();
    Fixture f;
    f.host.width = 2, f.host.height = 1;
    ASSERT_EQ(f.view.Load(gif), 1);
    auto s = PaintAll(f);
    EXPECT_EQ(s.GetPixel(0, 0), kBack);
    EXPECT_EQ(s.GetPixel(1, 0), base::Rgb(0, 255, 0));

    f.host.width = 8, f.host.height = 4;
    f.view.SetStretch(anigif::kStretchFill);
    EXPECT_EQ(f.view.scaleX(), 4.0f);
    s = PaintAll(f);
    EXPECT_EQ(s.GetPixel(3, 3), kBack);
    EXPECT_EQ(s.GetPixel(4, 0), base::Rgb(0, 255, 0));
    EXPECT_EQ(s.GetPixel(7, 3), base::Rgb(0, 255, 0));

    // With the solid fill the transparent pixel shows the fill colour (0x00BBGGRR).
    f.view.SetSolidBkgColorUsed(true);
    f.view.SetSolidBkgColor(0x0000FF);
    s = PaintAll(f);
    EXPECT_EQ(s.GetPixel(0, 0), base::Rgb(255, 0, 0));
}

TEST(AniGifView, AFrameChangeRepaintsTheFramesRectanglesNotTheCanvas) {
    // A 1000 x 1000 canvas with 4 x 4 frames moving along the diagonal, each clearing itself (disposal 2) but
    // frame 1 keeping a corner dot, so the view needs a composite.
    GifBuilder b;
    b.Screen(1000, 1000).GlobalTable({0, 0xFFFFFF});
    b.Control({.disposal = 1, .transparent = 0}).Image({.width = 1, .height = 1, .pixels = {1}});
    for (uint16_t i = 1; i < 5; ++i) {
        b.Control({.disposal = 2, .transparent = 0});
        b.Image({.left = static_cast<uint16_t>(200 * i),
                 .top = static_cast<uint16_t>(200 * i),
                 .width = 4,
                 .height = 4,
                 .pixels = std::vector<uint8_t>(16, 1)});
    }
    b.Control({.disposal = 1, .transparent = 0})
        .Image({.left = 996, .top = 996, .width = 4, .height = 4, .pixels = std::vector<uint8_t>(16, 1)});
    Fixture f;
    f.host.width = f.host.height = 1000;
    f.view.SetDelayAnimation(0);
    ASSERT_EQ(f.view.Load(b.Trailer().Build()), 6);
    ASSERT_TRUE(f.view.image().composite.Present());
    PaintAll(f);
    for (int tick = 0; tick < 12; ++tick) {
        f.host.repaints.clear();
        f.Tick();
        ASSERT_FALSE(f.host.repaints.empty());
        // The previous frame's rectangle when it cleared itself, the new frame's, and at the wrap what the loop
        // drew: 4 x 4 pixels each.
        int64_t area = 0;
        for (const base::Rect& r : f.host.repaints)
            area += int64_t{r.width()} * r.height();
        EXPECT_LE(area, 6 * 16) << f.view.CurrentFrame();
    }
}

TEST(AniGifView, MirroringMovesTheFramesAndGetSetPaletteWorkOnTheTables) {
    GifBuilder b;
    b.Screen(146, 33).GlobalTable(std::vector<uint32_t>(32, 0x112233));
    b.Image({.width = 146, .height = 33, .pixels = std::vector<uint8_t>(146 * 33, 1)});
    b.Image({.left = 5,
             .width = 28,
             .height = 2,
             .pixels = std::vector<uint8_t>(56, 2),
             .localTable = {0xAA0000, 0x00BB00}});
    Fixture f;
    f.host.width = 146, f.host.height = 33;
    f.view.SetDelayAnimation(0);
    ASSERT_EQ(f.view.Load(b.Trailer().Build()), 2);
    f.view.SetMirrored(1);
    EXPECT_EQ(f.view.image().frames[1].left, 113);

    std::vector<uint32_t> colors;
    EXPECT_TRUE(f.view.GetPalette(0, colors));
    EXPECT_EQ(colors.size(), 32u);
    EXPECT_FALSE(f.view.GetPalette(1, colors));  // frame 1 has no local table
    EXPECT_TRUE(f.view.GetPalette(2, colors));
    EXPECT_EQ(colors, (std::vector<uint32_t>{0xAA0000, 0x00BB00}));
    EXPECT_FALSE(f.view.SetPalette(0, std::vector<uint32_t>(31, 0)));
    EXPECT_TRUE(f.view.CacheColorTables());
    EXPECT_FALSE(f.view.CacheColorTables());
    EXPECT_TRUE(f.view.SetPalette(0, std::vector<uint32_t>(40, 0x0000FF)));
    EXPECT_EQ(f.view.Action(), anigif::kPlaying);  // paused for the change and resumed
    EXPECT_TRUE(f.view.RestoreColorTables(true));
    EXPECT_FALSE(f.view.RestoreColorTables(true));
    EXPECT_TRUE(f.view.GetPalette(0, colors));
    EXPECT_EQ(colors[0], 0x112233u);
    EXPECT_EQ(f.view.loadedTable(), -1);
}

TEST(AniGifView, DesignTimeKeepsTheBytesShowsFrameOneOnlyAndDrawsTheOutline) {
    Fixture f(anigif::Hosting::kDesigner);
    f.host.width = 6, f.host.height = 2;
    const auto gif = Strip({5, 5, 5});
    ASSERT_EQ(f.view.Load(gif), 3);
    EXPECT_EQ(f.view.gifData(), gif);
    EXPECT_EQ(f.view.Action(), anigif::kStopped);
    f.view.SetAction(anigif::kPlay);
    EXPECT_TRUE(f.host.intervals.empty());
    const auto s = PaintAll(f);
    EXPECT_EQ(s.GetPixel(0, 0), f.host.SystemColor(6));  // the dotted outline
    EXPECT_EQ(s.GetPixel(1, 1), base::Rgb(255, 0, 0));
    EXPECT_EQ(s.GetPixel(3, 0), kBack);  // only frame 1 is decoded at design time
}

//--- Commands raised from handlers, pending decoding, stored values

TEST(AniGifView, AHandlerThatPlaysOrRestartsOnTheLastWrapKeepsTheTimerRunning) {
    for (const int32_t command : {anigif::kPlay, anigif::kRestart}) {
        SCOPED_TRACE(command);
        Fixture f;
        f.view.SetDelayAnimation(0);
        ASSERT_EQ(f.view.Load(Strip({5, 5}, 1)), 2);
        f.host.onFrameChanged = [&](int32_t) {
            if (f.view.Action() != anigif::kStopped) return;
            f.host.onFrameChanged = nullptr;
            f.view.SetAction(command);
        };
        f.Tick();
        f.Tick();  // the last wrap
        EXPECT_EQ(f.view.Action(), anigif::kPlaying);
        EXPECT_TRUE(f.host.running);
        f.view.SetAction(anigif::kPlay);  // already playing: nothing
        EXPECT_TRUE(f.host.running);
    }
}

TEST(AniGifView, StopOrPauseWhileTheDeferredDecodingIsPendingActsOnceAndShowingResumesTheLoad) {
    // DelayAnimation 1 plays once decoded; 3 stops on frame 1 with FrameChanged (1, false).
    for (const int32_t delayAnimation : {1, 3}) {
        SCOPED_TRACE(delayAnimation);
        Fixture stop;
        stop.view.SetDelayAnimation(delayAnimation);
        ASSERT_EQ(stop.view.Load(Strip({5, 5, 5})), 3);
        stop.view.SetAction(anigif::kStop);
        EXPECT_EQ(stop.host.events, (std::vector<std::string>{"F1"}));
        EXPECT_EQ(stop.view.Action(), anigif::kStopped);
        EXPECT_FALSE(stop.host.running);

        Fixture pause;
        pause.view.SetDelayAnimation(delayAnimation);
        ASSERT_EQ(pause.view.Load(Strip({5, 5, 5})), 3);
        pause.view.OnHide();
        EXPECT_EQ(pause.view.Action(), anigif::kPaused);
        EXPECT_FALSE(pause.host.running);
        EXPECT_TRUE(pause.host.events.empty());
        pause.view.OnShow();
        if (delayAnimation == 1) {
            EXPECT_EQ(pause.view.Action(), anigif::kPlaying);
            EXPECT_TRUE(pause.host.running);
            EXPECT_TRUE(pause.host.events.empty());
        } else {
            EXPECT_EQ(pause.view.Action(), anigif::kStopped);
            EXPECT_FALSE(pause.host.running);
            EXPECT_EQ(pause.host.events, (std::vector<std::string>{"F1"}));
        }
        EXPECT_FALSE(pause.view.decodePending());
    }
}

TEST(AniGifView, StoredLoopsTakeTheAbsoluteValueAsWrittenOnesDo) {
    for (const auto& [stored, loops] : {std::pair{-3, 3}, {INT32_MIN, INT32_MAX}, {7, 7}}) {
        Fixture f;
        ASSERT_EQ(f.view.Load(Strip({5, 5})), 2);
        f.view.LoadLoops(stored);
        EXPECT_EQ(f.view.Loops(), loops) << stored;
        EXPECT_EQ(f.view.LoopsRemaining(), loops) << stored;
    }
}

//--- Changes to a paused picture

// Three frames over a 4 x 2 canvas, the middle one restoring what it covered (disposal 3), none symmetric.
std::vector<uint8_t> RestoringAnimation() {
    GifBuilder b;
    b.Screen(4, 2).GlobalTable({0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
    b.Control({.disposal = 1}).Image({.width = 4, .height = 2, .pixels = {1, 2, 3, 0, 0, 1, 1, 2}});
    b.Control({.disposal = 3}).Image({.width = 2, .height = 2, .pixels = {3, 3, 2, 3}});
    b.Control({.disposal = 1, .transparent = 0}).Image({.left = 1, .width = 3, .height = 1, .pixels = {2, 0, 1}});
    b.Control({.disposal = 3}).Image({.left = 2, .top = 1, .width = 2, .height = 1, .pixels = {3, 2}});
    return b.Trailer().Build();
}

std::vector<base::Pixel> Pixels(const base::PixelSurface& s) {
    std::vector<base::Pixel> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            out.push_back(s.GetPixel(x, y));
    return out;
}

void StepTo(Fixture& f, int32_t frame) {
    while (f.view.CurrentFrame() != frame)
        f.view.SetAction(anigif::kStep);
}

TEST(AniGifView, MirroringAtFrameKThenSteppingShowsWhatAMirroredLoadShowsAtFrameKPlusOne) {
    for (int32_t mirror = 1; mirror <= 3; ++mirror) {
        for (int32_t k = 1; k <= 4; ++k) {
            SCOPED_TRACE(testing::Message() << "mirror " << mirror << " at frame " << k);
            Fixture changed, loaded;
            changed.host.width = loaded.host.width = 4;
            changed.host.height = loaded.host.height = 2;
            ASSERT_EQ(changed.view.Load(RestoringAnimation()), 4);
            StepTo(changed, k);
            changed.view.SetMirrored(mirror);
            changed.view.SetAction(anigif::kStep);
            loaded.view.SetMirrored(mirror);
            ASSERT_EQ(loaded.view.Load(RestoringAnimation()), 4);
            StepTo(loaded, k % 4 + 1);
            ASSERT_EQ(changed.view.CurrentFrame(), loaded.view.CurrentFrame());
            EXPECT_EQ(Pixels(PaintAll(changed)), Pixels(PaintAll(loaded)));
        }
    }
}

TEST(AniGifView, RestoringTheColourTablesOfAPausedViewShowsTheOriginalColoursAgain) {
    Fixture f;
    f.host.width = 4, f.host.height = 2;
    ASSERT_EQ(f.view.Load(RestoringAnimation()), 4);
    StepTo(f, 3);
    ASSERT_TRUE(f.view.image().composite.Present());
    const auto original = Pixels(PaintAll(f));
    ASSERT_TRUE(f.view.CacheColorTables());
    ASSERT_TRUE(f.view.SetPalette(0, std::vector<uint32_t>(4, 0x808080)));
    ASSERT_NE(Pixels(PaintAll(f)), original);
    ASSERT_TRUE(f.view.RestoreColorTables(true));
    f.host.repaints.clear();
    f.view.Refresh();
    EXPECT_EQ(f.host.repaints.size(), 1u);
    EXPECT_EQ(Pixels(PaintAll(f)), original);
}

}  // namespace
