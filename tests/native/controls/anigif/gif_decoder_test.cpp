#include "controls/anigif/gif_decoder.h"
#include "controls/anigif/gif_reader.h"

#include <gtest/gtest.h>

#include "tests/native/controls/anigif/gif_builder.h"

namespace {

using anigif::BitmapPlan;
using anigif::CompositeUse;
using anigif::GifImage;
using anigif::GifStatus;
using anigif::LoadGif;
using anigif::LoadOptions;
using anigif_test::ControlRecipe;
using anigif_test::GifBuilder;
using anigif_test::ImageRecipe;

// A frame whose pixel at (x, y) is base + x + 10 * y, so each frame and position is recognisable.
ImageRecipe Numbered(uint16_t width, uint16_t height, uint8_t base, uint16_t left = 0, uint16_t top = 0) {
    ImageRecipe image{.left = left, .top = top, .width = width, .height = height};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(static_cast<uint8_t>(base + x + 10 * y));
    return image;
}

GifBuilder Palette256() {
    std::vector<uint32_t> colors(256);
    for (uint32_t i = 0; i < 256; ++i)
        colors[i] = i * 0x010101;
    return std::move(GifBuilder().GlobalTable(colors));
}

TEST(LoadGif, LaysFramesSideBySideInTheStrip) {
    ImageRecipe interlaced = Numbered(2, 5, 200, 1, 1);
    interlaced.interlaced = true;
    const auto bytes = Palette256()
                           .Control({.disposal = 1})
                           .Image(Numbered(3, 2, 0))
                           .Image(Numbered(5, 4, 100, 2, 0))
                           .Image(interlaced)
                           .Trailer()
                           .Build();
    GifImage image;
    ASSERT_EQ(LoadGif(bytes, image), GifStatus::kOk);
    const auto& strip = image.frameStrip;
    EXPECT_EQ(strip.width, 10);
    EXPECT_EQ(strip.height, 5);
    EXPECT_EQ(strip.stride, 12u);
    ASSERT_EQ(strip.pixels.size(), 12u * 5);
    EXPECT_EQ(image.frames[0].stripX, 0);
    EXPECT_EQ(image.frames[1].stripX, 3);
    EXPECT_EQ(image.frames[2].stripX, 8);
    // Each frame's area; what lies outside every frame is never read and not defined.
    for (const auto& [frame, base] : {std::pair{0, 0}, {1, 100}, {2, 200}}) {
        const auto& f = image.frames[frame];
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                EXPECT_EQ(strip.Row(y)[f.stripX + x], base + x + 10 * y) << frame << ": " << x << "," << y;
    }
    EXPECT_EQ(image.overallWidth, 7);
    EXPECT_EQ(image.overallHeight, 6);
    EXPECT_EQ(image.loadedTable, -1);
}

TEST(LoadGif, DamagedImageDataKeepsWhatDecodedAndTheRestIsZero) {
    ImageRecipe cut = Numbered(4, 4, 1);
    auto codes = anigif_test::LzwEncode(cut.pixels);
    codes.resize(codes.size() / 2);
    cut.rawData = anigif_test::SubBlocks(codes);
    ImageRecipe badSize = Numbered(2, 2, 50);
    badSize.lzw.minCodeSize = 11;
    const auto bytes = Palette256().Image(cut).Image(badSize).Image(Numbered(2, 2, 60)).Trailer().Build();
    GifImage image;
    ASSERT_EQ(LoadGif(bytes, image), GifStatus::kOk);
    ASSERT_EQ(image.FrameCount(), 3);
    const auto& strip = image.frameStrip;
    EXPECT_EQ(strip.Row(0)[0], 1);
    EXPECT_EQ(strip.Row(3)[3], 0) << "the end of the cut frame is index 0";
    EXPECT_EQ(strip.Row(0)[4], 0) << "the frame with a bad code size stays index 0";
    EXPECT_EQ(strip.Row(1)[6], 70) << "the frame after them decodes";
}

TEST(DecodeFrames, WritesEveryPixelOfEachFrameEvenWhenItsDataEndsEarly) {
    // The strip is not zeroed first: what a frame's data does not reach is set to 0 by the decoding.
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced);
        ImageRecipe cut = Numbered(5, 11, 1);
        cut.interlaced = interlaced;
        auto codes = anigif_test::LzwEncode(interlaced ? std::vector<uint8_t>(55, 7) : cut.pixels);
        codes.resize(codes.size() / 3);
        cut.rawData = anigif_test::SubBlocks(codes);
        ImageRecipe badSize = Numbered(3, 4, 50);
        badSize.lzw.minCodeSize = 11;
        ImageRecipe whole = Numbered(4, 11, 100);
        whole.interlaced = interlaced;
        const auto bytes = Palette256().Image(cut).Image(badSize).Image(whole).Trailer().Build();
        GifImage image;
        ASSERT_EQ(anigif::ParseGif(bytes, image), GifStatus::kOk);
        const BitmapPlan plan = anigif::PlanBitmaps(image, false, CompositeUse::kAsNeeded);
        ASSERT_EQ(anigif::CreateBitmaps(image, plan, anigif::kDefaultMemoryBudget), GifStatus::kOk);
        std::fill(image.frameStrip.pixels.begin(), image.frameStrip.pixels.end(), uint8_t{0xFE});
        anigif::DecodeFrames(bytes, image, 0, 3);
        int zeros = 0;
        for (size_t i = 0; i < 3; ++i) {
            const auto& f = image.frames[i];
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x) {
                    const uint8_t p = image.frameStrip.Row(y)[f.stripX + x];
                    ASSERT_NE(p, 0xFE) << "frame " << i << " at " << x << "," << y;
                    zeros += p == 0;
                    if (i == 2) EXPECT_EQ(p, 100 + x + 10 * y);
                }
        }
        EXPECT_GT(zeros, 12);  // the bad frame's 12 pixels and the end of the cut one
    }
}

TEST(LoadGif, ImageDataCutOffAtTheEndOfTheFileStillYieldsAFrame) {
    const auto whole = Palette256().Image(Numbered(8, 8, 0)).Trailer().Build();
    const std::vector<uint8_t> bytes(whole.begin(), whole.end() - 12);
    GifImage image;
    ASSERT_EQ(LoadGif(bytes, image), GifStatus::kOk);
    EXPECT_EQ(image.frameStrip.Row(0)[1], 1);
    EXPECT_EQ(image.frameStrip.Row(7)[7], 0);
}

TEST(PlanBitmaps, ChoosesStripCompositeAndMask) {
    const ControlRecipe opaque{.disposal = 1}, clears{.disposal = 2}, restores{.disposal = 3};
    const ControlRecipe transparent{.disposal = 1, .transparent = 0};
    const struct {
        const char* name;
        std::vector<std::pair<ControlRecipe, ImageRecipe>> frames;
        bool designTime;
        int stripWidth;
        bool composite, mask;
    } cases[] = {
        {"one frame", {{transparent, Numbered(4, 3, 0)}}, false, 4, false, false},
        {"design time shows frame 1 only",
         {{opaque, Numbered(4, 3, 0)}, {opaque, Numbered(4, 3, 0)}},
         true,
         4,
         false,
         false},
        {"every frame clears itself",
         {{clears, Numbered(4, 3, 0)}, {clears, Numbered(4, 3, 0)}},
         false,
         8,
         false,
         false},
        {"opaque frames building up",
         {{opaque, Numbered(4, 3, 0)}, {opaque, Numbered(2, 2, 0, 3, 2)}},
         false,
         6,
         true,
         false},
        {"a frame clears", {{opaque, Numbered(4, 3, 0)}, {clears, Numbered(4, 3, 0)}}, false, 8, true, true},
        {"a frame restores", {{opaque, Numbered(4, 3, 0)}, {restores, Numbered(4, 3, 0)}}, false, 8, true, true},
        {"frame 1 transparent", {{transparent, Numbered(4, 3, 0)}, {opaque, Numbered(4, 3, 0)}}, false, 8, true, true},
        {"transparent frame beside a smaller frame 1",
         {{opaque, Numbered(2, 3, 0)}, {transparent, Numbered(2, 3, 0, 2, 0)}},
         false,
         4,
         true,
         true},
        {"transparent frame over a full frame 1",
         {{opaque, Numbered(4, 3, 0)}, {transparent, Numbered(2, 3, 0, 2, 0)}},
         false,
         6,
         true,
         false},
    };
    for (const auto& c : cases) {
        GifBuilder builder = Palette256();
        for (const auto& [control, frame] : c.frames)
            builder.Control(control).Image(frame);
        GifImage image;
        ASSERT_EQ(anigif::ParseGif(builder.Trailer().Build(), image), GifStatus::kOk) << c.name;
        const BitmapPlan plan = anigif::PlanBitmaps(image, c.designTime, CompositeUse::kAsNeeded);
        EXPECT_EQ(plan.stripWidth, c.stripWidth) << c.name;
        EXPECT_EQ(plan.stripHeight, 3) << c.name;
        EXPECT_EQ(plan.needsComposite, c.composite) << c.name;
        EXPECT_EQ(plan.needsMask, c.mask) << c.name;
        // A composite made where the view draws frames alone stands in for the background around them.
        const BitmapPlan always = anigif::PlanBitmaps(image, c.designTime, CompositeUse::kAlways);
        EXPECT_TRUE(always.needsComposite);
        EXPECT_EQ(always.needsMask, c.composite ? c.mask : true) << c.name;
    }
}

TEST(LoadGif, DesignTimeDecodesFrameOneOnly) {
    const auto bytes = Palette256().Image(Numbered(3, 3, 1)).Image(Numbered(3, 3, 100)).Trailer().Build();
    GifImage image;
    ASSERT_EQ(LoadGif(bytes, image, {.designTime = true}), GifStatus::kOk);
    EXPECT_EQ(image.FrameCount(), 2);
    EXPECT_EQ(image.frameStrip.width, 3);
    EXPECT_TRUE(image.FrameInStrip(0));
    EXPECT_FALSE(image.FrameInStrip(1));
    EXPECT_EQ(image.frameStrip.Row(2)[2], 23);
    EXPECT_FALSE(image.composite.Present());
}

// A few bytes can ask for gigabytes: the budget refuses before anything is allocated.
TEST(LoadGif, RefusesBitmapsBeyondTheBudget) {
    ImageRecipe huge{.width = 65535, .height = 65535, .rawData = std::vector<uint8_t>{0}};
    const auto bytes = Palette256().Image(huge).Trailer().Build();
    GifImage image;
    EXPECT_EQ(LoadGif(bytes, image), GifStatus::kOverBudget);
    EXPECT_TRUE(image.frames.empty());
    EXPECT_TRUE(image.frameStrip.pixels.empty());

    // Two frames of 100 x 100, disposal 3 on the second: strip 200 x 100 bytes, composite and its save 4 bytes
    // a pixel.
    const auto two = Palette256()
                         .Image(Numbered(100, 100, 0))
                         .Control({.disposal = 3})
                         .Image(Numbered(100, 100, 0))
                         .Trailer()
                         .Build();
    const int64_t needed = 200 * 100 + 4 * (100 * 100 + 100 * 100);
    EXPECT_EQ(LoadGif(two, image, {.memoryBudget = needed - 1}), GifStatus::kOverBudget);
    EXPECT_EQ(LoadGif(two, image, {.memoryBudget = needed}), GifStatus::kOk);
    EXPECT_EQ(image.composite.saved.size(), 100u * 100);
}

TEST(LoadGif, FramesWithoutPixelsCannotBeHeld) {
    GifImage image;
    const auto noWidth = Palette256().Image(ImageRecipe{.width = 0, .height = 5}).Trailer().Build();
    EXPECT_EQ(LoadGif(noWidth, image), GifStatus::kEmptyImage);
    // A frame without pixels among others is fine.
    const auto mixed =
        Palette256().Image(Numbered(2, 2, 0)).Image(ImageRecipe{.width = 0, .height = 9}).Trailer().Build();
    EXPECT_EQ(LoadGif(mixed, image), GifStatus::kOk);
    EXPECT_EQ(image.frameStrip.height, 9);
}

TEST(LoadGif, FailuresLeaveTheImageEmpty) {
    const struct {
        std::vector<uint8_t> bytes;
        GifStatus status;
    } cases[] = {
        {{}, GifStatus::kNotGif},
        {GifBuilder().Signature("GIF88a").GlobalTable({0, 1}).Image(Numbered(1, 1, 0)).Build(), GifStatus::kNotGif},
        {Palette256().Trailer().Build(), GifStatus::kNoFrames},
        {GifBuilder().Image(Numbered(1, 1, 0)).Trailer().Build(), GifStatus::kNoColorTable},
    };
    for (const auto& c : cases) {
        GifImage image;
        image.loops = 9;
        EXPECT_EQ(LoadGif(c.bytes, image), c.status);
        EXPECT_TRUE(image.frames.empty());
        EXPECT_EQ(image.loops, 0);
    }
}

}  // namespace
