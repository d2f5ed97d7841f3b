#include "controls/anigif/gif_mirror.h"

#include <gtest/gtest.h>

#include "controls/anigif/gif_decoder.h"
#include "tests/native/controls/anigif/gif_builder.h"

namespace {

using anigif::ApplyMirror;
using anigif::GifImage;
using anigif::GifStatus;
using anigif_test::GifBuilder;
using anigif_test::ImageRecipe;

ImageRecipe Numbered(uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
    ImageRecipe image{.left = left, .top = top, .width = width, .height = height};
    for (int i = 0; i < width * height; ++i)
        image.pixels.push_back(static_cast<uint8_t>(i + 1));
    return image;
}

GifImage Load(std::vector<ImageRecipe> frames) {
    GifBuilder builder;
    builder.GlobalTable(std::vector<uint32_t>(256, 0x808080));
    for (const auto& f : frames)
        builder.Image(f);
    GifImage image;
    EXPECT_EQ(anigif::LoadGif(builder.Trailer().Build(), image, {.composite = anigif::CompositeUse::kAlways}),
              GifStatus::kOk);
    return image;
}

std::vector<int> FramePixels(const GifImage& image, size_t i) {
    const auto& f = image.frames[i];
    std::vector<int> out;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            out.push_back(image.frameStrip.Row(y)[f.stripX + x]);
    return out;
}

TEST(ApplyMirror, MovesFramesToTheirMirroredPlace) {
    GifImage image = Load({Numbered(0, 0, 146, 33), Numbered(5, 2, 28, 10)});
    ApplyMirror(image, 1, 0, false, false);
    EXPECT_EQ(image.frames[1].left, 113);
    EXPECT_EQ(image.frames[1].top, 2);
    ApplyMirror(image, 1, 3, false, false);  // 1 -> 3 flips top to bottom only
    EXPECT_EQ(image.frames[1].left, 113);
    EXPECT_EQ(image.frames[1].top, 21);
    EXPECT_EQ(image.frames[0].left, 0);
}

TEST(ApplyMirror, FlipsEachFramesPixelsInPlace) {
    GifImage image = Load({Numbered(0, 0, 3, 2), Numbered(0, 0, 2, 3)});
    const auto before0 = FramePixels(image, 0), before1 = FramePixels(image, 1);
    const struct {
        int change;
        std::vector<int> frame0, frame1;
    } cases[] = {
        {1, {3, 2, 1, 6, 5, 4}, {2, 1, 4, 3, 6, 5}},
        {2, {4, 5, 6, 1, 2, 3}, {5, 6, 3, 4, 1, 2}},
        {3, {6, 5, 4, 3, 2, 1}, {6, 5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        ApplyMirror(image, 0, c.change, false, false);
        EXPECT_EQ(FramePixels(image, 0), c.frame0) << c.change;
        EXPECT_EQ(FramePixels(image, 1), c.frame1) << c.change;
        ApplyMirror(image, c.change, 0, false, false);
        EXPECT_EQ(FramePixels(image, 0), before0) << "mirroring back restores the frame";
        EXPECT_EQ(FramePixels(image, 1), before1);
    }
    ApplyMirror(image, 2, 2, false, false);
    EXPECT_EQ(FramePixels(image, 0), before0) << "no change, nothing flipped";
}

TEST(ApplyMirror, FrameOneAheadOfTheRest) {
    GifImage image = Load({Numbered(0, 0, 2, 1), Numbered(0, 0, 2, 1)});
    ApplyMirror(image, 1, 0, true, false);
    image.frame1Mirrored = true;
    EXPECT_EQ(FramePixels(image, 0), (std::vector<int>{2, 1}));
    EXPECT_EQ(FramePixels(image, 1), (std::vector<int>{1, 2}));

    ApplyMirror(image, 1, 0, false, false);  // the remaining frames, once decoded
    EXPECT_FALSE(image.frame1Mirrored);
    EXPECT_EQ(FramePixels(image, 0), (std::vector<int>{2, 1})) << "frame 1 is not flipped twice";
    EXPECT_EQ(FramePixels(image, 1), (std::vector<int>{2, 1}));
}

TEST(ApplyMirror, FlipsTheCompositeWhenAsked) {
    GifImage image = Load({Numbered(0, 0, 2, 2)});
    image.composite.pixels = {1, 2, 3, 4};
    ApplyMirror(image, 0, 1, false, false);
    EXPECT_EQ(image.composite.pixels, (std::vector<uint32_t>{1, 2, 3, 4}));
    ApplyMirror(image, 1, 3, false, true);
    EXPECT_EQ(image.composite.pixels, (std::vector<uint32_t>{3, 4, 1, 2}));
}

}  // namespace
