#include "controls/anigif/gif_palette.h"

#include <gtest/gtest.h>

#include "controls/anigif/gif_decoder.h"
#include "tests/native/controls/anigif/gif_builder.h"

namespace {

using anigif::CacheColorTables;
using anigif::GetPalette;
using anigif::GifImage;
using anigif::GifStatus;
using anigif::RestoreColorTables;
using anigif::SetPalette;
using anigif_test::GifBuilder;
using anigif_test::ImageRecipe;

std::vector<uint32_t> Ramp(uint32_t count, uint32_t step) {
    std::vector<uint32_t> colors(count);
    for (uint32_t i = 0; i < count; ++i)
        colors[i] = i * step;
    return colors;
}

// Global table of 32 entries; frame 1 has a local table of 4, frame 2 none.
GifImage LoadTwoFrames() {
    ImageRecipe withLocal{.width = 1, .height = 1, .pixels = {0}, .localTable = Ramp(4, 0x111111)};
    ImageRecipe plain{.width = 1, .height = 1, .pixels = {0}};
    GifImage image;
    const auto bytes = GifBuilder().GlobalTable(Ramp(32, 0x000101)).Image(withLocal).Image(plain).Trailer().Build();
    EXPECT_EQ(anigif::LoadGif(bytes, image), GifStatus::kOk);
    return image;
}

TEST(GetPalette, ReturnsTheTableAnIndexNames) {
    GifImage image = LoadTwoFrames();
    std::vector<uint32_t> colors;
    ASSERT_TRUE(GetPalette(image, 0, colors));
    EXPECT_EQ(colors, Ramp(32, 0x000101)) << "as many entries as the file declared";
    ASSERT_TRUE(GetPalette(image, 1, colors));
    EXPECT_EQ(colors, Ramp(4, 0x111111));

    colors = {42};
    for (int index : {2, 3, -1, 1000}) {
        EXPECT_FALSE(GetPalette(image, index, colors)) << index;
        EXPECT_EQ(colors, std::vector<uint32_t>{42}) << "untouched";
    }
    EXPECT_FALSE(GetPalette(GifImage{}, 0, colors)) << "nothing loaded";
}

TEST(GetPalette, IndexZeroWithoutAGlobalTableIsRefused) {
    ImageRecipe local{.width = 1, .height = 1, .pixels = {0}, .localTable = {1, 2}};
    GifImage image;
    ASSERT_EQ(anigif::LoadGif(GifBuilder().Image(local).Trailer().Build(), image), GifStatus::kOk);
    std::vector<uint32_t> colors;
    EXPECT_FALSE(GetPalette(image, 0, colors));
    EXPECT_FALSE(SetPalette(image, 0, Ramp(256, 1)));
    EXPECT_TRUE(GetPalette(image, 1, colors));
}

TEST(SetPalette, OverwritesExactlyTheTablesEntries) {
    GifImage image = LoadTwoFrames();
    const GifImage before = LoadTwoFrames();
    EXPECT_FALSE(SetPalette(image, 0, Ramp(31, 7))) << "fewer entries than the table";
    EXPECT_FALSE(SetPalette(image, 0, {}));
    EXPECT_FALSE(SetPalette(image, 2, Ramp(32, 7))) << "frame without a local table";
    EXPECT_FALSE(SetPalette(image, -1, Ramp(32, 7)));
    EXPECT_EQ(image.colorTables, before.colorTables) << "refusals change nothing";

    ASSERT_TRUE(SetPalette(image, 0, Ramp(40, 7)));
    EXPECT_EQ(image.colorTables.Count(0), 32) << "the count never changes";
    EXPECT_EQ(image.colorTables.Colors(0)[31], 31u * 7);
    EXPECT_EQ(image.colorTables.Colors(0)[32], 0u) << "extra entries are ignored";
    ASSERT_TRUE(SetPalette(image, 1, Ramp(4, 9)));
    std::vector<uint32_t> colors;
    ASSERT_TRUE(GetPalette(image, 1, colors));
    EXPECT_EQ(colors, Ramp(4, 9));
}

TEST(ColorTableSnapshot, KeepsTheFirstAndRestoresIt) {
    GifImage image = LoadTwoFrames();
    const auto original = image.colorTables;
    EXPECT_FALSE(RestoreColorTables(image, true)) << "no snapshot yet";
    image.loadedTable = 1;
    ASSERT_TRUE(CacheColorTables(image));
    ASSERT_TRUE(SetPalette(image, 0, Ramp(32, 3)));
    EXPECT_FALSE(CacheColorTables(image)) << "a second snapshot is refused";

    ASSERT_TRUE(RestoreColorTables(image, false));
    EXPECT_EQ(image.colorTables, original);
    EXPECT_EQ(image.loadedTable, -1) << "the next paint reloads its table";
    ASSERT_TRUE(SetPalette(image, 1, Ramp(4, 5)));
    ASSERT_TRUE(RestoreColorTables(image, true)) << "the snapshot was kept";
    EXPECT_EQ(image.colorTables, original);
    EXPECT_FALSE(RestoreColorTables(image, true)) << "and now it is released";
    EXPECT_TRUE(CacheColorTables(image));
}

}  // namespace
