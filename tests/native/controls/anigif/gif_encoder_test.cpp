#include "controls/anigif/gif_encoder.h"

#include <gtest/gtest.h>

#include <random>

#include "controls/anigif/gif_decoder.h"
#include "controls/anigif/gif_mirror.h"
#include "tests/native/controls/anigif/gif_builder.h"

namespace {

using anigif::EncodeFramePicture;
using anigif::GifImage;
using anigif::GifStatus;
using anigif_test::ControlRecipe;
using anigif_test::GifBuilder;
using anigif_test::ImageRecipe;

GifImage Load(const std::vector<uint8_t>& bytes) {
    GifImage image;
    EXPECT_EQ(anigif::LoadGif(bytes, image), GifStatus::kOk);
    return image;
}

std::vector<uint8_t> StoredPixels(const GifImage& image, size_t i) {
    const auto& f = image.frames[i];
    std::vector<uint8_t> out;
    for (int y = 0; y < f.height; ++y)
        out.insert(out.end(), image.frameStrip.Row(y) + f.stripX, image.frameStrip.Row(y) + f.stripX + f.width);
    return out;
}

TEST(EncodeFramePicture, OnePixelFrameIsTheSmallestValidFile) {
    const GifImage image = Load(GifBuilder()
                                    .GlobalTable({0x102030, 0x405060})
                                    .Image({.width = 1, .height = 1, .pixels = {1}})
                                    .Trailer()
                                    .Build());
    const auto gif = EncodeFramePicture(image, 0);
    ASSERT_EQ(gif.size(), 781u + 11 + 5 + 2);
    const std::vector<uint8_t> head = {'G',  'I', 'F', '8',  '9',  'a',  1,    0,    1,    0,
                                       0x87, 0,   0,   0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), gif.begin()));
    EXPECT_TRUE(std::all_of(gif.begin() + 19, gif.begin() + 781, [](uint8_t b) { return b == 0; }));
    // Descriptor at (0, 0), 1 x 1, no local table, code size 8; then clear 256, pixel 1, end 257 in 9-bit codes:
    // 27 bits in one sub-block of 4 bytes.
    const std::vector<uint8_t> tail = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 8, 4, 0x00, 0x03, 0x04, 0x04, 0, 0x3B};
    EXPECT_EQ(std::vector<uint8_t>(gif.begin() + 781, gif.end()), tail);
}

TEST(EncodeFramePicture, CarriesTheTransparentIndexOnly) {
    const GifImage image = Load(GifBuilder()
                                    .GlobalTable({1, 2, 3, 4})
                                    .Control({.disposal = 2, .delay = 50, .transparent = 3})
                                    .Image({.width = 2, .height = 1, .pixels = {3, 0}})
                                    .Image({.left = 2, .width = 1, .height = 1, .pixels = {0}})
                                    .Trailer()
                                    .Build());
    const auto transparent = EncodeFramePicture(image, 0);
    const std::vector<uint8_t> control = {0x21, 0xF9, 0x04, 0x01, 0, 0, 3, 0, 0x2C};
    EXPECT_EQ(std::vector<uint8_t>(transparent.begin() + 781, transparent.begin() + 790), control);
    const auto opaque = EncodeFramePicture(image, 1);
    EXPECT_EQ(opaque[781], 0x2C);
    EXPECT_EQ(opaque[6], 1) << "the logical screen is the frame's size";
}

TEST(EncodeFramePicture, PadsASmallTableTo256Entries) {
    std::vector<uint32_t> colors(32);
    for (uint32_t i = 0; i < 32; ++i)
        colors[i] = 0xFF0000 | i;
    const GifImage image =
        Load(GifBuilder().GlobalTable(colors).Image({.width = 1, .height = 1, .pixels = {0}}).Trailer().Build());
    const auto gif = EncodeFramePicture(image, 0);
    EXPECT_EQ(gif[10], 0x87);
    for (size_t i = 0; i < 256; ++i) {
        const uint8_t* t = &gif[13 + 3 * i];
        const uint32_t color = (t[0] << 16) | (t[1] << 8) | t[2];
        EXPECT_EQ(color, i < 32 ? colors[i] : 0u) << i;
    }
}

// Frames large enough for 12-bit codes and table resets, and small ones, decode back to the same indices with
// our decoder and with the plain reference decoder; data comes in sub-blocks of 254 bytes.
TEST(EncodeFramePicture, RoundTripsThroughBothDecoders) {
    std::mt19937 random(5);
    const struct {
        uint16_t width, height;
        int colors;
        int runLength;
    } cases[] = {{1, 1, 2, 1},      {3, 7, 4, 1},      {64, 64, 256, 1},  {300, 200, 256, 1},
                 {400, 300, 16, 1}, {500, 400, 3, 40}, {1000, 1, 256, 3}, {1, 1000, 2, 1}};
    for (const auto& c : cases) {
        ImageRecipe image{.width = c.width, .height = c.height};
        while (image.pixels.size() < size_t(c.width) * c.height) {
            image.pixels.insert(image.pixels.end(), random() % c.runLength + 1,
                                static_cast<uint8_t>(random() % c.colors));
        }
        image.pixels.resize(size_t(c.width) * c.height);
        const GifImage source =
            Load(GifBuilder().GlobalTable(std::vector<uint32_t>(256, 7)).Image(image).Trailer().Build());
        const auto gif = EncodeFramePicture(source, 0);

        const GifImage back = Load(gif);
        ASSERT_EQ(back.FrameCount(), 1);
        EXPECT_EQ(StoredPixels(back, 0), image.pixels) << c.width << "x" << c.height;

        size_t at = 781 + 11;
        while (gif[at] != 0) {
            const bool last = gif[at + 1 + gif[at]] == 0;
            if (!last) EXPECT_EQ(gif[at], 254) << "every sub-block but the last is full";
            at += 1 + gif[at];
        }
        EXPECT_EQ(at + 2, gif.size());
        const auto codes = anigif_test::JoinSubBlocks(std::span(gif).subspan(781 + 11));
        EXPECT_EQ(anigif_test::LzwDecodeReference(codes, 8), image.pixels) << c.width << "x" << c.height;
    }
}

TEST(EncodeFramePicture, WritesTheFrameAsStoredAndNothingOutsideTheStrip) {
    GifImage image = Load(GifBuilder()
                              .GlobalTable({0, 1, 2, 3})
                              .Image({.width = 3, .height = 1, .pixels = {1, 2, 3}})
                              .Image({.width = 1, .height = 1, .pixels = {0}})
                              .Trailer()
                              .Build());
    anigif::ApplyMirror(image, 1, 0, false, false);
    EXPECT_EQ(StoredPixels(Load(EncodeFramePicture(image, 0)), 0), (std::vector<uint8_t>{3, 2, 1}));
    EXPECT_EQ(EncodeFramePicture(image, 0), EncodeFramePicture(image, 0));
    EXPECT_TRUE(EncodeFramePicture(image, 2).empty());

    GifImage designTime;
    ASSERT_EQ(anigif::LoadGif(GifBuilder()
                                  .GlobalTable({0, 1})
                                  .Image({.width = 1, .height = 1, .pixels = {1}})
                                  .Image({.width = 1, .height = 1, .pixels = {1}})
                                  .Trailer()
                                  .Build(),
                              designTime, {.designTime = true}),
              GifStatus::kOk);
    EXPECT_TRUE(EncodeFramePicture(designTime, 1).empty()) << "the strip holds frame 1 only";
}

}  // namespace
