#include "controls/anigif/gif_compose.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/anigif/gif_decoder.h"
#include "tests/native/controls/anigif/gif_builder.h"

namespace {

using anigif::ComposeFrame;
using anigif::ComposePhase;
using anigif::CompositeUse;
using anigif::DrawFrame;
using anigif::GifImage;
using anigif::GifStatus;
using anigif_test::ControlRecipe;
using anigif_test::GifBuilder;
using anigif_test::ImageRecipe;

// Pixel letter 'a' + i is colour i of the test table; '.' is transparent in a picture.
const std::vector<uint32_t> kColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};

ImageRecipe Rect(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const std::string& pixels) {
    ImageRecipe image{.left = left, .top = top, .width = width, .height = height};
    for (char c : pixels)
        image.pixels.push_back(static_cast<uint8_t>(c - 'a'));
    return image;
}

// The composite as letters: the colour's table position, '.' where transparent, '?' for anything else.
std::string Picture(const GifImage& image) {
    std::string out;
    for (int y = 0; y < image.composite.height; ++y) {
        if (y) out += '/';
        for (int x = 0; x < image.composite.width; ++x) {
            const uint32_t p = image.composite.pixels[static_cast<size_t>(y) * image.composite.width + x];
            if (p == 0) {
                out += '.';
                continue;
            }
            const auto it = std::find(kColors.begin(), kColors.end(), p & 0xFFFFFF);
            out += (p >> 24) == 0xFF && it != kColors.end() ? static_cast<char>('a' + (it - kColors.begin())) : '?';
        }
    }
    return out;
}

GifImage Load(const GifBuilder& builder) {
    GifImage image;
    EXPECT_EQ(anigif::LoadGif(builder.Build(), image, {.composite = CompositeUse::kAlways}), GifStatus::kOk);
    return image;
}

// Paints frames in order as the view does; returns the picture shown for each.
std::vector<std::string> Play(GifImage& image, const std::vector<size_t>& order) {
    std::vector<std::string> shown;
    for (size_t i : order) {
        ComposeFrame(image, i, ComposePhase::kBefore);
        DrawFrame(image, i);
        shown.push_back(Picture(image));
        ComposeFrame(image, i, ComposePhase::kAfter);
    }
    return shown;
}

TEST(ComposeFrame, AppliesEachDisposalToTheNextFrame) {
    const struct {
        int disposal;
        const char* third;  // the picture once a 1 x 1 frame is drawn at (2, 0) after the disposal of frame 2
    } cases[] = {
        {0, "bbd/bcc"},
        {1, "bbd/bcc"},
        {2, "bbd/b.."},
        {3, "bbd/bbb"},
    };
    for (const auto& c : cases) {
        GifImage image = Load(GifBuilder()
                                  .GlobalTable(kColors)
                                  .Image(Rect(0, 0, 3, 2, "bbbbbb"))
                                  .Control({.disposal = c.disposal})
                                  .Image(Rect(1, 1, 2, 1, "cc"))
                                  .Image(Rect(2, 0, 1, 1, "d"))
                                  .Trailer());
        const auto shown = Play(image, {0, 1, 2});
        EXPECT_EQ(shown[0], "bbb/bbb") << c.disposal;
        EXPECT_EQ(shown[1], "bbb/bcc") << c.disposal;
        EXPECT_EQ(shown[2], c.third) << c.disposal;
    }
}

TEST(ComposeFrame, TransparentPixelsShowWhatIsBelow) {
    GifImage image = Load(GifBuilder()
                              .GlobalTable(kColors)
                              .Control({.transparent = 0})
                              .Image(Rect(0, 0, 3, 2, "ababca"))
                              .Control({.transparent = 2})
                              .Image(Rect(0, 0, 3, 2, "cdcecc"))
                              .Trailer());
    const auto shown = Play(image, {0, 1});
    EXPECT_EQ(shown[0], ".b./bc.") << "frame 1's transparent pixels stay transparent";
    EXPECT_EQ(shown[1], ".d./ec.");
}

// With a mask what no frame has drawn is transparent; a composite without one (nothing in the file can make a
// pixel transparent there) shows black.
TEST(ComposeFrame, AreasNoFrameCoversAreTransparentOnlyWithAMask) {
    GifImage opaque;
    ASSERT_EQ(anigif::LoadGif(GifBuilder()
                                  .GlobalTable(kColors)
                                  .Image(Rect(0, 0, 1, 1, "b"))
                                  .Image(Rect(2, 1, 1, 1, "c"))
                                  .Trailer()
                                  .Build(),
                              opaque),
              GifStatus::kOk);
    ASSERT_TRUE(opaque.composite.Present());
    EXPECT_FALSE(opaque.composite.hasMask);
    EXPECT_EQ(Play(opaque, {0, 1}), (std::vector<std::string>{"baa/aaa", "baa/aac"}));

    GifImage masked = Load(GifBuilder()
                               .GlobalTable(kColors)
                               .Image(Rect(0, 0, 1, 1, "b"))
                               .Control({.transparent = 0})
                               .Image(Rect(2, 1, 1, 1, "c"))
                               .Trailer());
    EXPECT_TRUE(masked.composite.hasMask);
    EXPECT_EQ(Play(masked, {0, 1}), (std::vector<std::string>{"b../...", "b../..c"}));
}

TEST(ComposeFrame, FrameOneStartsEachLoopAfreshAndRepaintsAreStable) {
    GifImage image = Load(GifBuilder()
                              .GlobalTable(kColors)
                              .Control({.transparent = 0})
                              .Image(Rect(0, 0, 2, 1, "ba"))
                              .Control({.disposal = 3})
                              .Image(Rect(1, 0, 1, 1, "c"))
                              .Control({.disposal = 2})
                              .Image(Rect(0, 0, 1, 1, "d"))
                              .Trailer());
    const auto shown = Play(image, {0, 1, 1, 2, 2, 0, 1});
    EXPECT_EQ(shown, (std::vector<std::string>{"b.", "bc", "bc", "d.", "d.", "b.", "bc"}));
}

TEST(ComposeFrame, UsesEachFramesOwnTable) {
    ImageRecipe local = Rect(0, 0, 2, 1, "ab");
    local.localTable = {0x00FFFF, 0xFFFF00};
    GifImage image = Load(GifBuilder().GlobalTable(kColors).Image(Rect(0, 0, 2, 1, "bc")).Image(local).Trailer());
    EXPECT_EQ(Play(image, {0, 1}), (std::vector<std::string>{"bc", "fe"}));
    const auto colors = anigif::FrameColors(image, 1);
    EXPECT_EQ(colors[1], 0xFFFF00u);
    EXPECT_EQ(colors[2], 0u);
}

// Found by the fuzzer: a disposal-3 frame without pixels has nothing to save, not even a save area.
TEST(ComposeFrame, FramesWithoutPixelsChangeNothing) {
    for (int disposal : {1, 2, 3}) {
        GifImage image = Load(GifBuilder()
                                  .GlobalTable(kColors)
                                  .Image(Rect(0, 0, 2, 2, "bcde"))
                                  .Control({.disposal = disposal, .transparent = 0})
                                  .Image(ImageRecipe{.left = 1, .top = 5, .width = 0, .height = 9})
                                  .Trailer());
        const auto shown = Play(image, {0, 1, 1});
        EXPECT_EQ(shown[1].substr(0, 5), "bc/de") << disposal;
        EXPECT_EQ(shown[2], shown[1]) << disposal;
    }
}

TEST(ComposeFrame, DoesNothingWithoutAComposite) {
    GifImage image;
    ASSERT_EQ(anigif::LoadGif(GifBuilder().GlobalTable(kColors).Image(Rect(0, 0, 1, 1, "b")).Trailer().Build(), image),
              GifStatus::kOk);
    ASSERT_FALSE(image.composite.Present());
    ComposeFrame(image, 0, ComposePhase::kBefore);
    DrawFrame(image, 0);
    ComposeFrame(image, 0, ComposePhase::kAfter);
    DrawFrame(image, 5);
    EXPECT_TRUE(image.composite.pixels.empty());
}

}  // namespace
