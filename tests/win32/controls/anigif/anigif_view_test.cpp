// The GIF view as a real child window: painting through WM_PRINTCLIENT against the portable composite, the
// form timer driving playback, the loading paths and the stored properties.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <cstring>
#include <set>
#include <stdexcept>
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
#include "runtime/handles_win.h"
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
        : rt::Form(rt::FormDesign{.caption = L"GIF view test",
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

namespace {

//--- Playback on the form timer

std::string Text(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// An image of one colour index.
anigif_test::ImageRecipe Block(uint16_t left, uint16_t top, uint16_t width, uint16_t height, uint8_t index) {
    anigif_test::ImageRecipe recipe;
    recipe.left = left;
    recipe.top = top;
    recipe.width = width;
    recipe.height = height;
    recipe.pixels.assign(size_t{width} * height, index);
    return recipe;
}

// Three 2 x 2 frames with delays 100, 0 and 30 ms, looping `loops` times.
std::vector<uint8_t> ThreeFrames(int loops) {
    GifBuilder b;
    b.Screen(6, 2).GlobalTable({0, 0xFF0000, 0x00FF00, 0x0000FF}).Netscape(static_cast<uint16_t>(loops));
    const uint16_t delays[] = {10, 0, 3};
    for (uint8_t i = 0; i < 3; ++i) {
        anigif_test::ControlRecipe control;
        control.disposal = 1;
        control.delay = delays[i];
        b.Control(control);
        b.Image(Block(static_cast<uint16_t>(2 * i), 0, 2, 2, static_cast<uint8_t>(i + 1)));
    }
    return b.Trailer().Build();
}

TEST(AniGifViewWin, TheFormTimerCarriesEachFramesIntervalAndTheEventsComeInOrder) {
    ViewForm form(rt::PropertyBag{{u"GIF", ThreeFrames(2)}, {u"DelayLoad", int32_t{0}}}, 6, 2);
    form.Show();
    ucAniGIF& view = form.ucAniGIF1;
    std::vector<std::string> events;
    view.events.FrameChanged = [&](int32_t& frame, bool& fromTimer) {
        events.push_back(Text("%s%d", fromTimer ? "T" : "F", frame));
    };
    view.events.LoopsEnded = [&] { events.push_back("end"); };
    ASSERT_EQ(view.Action(), anigif::kPlaying);
    EXPECT_TRUE(view.timer().Running());
    std::vector<int> intervals{view.timer().Interval()};
    while (view.timer().Running()) {
        view.timer().Tick();
        intervals.push_back(view.timer().Running() ? view.timer().Interval() : 0);
    }
    EXPECT_EQ(intervals, (std::vector<int>{100, 50, 50, 100, 50, 50, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"T1", "T2", "T3", "T1", "T2", "T3", "end"}));
    EXPECT_EQ(view.CurrentFrame(), 1);
    EXPECT_EQ(view.Action(), anigif::kStopped);

    // On the real clock: the sponsor picture (250 ms a frame) changes frames by itself.
    ViewForm sponsor(rt::PropertyBag{{u"GIF", anigif::GifResource(IDR_GIF_SPONSOR)}}, 19, 23);
    sponsor.Show();
    int changes = 0;
    sponsor.ucAniGIF1.events.FrameChanged = [&](int32_t&, bool& fromTimer) { changes += fromTimer; };
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] { return changes >= 3; }, 5s));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 600ms);  // three changes take at least 2 x 250 ms
}

// What the window shows now, read back through its own DC.
base::PixelSurface OnScreen(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    rt::DibSurface dib;
    EXPECT_TRUE(dib.Resize(r.right, r.bottom));
    {
        rt::WindowDC dc(hwnd);
        BitBlt(dib.dc(), 0, 0, r.right, r.bottom, dc.get(), 0, 0, SRCCOPY);
    }
    GdiFlush();
    base::PixelSurface out(r.right, r.bottom);
    out.Copy(dib.surface(), dib.surface().bounds(), 0, 0);
    return out;
}

LRESULT CALLBACK CountPaintMessages(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR count) {
    if (msg == WM_PAINT) ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// A frame change is on screen at once and leaves nothing to WM_PAINT; what the system itself asked to
// repaint meanwhile stays asked for, so a frame costs the window system nothing but the picture.
TEST(AniGifViewWin, AFrameChangeShowsAtOnceAndLeavesTheSystemsRepaintAlone) {
    const std::vector<uint8_t> gif = anigif::GifResource(IDR_GIF_SPONSOR);
    ViewForm form(rt::PropertyBag{{u"GIF", gif}}, 19, 23);
    form.Show();
    ucAniGIF& view = form.ucAniGIF1;
    ASSERT_TRUE(WaitUntil([&] { return !view.view().decodePending(); }));
    PumpMessages();
    const HWND window = view.hwnd();
    ASSERT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    const auto frames = ExpectedFrames(gif, base::FromColorRef(GetSysColor(COLOR_BTNFACE)));
    const auto showing = [&] {
        return Differences(OnScreen(window), frames[static_cast<size_t>(view.CurrentFrame() - 1)]);
    };
    int paintMessages = 0;
    ASSERT_TRUE(SetWindowSubclass(window, CountPaintMessages, 1, reinterpret_cast<DWORD_PTR>(&paintMessages)));
    for (int change = 0; change < 2; ++change) {
        SCOPED_TRACE(change);
        const int before = view.CurrentFrame();
        view.timer().Tick();
        ASSERT_NE(view.CurrentFrame(), before);
        EXPECT_EQ(showing(), 0);
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "left to WM_PAINT";
    }
    PumpMessages();
    EXPECT_EQ(paintMessages, 0);

    // The view uncovered, say: the system's repaint of it is still due after a frame change, and comes.
    InvalidateRect(window, nullptr, FALSE);
    view.timer().Tick();
    EXPECT_EQ(showing(), 0);
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE)) << "the repaint the system asked for was taken back";
    PumpMessages();
    EXPECT_EQ(paintMessages, 1);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    EXPECT_EQ(showing(), 0);
    // The paint left the window's DC as it found it: the next frame is drawn whole.
    view.timer().Tick();
    EXPECT_EQ(showing(), 0);
    RemoveWindowSubclass(window, CountPaintMessages, 1);
}

TEST(AniGifViewWin, AHiddenViewPausesAndAnUnloadedOneHasNoTimer) {
    ViewForm form(rt::PropertyBag{{u"GIF", anigif::GifResource(IDR_GIF_FEEDBACK)}}, 146, 33);
    form.Show();
    ucAniGIF& view = form.ucAniGIF1;
    ASSERT_TRUE(WaitUntil([&] { return !view.view().decodePending(); }));
    ASSERT_EQ(view.Action(), anigif::kPlaying);
    form.Hide();
    EXPECT_EQ(view.Action(), anigif::kPaused);
    EXPECT_FALSE(view.timer().Running());
    form.Show();
    EXPECT_EQ(view.Action(), anigif::kPlaying);
    view.SetVisible(false);
    EXPECT_EQ(view.Action(), anigif::kPaused);
    view.SetVisible(true);
    EXPECT_EQ(view.Action(), anigif::kPlaying);
    ShowWindow(form.hwnd(), SW_MINIMIZE);
    EXPECT_EQ(view.Action(), anigif::kPaused);
    ShowWindow(form.hwnd(), SW_RESTORE);
    EXPECT_EQ(view.Action(), anigif::kPlaying);
    // A view the program paused stays paused when its form is merely resized.
    view.SetAction(anigif::kPause);
    SetWindowPos(form.hwnd(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(view.Action(), anigif::kPaused);
    form.Unload();
    EXPECT_FALSE(view.timer().Running());
    EXPECT_FALSE(form.IsLoaded());
}

//--- Loading

std::wstring TempFile(const wchar_t* name, const std::vector<uint8_t>& bytes) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring path = std::wstring(dir) + name;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return path;
}

TEST(AniGifViewWin, LoadsFromAFileAndFromAnArrayOfAnyElementType) {
    ViewForm form({}, 146, 33);
    ucAniGIF& view = form.ucAniGIF1;
    const auto gif = anigif::GifResource(IDR_GIF_FEEDBACK);
    const std::wstring path = TempFile(L"vorlim_view_test.gif", gif);
    EXPECT_TRUE(view.LoadAnimatedGIF_File(path));
    EXPECT_EQ(view.FrameCount(), 9);
    EXPECT_EQ(view.ActualWidth(), static_cast<int32_t>(146 * rt::TwipsPerPixelX()));
    EXPECT_FALSE(view.LoadAnimatedGIF_File(path + L".missing"));
    EXPECT_EQ(view.FrameCount(), 0);
    EXPECT_EQ(view.CurrentFrame(), 0);
    DeleteFileW(path.c_str());

    // 32-bit elements: four bytes each, the tail padded.
    std::vector<int32_t> words((gif.size() + 3) / 4, 0);
    std::memcpy(words.data(), gif.data(), gif.size());
    EXPECT_TRUE(view.LoadAnimatedGIF_Array(std::span<const int32_t>(words)));
    EXPECT_EQ(view.FrameCount(), 9);
    EXPECT_FALSE(view.LoadAnimatedGIF_Array(std::span<const uint8_t>(gif.data(), 12)));
    EXPECT_EQ(view.FrameCount(), 0);
}

TEST(AniGifViewWin, TheAsynchronousReadReportsCompletionOrFailureLater) {
    ViewForm form({}, 146, 33);
    ucAniGIF& view = form.ucAniGIF1;
    std::vector<std::string> events;
    bool cancel = false;
    view.events.RemoteLoadComplete = [&](float& w, float& h, bool& c) {
        events.push_back(Text("complete %dx%d", static_cast<int>(w / rt::TwipsPerPixelX()),
                              static_cast<int>(h / rt::TwipsPerPixelY())));
        c = cancel;
    };
    view.events.RemoteLoadFailure = [&] { events.push_back("failure"); };
    const auto feedback = anigif::GifResource(IDR_GIF_FEEDBACK);
    const std::wstring path = TempFile(L"vorlim_remote.gif", feedback);

    view.LoadAnimatedGIF_Remote(L"file:///" + path);
    EXPECT_TRUE(events.empty());  // nothing before the message loop runs
    ASSERT_TRUE(WaitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"complete 150x35"}));  // the header's logical screen
    EXPECT_EQ(view.FrameCount(), 9);

    // A handler that cancels keeps the animation that is playing.
    events.clear();
    cancel = true;
    const std::wstring sponsor = TempFile(L"vorlim_remote2.gif", anigif::GifResource(IDR_GIF_SPONSOR));
    view.LoadAnimatedGIF_Remote(sponsor);
    ASSERT_TRUE(WaitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(view.FrameCount(), 9);
    EXPECT_EQ(view.Action(), anigif::kPlaying);

    // 14 bytes or fewer, another signature, a missing file, an address that is no file: failure alone.
    const std::wstring shortFile =
        TempFile(L"vorlim_short.gif", std::vector<uint8_t>(feedback.begin(), feedback.begin() + 14));
    std::vector<uint8_t> png = feedback;
    png[3] = '9';
    const std::wstring wrong = TempFile(L"vorlim_wrong.gif", png);
    for (const std::wstring& target :
         {shortFile, wrong, path + L".missing", std::wstring(L"http://vorlim.example/a.gif")}) {
        events.clear();
        view.LoadAnimatedGIF_Remote(target);
        ASSERT_TRUE(WaitUntil([&] { return !events.empty(); }));
        PumpMessages();
        EXPECT_EQ(events, (std::vector<std::string>{"failure"}));
    }
    EXPECT_EQ(view.FrameCount(), 9);
    for (const std::wstring& p : {path, sponsor, shortFile, wrong})
        DeleteFileW(p.c_str());
}

TEST(AniGifViewWin, TheAsynchronousReadOpensOnlyLocalRegularFiles) {
    ViewForm form({}, 146, 33);
    ucAniGIF& view = form.ucAniGIF1;
    std::vector<std::string> events;
    view.events.RemoteLoadComplete = [&](float&, float&, bool&) { events.push_back("complete"); };
    view.events.RemoteLoadFailure = [&] { events.push_back("failure"); };
    const std::wstring path = TempFile(L"vorlim_cut.gif", anigif::GifResource(IDR_GIF_FEEDBACK));
    // A pipe that nobody writes to: a read of it would wait for ever.
    rt::UniqueKernelHandle pipe(
        CreateNamedPipeW(L"\\\\.\\pipe\\vorlim_gif_test", PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr));
    ASSERT_NE(pipe.get(), INVALID_HANDLE_VALUE);
    for (const std::wstring& target :
         {L"file:///" + path + L"%00.txt", std::wstring(L"CON"), std::wstring(L"NUL"),
          std::wstring(L"file:///C:/conin$"), std::wstring(L"\\\\.\\pipe\\vorlim_gif_test"),
          std::wstring(L"\\\\vorlim-server\\share\\a.gif"), std::wstring(L"file://vorlim-server/share/a.gif")}) {
        SCOPED_TRACE(std::string(target.begin(), target.end()));
        events.clear();
        view.LoadAnimatedGIF_Remote(target);
        EXPECT_EQ(events, (std::vector<std::string>{"failure"}));  // refused at once
        PumpMessages();
        EXPECT_EQ(events, (std::vector<std::string>{"failure"}));
    }
    DeleteFileW(path.c_str());
}

// The program replaces the C++ library's reports of impossible sizes with its own exception type, and so do
// these tests: a size refusal must still be a refusal.
TEST(AniGifViewWin, TheLibrarysSizeReportIsARefusalAsTheProgramIsLinked) {
    auto impossible = [] {
        std::vector<uint32_t> v;
        v.reserve(v.max_size() + 1);
    };
    bool lengthError = false, other = false;
    try {
        impossible();
    } catch (const std::length_error&) {
        lengthError = true;
    } catch (const std::exception&) {
        other = true;
    }
    EXPECT_FALSE(lengthError);  // linked with the program's replacement
    EXPECT_TRUE(other);
    EXPECT_FALSE(anigif::TryAllocate(impossible));
    EXPECT_TRUE(anigif::TryAllocate([] { std::vector<uint32_t>(16); }));
}

//--- Persistence and the picture of the frame

TEST(AniGifViewWin, TheStoredPropertiesRoundTripWithTheGifBytes) {
    const auto gif = anigif::GifResource(IDR_GIF_FEEDBACK);
    rt::PropertyBag saved;
    {
        ViewForm designer(rt::PropertyBag{{u"GIF", gif}, {u"delay", int32_t{80}}, {u"MIRROR", int32_t{1}}}, 146, 33,
                          anigif::Hosting::kDesigner);
        ucAniGIF& view = designer.ucAniGIF1;
        EXPECT_EQ(view.FrameCount(), 9);
        EXPECT_EQ(view.Action(), anigif::kStopped);  // no playback in a designer
        view.SetLoops(3);
        view.SetOffsetX(4);
        view.WriteProperties(saved);
        EXPECT_EQ(view.changedProperties(), (std::set<std::wstring>{L"Loops"}));
    }
    EXPECT_EQ(saved.Find<rt::ByteArray>(u"GIF"), gif);
    EXPECT_EQ(saved.Find<int32_t>(u"Delay"), 80);
    EXPECT_EQ(saved.Find<int32_t>(u"Mirror"), 1);
    EXPECT_EQ(saved.Find<int32_t>(u"Loops"), 3);
    EXPECT_EQ(saved.Find<int32_t>(u"OffsetX"), 4);
    EXPECT_FALSE(saved.Contains(u"Stretch"));
    EXPECT_FALSE(saved.Contains(u"Enabled"));
    EXPECT_EQ(saved.size(), 5u);

    ViewForm running(saved, 146, 33);
    ucAniGIF& view = running.ucAniGIF1;
    EXPECT_EQ(view.FrameCount(), 9);
    EXPECT_EQ(view.Loops(), 3);
    EXPECT_EQ(view.LoopsRemaining(), 3);
    EXPECT_EQ(view.MinFrameDelay(), 80);
    EXPECT_EQ(view.Mirrored(), 1);
    view.SetAnimatedGIF(nullptr);  // run time: ignored
    EXPECT_EQ(view.FrameCount(), 9);
    running.Show();
    ASSERT_TRUE(WaitUntil([&] { return !view.view().decodePending(); }));
    rt::PropertyBag again;
    view.WriteProperties(again);
    EXPECT_EQ(again.Find<rt::ByteArray>(u"GIF"), rt::ByteArray{});  // the bytes are gone once decoded
}

TEST(AniGifViewWin, ThePictureOfTheFrameShowsTheStoredFrameAsTheSystemLoaderReadsIt) {
    ViewForm form(rt::PropertyBag{{u"GIF", anigif::GifResource(IDR_GIF_FEEDBACK)}, {u"DelayLoad", int32_t{0}}}, 146,
                  33);
    ucAniGIF& view = form.ucAniGIF1;
    view.SetAction(anigif::kStep);
    view.SetAction(anigif::kStep);  // frame 3: one dot, transparent around it
    const anigif::GifPicture picture = view.AnimatedGIF();
    ASSERT_TRUE(picture);
    const anigif::GifPicture second = view.AnimatedGIF();
    EXPECT_EQ(picture.bytes(), second.bytes());
    EXPECT_NE(picture.get(), second.get());

    const auto& image = view.view().image();
    const auto& f = image.frames[2];
    const auto colors = anigif::FrameColors(image, 2);
    const base::Pixel back = base::Rgb(1, 2, 3);
    const base::PixelSurface shown = picture.Render(back);
    ASSERT_EQ(shown.width(), f.width);
    ASSERT_EQ(shown.height(), f.height);
    int differences = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const uint8_t index = image.frameStrip.Row(y)[f.stripX + x];
            const base::Pixel want = index == f.transparentIndex ? back : (0xFF000000u | colors[index]);
            differences += (shown.GetPixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF);
        }
    EXPECT_EQ(differences, 0);

    // A designer takes a picture's GIF as its own and the size of the image.
    ViewForm designer({}, 50, 50, anigif::Hosting::kDesigner);
    designer.ucAniGIF1.SetAnimatedGIF(&picture);
    EXPECT_EQ(designer.ucAniGIF1.view().gifData(), picture.bytes());
    RECT r{};
    GetClientRect(designer.ucAniGIF1.hwnd(), &r);
    EXPECT_EQ(r.right, f.width);
    EXPECT_EQ(r.bottom, f.height);
}

TEST(AniGifViewWin, SizesBeyondTheAddressSpaceAreRefusedWhateverTheBudget) {
    // Frames of 65535 x 65535 ask for 16 GiB of composite: more than a 32-bit size_t holds.
    const auto gif = GifBuilder()
                         .Screen(1, 1)
                         .GlobalTable({0, 0xFFFFFF})
                         .Image(Block(0, 0, 1, 1, 1))
                         .Image(Block(65534, 65534, 1, 1, 1))
                         .Trailer()
                         .Build();
    anigif::GifImage image;
    anigif::LoadOptions options;
    options.memoryBudget = INT64_MAX;
    EXPECT_EQ(anigif::LoadGif(gif, image, options), anigif::GifStatus::kOverBudget);
    EXPECT_TRUE(image.frames.empty());

    ViewForm form({}, 10, 10);
    EXPECT_FALSE(form.ucAniGIF1.LoadAnimatedGIF_Array(std::span<const uint8_t>(gif)));
    EXPECT_EQ(form.ucAniGIF1.FrameCount(), 0);
}

}  // namespace
