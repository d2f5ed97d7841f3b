#include "base/text_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace base {
namespace {

TEST(TextPainterTest, AccessKeysFromCaptions) {
    struct Case {
        const char16_t* caption;
        const char16_t* text;
        int keyIndex;
        char16_t key;
    };
    const Case cases[] = {
        {u"&Save", u"Save", 0, u'S'},
        {u"Sa&ve", u"Save", 2, u'V'},
        {u"A && B", u"A & B", -1, 0},
        {u"Trailing&", u"Trailing", -1, 0},
        {u"&&&x", u"&x", 1, u'X'},
        {u"保存(&S)", u"保存(S)", 3, u'S'},
        {u"", u"", -1, 0},
    };
    for (const Case& c : cases) {
        const AccessKeyText parsed = ParseAccessKey(c.caption);
        EXPECT_EQ(parsed.text, c.text) << static_cast<int>(c.caption[0]);
        EXPECT_EQ(parsed.keyIndex, c.keyIndex) << static_cast<int>(c.caption[0]);
        EXPECT_EQ(parsed.key, c.key);
    }
}

TEST(TextPainterTest, BlockPainterPlacesCellsByAlignmentAndStaysInside) {
    BlockTextPainter painter;
    const FontDesc font;  // Tahoma 8.25 pt: 11 pixels at 96 DPI
    ASSERT_EQ(painter.LineHeight(font), 11);
    const int advance = painter.Advance(font);
    EXPECT_EQ(painter.Measure(font, u"&OK", kTextSingleLine), (TextSize{2 * advance, 11}));

    const Pixel ink = Rgb(0, 0, 0);
    // Leftmost inked column and topmost inked row.
    auto firstInk = [&](const PixelSurface& s) {
        int left = s.width(), top = s.height();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.GetPixel(x, y) == ink) left = std::min(left, x), top = std::min(top, y);
        return std::pair{left, top};
    };
    struct Case {
        const char* label;
        uint32_t flags;
        int left, top;
    };
    const Case cases[] = {
        {"top left", kTextSingleLine, 0, 1},
        {"centred both ways", kTextSingleLine | kTextCenter | kTextVCenter, (40 - 2 * advance) / 2, (20 - 11) / 2 + 1},
        {"bottom right", kTextSingleLine | kTextRight | kTextBottom, 40 - 2 * advance, 20 - 11 + 1},
    };
    for (const Case& c : cases) {
        PixelSurface s(40, 20);
        painter.Draw(s, s.bounds(), font, u"OK", ink, c.flags);
        EXPECT_EQ(firstInk(s), (std::pair{c.left, c.top})) << c.label;
    }

    // The access key's cell is underlined on the line's last row; without it the row stays blank.
    PixelSurface s(40, 20);
    painter.Draw(s, s.bounds(), font, u"&OK", ink, kTextSingleLine);
    EXPECT_EQ(s.GetPixel(0, 10), ink);
    EXPECT_EQ(s.GetPixel(advance, 10), 0u);
    PixelSurface hidden(40, 20);
    painter.Draw(hidden, hidden.bounds(), font, u"&OK", ink, kTextSingleLine | kTextHidePrefix);
    EXPECT_EQ(hidden.GetPixel(0, 10), 0u);

    // Text wider than its rectangle is clipped to it.
    PixelSurface clipped(40, 20);
    painter.Draw(clipped, Rect{5, 5, 12, 30}, font, u"a long caption", ink, kTextSingleLine);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (clipped.GetPixel(x, y) == ink) EXPECT_TRUE((Rect{5, 5, 12, 30}.Contains(x, y))) << x << "," << y;
}

}  // namespace
}  // namespace base
