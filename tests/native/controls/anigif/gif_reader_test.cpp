#include "controls/anigif/gif_reader.h"

#include <gtest/gtest.h>

#include "tests/native/controls/anigif/gif_builder.h"

namespace {

using anigif::FrameRecord;
using anigif::GifImage;
using anigif::GifStatus;
using anigif::ParseGif;
using anigif_test::ControlRecipe;
using anigif_test::GifBuilder;
using anigif_test::ImageRecipe;

ImageRecipe Pixels(uint16_t width, uint16_t height, uint16_t left = 0, uint16_t top = 0) {
    ImageRecipe image;
    image.left = left;
    image.top = top;
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t{width} * height, 1);
    return image;
}

GifBuilder TwoColors() {
    return std::move(GifBuilder().Screen(8, 8).GlobalTable({0x000000, 0xFFFFFF}));
}

GifStatus Parse(const std::vector<uint8_t>& bytes, GifImage& image) {
    return ParseGif(bytes, image);
}

TEST(ParseGif, SignatureIsCheckedWithoutRegardToCase) {
    const struct {
        const char* signature;
        GifStatus status;
    } cases[] = {
        {"GIF89a", GifStatus::kOk},     {"GIF87a", GifStatus::kOk},     {"gif89a", GifStatus::kOk},
        {"GIF89A", GifStatus::kOk},     {"Gif87A", GifStatus::kOk},     {"GIF88a", GifStatus::kNotGif},
        {"GIF90a", GifStatus::kNotGif}, {"PNG89a", GifStatus::kNotGif}, {"GIF89", GifStatus::kNotGif},
    };
    for (const auto& c : cases) {
        const auto bytes = TwoColors().Signature(c.signature).Image(Pixels(2, 2)).Trailer().Build();
        GifImage image;
        EXPECT_EQ(Parse(bytes, image), c.status) << c.signature;
    }
    GifImage image;
    EXPECT_EQ(ParseGif({}, image), GifStatus::kNotGif);
}

TEST(ParseGif, FailsWithoutAnyCompleteFrame) {
    GifImage image;
    EXPECT_EQ(Parse(TwoColors().Trailer().Build(), image), GifStatus::kNoFrames);
    EXPECT_EQ(Parse(TwoColors().Comment("only a comment").Build(), image), GifStatus::kNoFrames);
    const std::vector<uint8_t> headerCutShort = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1};
    EXPECT_EQ(Parse(headerCutShort, image), GifStatus::kNoFrames);
    EXPECT_TRUE(image.frames.empty());
}

TEST(ParseGif, ReadsControlExtensionFields) {
    // Disposal fields 4 to 7 are reserved; the walk folds them onto 0 to 3.
    const int expectedDisposal[8] = {0, 1, 2, 3, 0, 1, 2, 3};
    for (int field = 0; field < 8; ++field) {
        const auto bytes = TwoColors()
                               .Image(Pixels(1, 1))
                               .Control({.disposal = field, .delay = 3, .transparent = 7})
                               .Image(Pixels(1, 1))
                               .Trailer()
                               .Build();
        GifImage image;
        ASSERT_EQ(Parse(bytes, image), GifStatus::kOk);
        ASSERT_EQ(image.frames.size(), 2u);
        const FrameRecord& f = image.frames[1];
        EXPECT_EQ(f.disposal, expectedDisposal[field]) << field;
        EXPECT_EQ(f.delay, 30);
        EXPECT_EQ(f.hasTransparency, 1);
        EXPECT_EQ(f.transparentIndex, 7);
        EXPECT_EQ(image.frames[0].delay, 0) << "a frame without an extension has no delay";
        EXPECT_EQ(image.frames[0].hasTransparency, 0);
    }
}

TEST(ParseGif, RestoreToPreviousOnTheFirstFrameBecomesKeep) {
    for (int field : {3, 7}) {
        const auto bytes = TwoColors()
                               .Control({.disposal = field})
                               .Image(Pixels(1, 1))
                               .Control({.disposal = field})
                               .Image(Pixels(1, 1))
                               .Trailer()
                               .Build();
        GifImage image;
        ASSERT_EQ(Parse(bytes, image), GifStatus::kOk);
        EXPECT_EQ(image.frames[0].disposal, 0);
        EXPECT_EQ(image.frames[1].disposal, 3);
    }
}

TEST(ParseGif, LaterControlExtensionReplacesEarlierAndIsConsumedByOneImage) {
    const auto bytes = TwoColors()
                           .Control({.disposal = 2, .delay = 9, .transparent = 1})
                           .Control({.disposal = 1, .delay = 4})
                           .Image(Pixels(1, 1))
                           .Image(Pixels(1, 1))
                           .Trailer()
                           .Build();
    GifImage image;
    ASSERT_EQ(Parse(bytes, image), GifStatus::kOk);
    EXPECT_EQ(image.frames[0].disposal, 1);
    EXPECT_EQ(image.frames[0].delay, 40);
    EXPECT_EQ(image.frames[0].hasTransparency, 0);
    EXPECT_EQ(image.frames[1].delay, 0);
    EXPECT_EQ(image.frames[1].disposal, 0);
}

TEST(ParseGif, ReadsLoopCount) {
    const auto loopsOf = [](const std::vector<uint8_t>& bytes) {
        GifImage image;
        EXPECT_EQ(ParseGif(bytes, image), GifStatus::kOk);
        EXPECT_EQ(image.frames.size(), 1u);
        return image.loops;
    };
    EXPECT_EQ(loopsOf(TwoColors().Netscape(0).Image(Pixels(1, 1)).Trailer().Build()), 0);
    EXPECT_EQ(loopsOf(TwoColors().Netscape(5).Image(Pixels(1, 1)).Trailer().Build()), 5);
    EXPECT_EQ(loopsOf(TwoColors().Netscape(65535).Image(Pixels(1, 1)).Trailer().Build()), 65535);
    EXPECT_EQ(loopsOf(TwoColors().Image(Pixels(1, 1)).Trailer().Build()), 0);
    // The identifier is compared in upper case; any sub-block identifier byte is taken.
    const std::vector<uint8_t> lowerCase = {0x21, 0xFF, 11,  'n', 'e', 't', 's', 'c', 'a', 'p',
                                            'e',  '2',  '.', '0', 3,   9,   2,   0,   0};
    EXPECT_EQ(loopsOf(TwoColors().Raw(lowerCase).Image(Pixels(1, 1)).Trailer().Build()), 2);
    // A loop sub-block of another size is skipped as data.
    const std::vector<uint8_t> oddSize = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A',
                                          'P',  'E',  '2', '.', '0', 2,   1,   2,   0};
    EXPECT_EQ(loopsOf(TwoColors().Raw(oddSize).Image(Pixels(1, 1)).Trailer().Build()), 0);
    const std::vector<uint8_t> other = {0x21, 0xFF, 11,  'X', 'M', 'P', ' ', 'D', 'a', 't',
                                        'a',  'X',  'M', 'P', 3,   1,   4,   0,   0};
    EXPECT_EQ(loopsOf(TwoColors().Raw(other).Image(Pixels(1, 1)).Trailer().Build()), 0);
}

TEST(ParseGif, NumbersColorTablesAndKeepsTheirCounts) {
    std::vector<uint32_t> global(32);
    for (uint32_t i = 0; i < 32; ++i)
        global[i] = 0x010203 * i;
    ImageRecipe first = Pixels(1, 1), second = Pixels(1, 1), third = Pixels(1, 1);
    first.localTable = {0xFF0000, 0x00FF00, 0x0000FF, 0xABCDEF};
    third.localTable = {0x123456, 0x654321};
    const auto bytes = GifBuilder().GlobalTable(global).Image(first).Image(second).Image(third).Trailer().Build();
    GifImage image;
    ASSERT_EQ(Parse(bytes, image), GifStatus::kOk);
    ASSERT_EQ(image.frames.size(), 3u);
    EXPECT_EQ(image.frames[0].colorTable, 1);
    EXPECT_EQ(image.frames[1].colorTable, 0);
    EXPECT_EQ(image.frames[2].colorTable, 2);
    const auto& tables = image.colorTables;
    ASSERT_EQ(tables.Columns(), 3);
    EXPECT_EQ(tables.Count(0), 32);
    EXPECT_EQ(tables.Count(1), 4);
    EXPECT_EQ(tables.Count(2), 2);
    EXPECT_EQ(tables.Colors(0)[31], 0x010203u * 31);
    EXPECT_EQ(tables.Colors(0)[32], 0u);
    EXPECT_EQ(tables.Colors(1)[3], 0xABCDEFu);
    EXPECT_EQ(tables.Colors(2)[1], 0x654321u);
    EXPECT_EQ(tables.Colors(2)[2], 0u);
}

TEST(ParseGif, ImageWithoutAnyTableFailsTheWholeLoad) {
    ImageRecipe withTable = Pixels(1, 1);
    withTable.localTable = {0, 0xFFFFFF};
    const auto bytes = GifBuilder().Image(withTable).Image(Pixels(1, 1)).Trailer().Build();
    GifImage image;
    EXPECT_EQ(Parse(bytes, image), GifStatus::kNoColorTable);
    EXPECT_TRUE(image.frames.empty());
    EXPECT_EQ(image.overallWidth, 0);
}

TEST(ParseGif, SkipsStrayZerosAndOtherExtensionsAndStopsAtUnknownIntroducers) {
    const auto bytes = TwoColors()
                           .Raw({0, 0, 0})
                           .Comment("hello")
                           .Raw({0x21, 0x01, 12, 0, 0, 0, 0, 8, 0, 8, 0, 8, 8, 1, 0, 2, 'h', 'i', 0})  // plain text
                           .Image(Pixels(1, 1))
                           .Raw({0})
                           .Image(Pixels(2, 1))
                           .Raw({0x99})
                           .Image(Pixels(3, 1))
                           .Trailer()
                           .Build();
    GifImage image;
    ASSERT_EQ(Parse(bytes, image), GifStatus::kOk);
    ASSERT_EQ(image.frames.size(), 2u);
    EXPECT_EQ(image.frames[1].width, 2);
}

TEST(ParseGif, ImageSizeIsTheFramesExtentNotTheLogicalScreen) {
    const auto bytes = TwoColors()
                           .Screen(150, 35)
                           .Image(Pixels(140, 30))
                           .Image(Pixels(28, 20, 118, 13))
                           .Image(Pixels(10, 33, 5, 0))
                           .Trailer()
                           .Build();
    GifImage image;
    ASSERT_EQ(Parse(bytes, image), GifStatus::kOk);
    EXPECT_EQ(image.overallWidth, 146);
    EXPECT_EQ(image.overallHeight, 33);
    EXPECT_EQ(image.frames[1].left, 118);
    EXPECT_EQ(image.frames[1].top, 13);
}

TEST(ParseGif, RecordsWhereEachImageBlockIs) {
    const auto bytes = TwoColors().Control({.delay = 1}).Image(Pixels(3, 2)).Image(Pixels(1, 1)).Trailer().Build();
    GifImage image;
    ASSERT_EQ(Parse(bytes, image), GifStatus::kOk);
    ASSERT_EQ(image.imageBlocks.size(), 2u);
    const size_t firstImage = 13 + 6 + 8;
    EXPECT_EQ(image.imageBlocks[0].descriptorPos, firstImage);
    EXPECT_EQ(bytes[firstImage], 0x2C);
    EXPECT_EQ(image.imageBlocks[1].descriptorPos, firstImage + image.imageBlocks[0].length);
    EXPECT_EQ(image.imageBlocks[1].descriptorPos + image.imageBlocks[1].length, bytes.size() - 1);
    EXPECT_EQ(bytes[image.imageBlocks[1].descriptorPos - 1], 0) << "the first block ends with its terminator";
}

// Every cut of a two-frame file: a frame counts once its code size byte is there; a cut inside its image data
// still yields the frame, with a block that ends at the cut.
TEST(ParseGif, CutOffDataKeepsTheFramesReadSoFar) {
    const auto bytes = TwoColors().Netscape(3).Image(Pixels(8, 8)).Control({.delay = 5}).Image(Pixels(4, 4)).Build();
    GifImage whole;
    ASSERT_EQ(ParseGif(bytes, whole), GifStatus::kOk);
    const size_t codeSize1 = whole.imageBlocks[0].descriptorPos + 10;
    const size_t codeSize2 = whole.imageBlocks[1].descriptorPos + 10;
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        GifImage image;
        const GifStatus status = ParseGif(std::span(bytes).first(cut), image);
        const size_t expected = (cut > codeSize1) + (cut > codeSize2);
        ASSERT_EQ(image.frames.size(), expected) << cut;
        EXPECT_EQ(status, expected ? GifStatus::kOk : (cut < 6 ? GifStatus::kNotGif : GifStatus::kNoFrames));
        for (const auto& block : image.imageBlocks)
            EXPECT_LE(block.descriptorPos + block.length, cut);
    }
}

TEST(ParseGif, StopsAtTheFrameLimit) {
    GifBuilder builder = TwoColors();
    for (int i = 0; i < anigif::kMaxFrames + 1; ++i)
        builder.Image(Pixels(1, 1));
    GifImage image;
    ASSERT_EQ(Parse(builder.Trailer().Build(), image), GifStatus::kOk);
    EXPECT_EQ(image.FrameCount(), anigif::kMaxFrames);
}

TEST(ReadGifHeader, GivesTheLogicalScreenOfBytesThatLookLikeAGif) {
    auto header = [](const char* signature, size_t size) {
        std::vector<uint8_t> b(size, 0);
        for (size_t i = 0; i < 6 && i < size; ++i)
            b[i] = static_cast<uint8_t>(signature[i]);
        if (size > 9) b[6] = 150, b[7] = 1, b[8] = 35, b[9] = 0;  // 406 x 35
        return b;
    };
    const auto screen = anigif::ReadGifHeader(header("gIf87A", 15));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width, 406);
    EXPECT_EQ(screen->height, 35);
    EXPECT_TRUE(anigif::ReadGifHeader(header("GIF89a", 15)));
    for (const auto& bytes : {header("GIF89a", 14), header("GIF90a", 15), header("\x89PNG\r\n", 40), header("", 0)})
        EXPECT_FALSE(anigif::ReadGifHeader(bytes)) << bytes.size();
}

}  // namespace
