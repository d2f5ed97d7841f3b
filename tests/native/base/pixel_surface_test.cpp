#include "base/pixel_surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace base {
namespace {

constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kRed = Rgb(255, 0, 0);
constexpr Pixel kBlue = Rgb(0, 0, 255);

// Rows of the surface as characters: '.' for 0, '#' for `ink`, '?' for anything else.
std::string Picture(const PixelSurface& s, Pixel ink) {
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const Pixel p = s.GetPixel(x, y);
            out += p == 0 ? '.' : p == ink ? '#' : '?';
        }
        out += '\n';
    }
    return out;
}

TEST(PixelSurfaceTest, PrimitivesStayInsideTheSurfaceAndTheClip) {
    struct Case {
        const char* label;
        void (*draw)(PixelSurface&);
        const char* picture;
    };
    const Case cases[] = {
        {"fill far outside on every side",
         [](PixelSurface& s) {
             s.Fill(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kRed);
         },
         "####\n####\n####\n"},
        {"fill partly outside",
         [](PixelSurface& s) {
             s.Fill(Rect{-5, 1, 2, 99}, kRed);
         },
         "....\n##..\n##..\n"},
        {"inverted rect draws nothing",
         [](PixelSurface& s) {
             s.Fill(Rect{3, 2, 1, 0}, kRed);
         },
         "....\n....\n....\n"},
        {"frame",
         [](PixelSurface& s) {
             s.Frame(Rect{0, 0, 4, 3}, kRed);
         },
         "####\n#..#\n####\n"},
        {"thick frame fills a small rect",
         [](PixelSurface& s) {
             s.Frame(Rect{0, 0, 4, 3}, kRed, 5);
         },
         "####\n####\n####\n"},
        {"line excludes its last point", [](PixelSurface& s) { s.Line(0, 0, 3, 0, kRed); }, "###.\n....\n....\n"},
        {"backward line", [](PixelSurface& s) { s.Line(3, 2, 0, 2, kRed); }, "....\n....\n.###\n"},
        {"vertical line", [](PixelSurface& s) { s.Line(1, 0, 1, 3, kRed); }, ".#..\n.#..\n.#..\n"},
        {"diagonal line", [](PixelSurface& s) { s.Line(0, 0, 3, 3, kRed); }, "#...\n.#..\n..#.\n"},
        {"line from far away", [](PixelSurface& s) { s.Line(INT_MIN / 2, 1, INT_MAX / 2, 1, kRed); },
         "....\n####\n....\n"},
        {"clip limits every primitive",
         [](PixelSurface& s) {
             s.SetClip(Rect{1, 1, 3, 2});
             s.Fill(s.bounds(), kRed);
             s.SetPixel(0, 0, kRed);
         },
         "....\n.##.\n....\n"},
        {"pixel outside is ignored", [](PixelSurface& s) { s.SetPixel(-1, 0, kRed), s.SetPixel(4, 0, kRed); },
         "....\n....\n....\n"},
    };
    for (const Case& c : cases) {
        PixelSurface s(4, 3);
        c.draw(s);
        EXPECT_EQ(Picture(s, kRed), c.picture) << c.label;
    }
}

TEST(PixelSurfaceTest, FocusRectDotsEveryOtherPixelAndUndoesItself) {
    PixelSurface s(5, 4);
    s.Fill(s.bounds(), kWhite);
    s.FocusRect(s.bounds());
    // Clockwise from the top-left corner, every other pixel of the 14 round the edge; the inside is kept.
    EXPECT_EQ(Picture(s, Rgb(0, 0, 0)),
              "#?#?#\n"
              "?????\n"
              "#???#\n"
              "?#?#?\n");
    s.FocusRect(s.bounds());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(s.GetPixel(x, y), kWhite) << x << "," << y;
}

TEST(PixelSurfaceTest, GradientReachesBothEndColours) {
    PixelSurface s(3, 5);
    s.Gradient(s.bounds(), Rgb(0, 0, 0), Rgb(200, 100, 40), GradientDirection::kVertical);
    EXPECT_EQ(s.GetPixel(0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(s.GetPixel(2, 4), Rgb(200, 100, 40));
    EXPECT_EQ(s.GetPixel(1, 2), Rgb(100, 50, 20));
    s.Gradient(Rect{0, 0, 3, 5}, kRed, kBlue, GradientDirection::kHorizontal);
    EXPECT_EQ(s.GetPixel(0, 3), kRed);
    EXPECT_EQ(s.GetPixel(2, 3), kBlue);
    // A one-pixel gradient is its first colour and never divides by zero.
    s.Gradient(Rect{0, 0, 1, 1}, kRed, kBlue, GradientDirection::kHorizontal);
    EXPECT_EQ(s.GetPixel(0, 0), kRed);
}

TEST(PixelSurfaceTest, BlendingIsPremultipliedSourceOver) {
    struct Case {
        const char* label;
        Pixel dst, src;
        uint8_t opacity;
        Pixel expected;
    };
    const Case cases[] = {
        {"opaque source replaces", kWhite, kRed, 255, kRed},
        {"transparent source keeps", kBlue, 0, 255, kBlue},
        {"half red over white", kWhite, Premultiply(255, 0, 0, 128), 255, Rgb(255, 127, 127)},
        {"opacity halves an opaque source", kWhite, kRed, 128, Rgb(255, 127, 127)},
        {"zero opacity keeps", kBlue, kRed, 0, kBlue},
        {"over transparent keeps the source", 0, Premultiply(0, 0, 255, 64), 255, Premultiply(0, 0, 255, 64)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendOver(c.dst, c.src, c.opacity), c.expected) << c.label;
}

TEST(PixelSurfaceTest, BlitsClipSourceAndDestination) {
    PixelSurface source(3, 3);
    source.Fill(source.bounds(), kRed);
    source.SetPixel(1, 1, Premultiply(0, 0, 255, 128));
    PixelSurface target(4, 3);
    target.Fill(target.bounds(), kWhite);
    // Source rect partly outside the source, placed partly outside the target.
    target.Copy(source, Rect{-1, 0, 3, 3}, -2, 1);
    EXPECT_EQ(Picture(target, kRed),
              "????\n"
              "##??\n"
              "?#??\n");
    EXPECT_EQ(target.GetPixel(0, 2), Premultiply(0, 0, 255, 128)) << "a copy replaces, it does not blend";
    PixelSurface blended(3, 3);
    blended.Fill(blended.bounds(), kWhite);
    blended.AlphaBlit(source, source.bounds(), 0, 0);
    EXPECT_EQ(blended.GetPixel(1, 1), Rgb(127, 127, 255));
    EXPECT_EQ(blended.GetPixel(0, 0), kRed);
    blended.AlphaBlit(source, source.bounds(), 2, 2, 0);
    EXPECT_EQ(blended.GetPixel(2, 2), kRed) << "zero opacity changes nothing";
}

TEST(PixelSurfaceTest, ViewsWriteThroughAndResizeKeepsNothing) {
    Pixel buffer[2 * 3] = {};
    PixelSurface view = PixelSurface::View(buffer, 2, 2, 3);
    view.Fill(view.bounds(), kRed);
    EXPECT_EQ(buffer[0], kRed);
    EXPECT_EQ(buffer[2], 0u) << "the stride's padding is not written";
    EXPECT_EQ(buffer[4], kRed);
    EXPECT_EQ(PixelSurface::View(buffer, 4, 1, 3).width(), 0) << "a stride shorter than a row is refused";

    PixelSurface owned(2, 2);
    owned.Fill(owned.bounds(), kRed);
    owned.Resize(3, 1);
    EXPECT_EQ(owned.GetPixel(0, 0), 0u);
    owned.Resize(-4, 7);
    EXPECT_EQ(owned.width(), 0);
    owned.Fill(Rect{0, 0, 10, 10}, kRed);  // nothing to draw on, no fault
}

}  // namespace
}  // namespace base
