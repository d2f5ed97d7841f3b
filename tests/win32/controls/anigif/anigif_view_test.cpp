// The GIF view as a real child window: painting through WM_PRINTCLIENT against the portable composite, the
// form timer driving playback, the loading paths and the stored properties.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/anigif/anigif_view_win.h"
#include "controls/anigif/gif_compose.h"
#include "controls/anigif/gif_decoder.h"
#include "gif_builder.h"
#include "resources/resource_ids.h"
#include "runtime/dib_surface_win.h"
#include "runtime/form_win.h"
#include "win32_test_support.h"

namespace {

using namespace std::chrono_literals;
using anigif::ucAniGIF;
using anigif_test::GifBuilder;
using testing_support::PumpMessages;
using testing_support::WaitUntil;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string CorpusFile(const char* name) {
    return std::string(VORLIM_SOURCE_DIR) + "/tests/fuzz/controls/anigif/corpus/" + name;
}

// Twips of a pixel rectangle, so the control is exactly that many pixels at any DPI.
rt::TwipsRect PixelRect(int x, int y, int width, int height) {
    auto tx = [](int px) { return static_cast<int>(px * rt::TwipsPerPixelX() + 0.5); };
    auto ty = [](int px) { return static_cast<int>(px * rt::TwipsPerPixelY() + 0.5); };
    return rt::TwipsRect{tx(x), ty(y), tx(width), ty(height)};
}

// A form with one view, placed as the side windows place theirs.
class ViewForm : public rt::Form {
  public:
    ViewForm(rt::PropertyBag stored, int width, int height, anigif::Hosting hosting = anigif::Hosting::kRunning)
        : rt::Form(rt::FormSpec{.caption = L"GIF view test",
                                .clientWidth = PixelRect(0, 0, width + 20, height + 20).width,
                                .clientHeight = PixelRect(0, 0, width + 20, height + 20).height}),
          ucAniGIF1(*this, PixelRect(10, 10, width, height), std::move(stored), hosting) {}
    ~ViewForm() override { Unload(); }
    ucAniGIF ucAniGIF1;
};

base::PixelSurface PrintClient(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    rt::DibSurface dib;
    EXPECT_TRUE(dib.Resize(r.right, r.bottom));
    dib.surface().Fill(dib.surface().bounds(), base::Rgb(1, 2, 3));
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
    GdiFlush();
    base::PixelSurface out(r.right, r.bottom);
    out.Copy(dib.surface(), dib.surface().bounds(), 0, 0);
    return out;
}

// Every displayed frame as the portable composition builds it, over `background`.
std::vector<base::PixelSurface> ExpectedFrames(const std::vector<uint8_t>& gif, base::Pixel background) {
    anigif::GifImage image;
    anigif::LoadOptions options;
    options.composite = anigif::CompositeUse::kAlways;
    EXPECT_EQ(anigif::LoadGif(gif, image, options), anigif::GifStatus::kOk);
    std::vector<base::PixelSurface> frames;
    for (size_t i = 0; i < image.frames.size(); ++i) {
        anigif::ComposeFrame(image, i, anigif::ComposePhase::kBefore);
        anigif::DrawFrame(image, i);
        base::PixelSurface s(image.overallWidth, image.overallHeight);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const uint32_t p = image.composite.pixels[static_cast<size_t>(y) * image.overallWidth + x];
                s.SetPixel(x, y, (p >> 24) == 255 ? p : background);
            }
        frames.push_back(std::move(s));
        anigif::ComposeFrame(image, i, anigif::ComposePhase::kAfter);
    }
    return frames;
}

// Counts differing pixels (colour only: a DIB printed by GDI may leave alpha at 0).
int Differences(const base::PixelSurface& a, const base::PixelSurface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool differ = (a.GetPixel(x, y) & 0xFFFFFF) != (b.GetPixel(x, y) & 0xFFFFFF);
            if (differ && n == 0)
                ADD_FAILURE() << "first difference at " << x << "," << y << ": " << std::hex << a.GetPixel(x, y)
                              << " instead of " << b.GetPixel(x, y);
            n += differ;
        }
    return n;
}

//--- Painting

struct PaintCase {
    const char* name;
    std::vector<uint8_t> gif;
};

TEST(AniGifViewWin, EveryFramePaintsAsThePortableCompositeThroughPrintClient) {
    std::vector<PaintCase> cases = {
        {"feedback", anigif::GifResource(IDR_GIF_FEEDBACK)},
        {"sponsor", anigif::GifResource(IDR_GIF_SPONSOR)},
    };
    for (const char* file : {"disposal1.gif", "disposal3.gif", "interlaced.gif", "local_tables.gif", "mixed.gif"})
        cases.push_back({file, ReadFile(CorpusFile(file))});

    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.gif.empty());
        anigif::GifImage parsed;
        ASSERT_EQ(anigif::LoadGif(c.gif, parsed), anigif::GifStatus::kOk);
        ViewForm form(rt::PropertyBag{{u"GIF", c.gif}}, parsed.overallWidth, parsed.overallHeight);
        form.Show();
        ucAniGIF& view = form.ucAniGIF1;
        ASSERT_TRUE(WaitUntil([&] { return !view.view().decodePending(); }));
        ASSERT_EQ(view.FrameCount(), parsed.FrameCount());
        ASSERT_EQ(view.view().scaleX(), 1.0f);

        const base::Pixel background = base::FromColorRef(GetSysColor(COLOR_BTNFACE));
        const auto expected = ExpectedFrames(c.gif, background);
        view.SetAction(anigif::kStop);
        for (int frame = 1; frame <= view.FrameCount(); ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_EQ(view.CurrentFrame(), frame);
            EXPECT_EQ(Differences(PrintClient(view.hwnd()), expected[static_cast<size_t>(frame - 1)]), 0);
            // A second paint of the same frame is the same picture.
            EXPECT_EQ(Differences(PrintClient(view.hwnd()), expected[static_cast<size_t>(frame - 1)]), 0);
            view.SetAction(anigif::kStep);
        }
        EXPECT_EQ(view.CurrentFrame(), 1);
    }
}

TEST(AniGifViewWin, TheFeedbackPictureComposesWithAMaskAndTheSponsorPictureDrawsEachFrameAlone) {
    ViewForm feedback(rt::PropertyBag{{u"GIF", anigif::GifResource(IDR_GIF_FEEDBACK)}}, 146, 33);
    const auto& f = feedback.ucAniGIF1.view().image();
    EXPECT_EQ(feedback.ucAniGIF1.FrameCount(), 9);
    EXPECT_EQ(f.overallWidth, 146);
    EXPECT_EQ(f.overallHeight, 33);
    EXPECT_TRUE(f.composite.Present());
    EXPECT_TRUE(f.composite.hasMask);
    EXPECT_EQ(feedback.ucAniGIF1.Loops(), 0);

    ViewForm sponsor(rt::PropertyBag{{u"GIF", anigif::GifResource(IDR_GIF_SPONSOR)}}, 19, 23);
    const auto& s = sponsor.ucAniGIF1.view().image();
    EXPECT_EQ(sponsor.ucAniGIF1.FrameCount(), 2);
    EXPECT_EQ(s.overallWidth, 19);
    EXPECT_EQ(s.overallHeight, 23);
    EXPECT_FALSE(s.composite.Present());
    EXPECT_EQ(sponsor.ucAniGIF1.Stretch(), 1);
    EXPECT_EQ(sponsor.ucAniGIF1.MinFrameDelay(), 50);
    EXPECT_EQ(sponsor.ucAniGIF1.DelayAnimation(), 1);
    EXPECT_EQ(sponsor.ucAniGIF1.Action(), anigif::kPlaying);
}

}  // namespace
