// The first image of a .cur or .ico file as the resource the system makes the view's pointer from.

#include "controls/anigif/cursor_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A file of one image: the directory, one entry with a hot spot of (3, 5) and the image's size and offset,
// then the image (a 40-byte header and 8 bytes of bits, each its own value).
std::vector<uint8_t> CursorFile(uint16_t type, uint32_t size = 48, uint32_t offset = 22, size_t imageBytes = 48) {
    std::vector<uint8_t> f = {0, 0, static_cast<uint8_t>(type), 0, 1, 0, 32, 32, 0, 0, 3, 0, 5, 0};
    for (uint32_t v : {size, offset})
        for (int i = 0; i < 4; ++i)
            f.push_back(static_cast<uint8_t>(v >> (8 * i)));
    for (size_t i = 0; i < imageBytes; ++i)
        f.push_back(static_cast<uint8_t>(i));
    return f;
}

TEST(CursorFile, ACursorCarriesItsHotSpotBeforeTheImageAndAnIconOnlyTheImage) {
    const auto cursor = anigif::ReadCursorFile(CursorFile(2));
    ASSERT_TRUE(cursor);
    EXPECT_TRUE(cursor->cursor);
    ASSERT_EQ(cursor->bytes.size(), 4u + 48);
    EXPECT_EQ(std::vector<uint8_t>(cursor->bytes.begin(), cursor->bytes.begin() + 5),
              (std::vector<uint8_t>{3, 0, 5, 0, 0}));
    EXPECT_EQ(cursor->bytes.back(), 47);

    const auto icon = anigif::ReadCursorFile(CursorFile(1));
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->cursor);
    EXPECT_EQ(icon->bytes.size(), 48u);
    EXPECT_EQ(icon->bytes.front(), 0);
}

TEST(CursorFile, RefusesWhatIsNoPointerFile) {
    auto noImages = CursorFile(2);
    noImages[4] = 0;
    auto reserved = CursorFile(1);
    reserved[0] = 1;
    const std::vector<uint8_t> cases[] = {
        {},
        std::vector<uint8_t>(21, 0),
        CursorFile(3),                   // neither icon nor cursor
        noImages,                        // no image in the directory
        reserved,                        // the reserved word is not 0
        CursorFile(2, 39, 22, 39),       // shorter than a bitmap header
        CursorFile(2, 49),               // one byte beyond the end
        CursorFile(2, 48, 0xFFFFFFF0u),  // offset beyond the end
        CursorFile(2, 0xFFFFFFF0u, 22),  // size that overflows with its offset
    };
    for (const auto& bytes : cases)
        EXPECT_FALSE(anigif::ReadCursorFile(bytes)) << bytes.size();
}

}  // namespace
