#include "controls/mtextbox/mtextbox.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace mtextbox {
namespace {

std::string Rgb(base::Pixel p) {
    return "RGB(" + std::to_string(base::RedOf(p)) + "," + std::to_string(base::GreenOf(p)) + "," +
           std::to_string(base::BlueOf(p)) + ")";
}

TEST(FieldFrame, PixelsWithAndWithoutTheHoverRing) {
    const int w = 41, h = 22;
    // x, y (negative: from the right or bottom), without hover, with hover.
    const std::vector<std::tuple<int, int, const char*, const char*>> cases = {
        {0, 10, "RGB(228,244,255)", "RGB(133,228,255)"},  {10, 0, "RGB(228,244,255)", "RGB(133,228,255)"},
        {-1, 10, "RGB(228,244,255)", "RGB(133,228,255)"}, {10, -1, "RGB(228,244,255)", "RGB(133,228,255)"},
        {1, 10, "RGB(78,160,209)", "RGB(78,160,209)"},    {-2, -2, "RGB(78,160,209)", "RGB(78,160,209)"},
        {2, 2, "RGB(195,214,229)", "RGB(195,214,229)"},   {3, 2, "RGB(202,219,232)", "RGB(202,219,232)"},
        {2, 3, "RGB(202,219,232)", "RGB(202,219,232)"},   {3, 3, "RGB(227,236,243)", "RGB(227,236,243)"},
        {4, 2, "RGB(207,222,234)", "RGB(207,222,234)"},   {-3, 2, "RGB(207,222,234)", "RGB(207,222,234)"},
        {20, 3, "RGB(239,244,248)", "RGB(239,244,248)"},  {2, 10, "RGB(207,222,234)", "RGB(207,222,234)"},
        {3, -3, "RGB(239,244,248)", "RGB(239,244,248)"},  {4, 4, "RGB(255,255,255)", "RGB(255,255,255)"},
        {-3, -3, "RGB(255,255,255)", "RGB(255,255,255)"}, {20, 12, "RGB(255,255,255)", "RGB(255,255,255)"},
    };
    for (bool hover : {false, true}) {
        base::PixelSurface s(w + 4, h + 4);
        PaintFrame(s, base::Rect{2, 2, 2 + w, 2 + h}, hover);
        for (const auto& [x, y, plain, hot] : cases) {
            const int px = x < 0 ? w + x : x, py = y < 0 ? h + y : y;
            EXPECT_EQ(Rgb(s.GetPixel(2 + px, 2 + py)), hover ? hot : plain) << px << "," << py << " hover " << hover;
        }
        EXPECT_EQ(s.GetPixel(1, 10), 0u);  // nothing outside the rectangle
    }
}

TEST(FieldFrame, NarrowFieldsStillPaint) {
    for (int w : {0, 1, 3, 5, 11}) {
        base::PixelSurface s(20, 30);
        PaintFrame(s, base::Rect{0, 0, w, 22}, true);
        EXPECT_LE(TextWidth(w), 0) << w;
    }
}

TEST(FieldHover, RingFollowsMovesAndPolls) {
    HoverRing ring;
    EXPECT_TRUE(ring.OnMouseMove());   // repaint with the ring
    EXPECT_FALSE(ring.OnMouseMove());  // further moves do not repaint
    const base::Rect window{100, 50, 141, 72};
    EXPECT_FALSE(ring.OnPoll(141, 72, window));  // right and bottom coordinates count as inside
    EXPECT_FALSE(ring.OnPoll(100, 50, window));
    EXPECT_TRUE(ring.inside());
    EXPECT_TRUE(ring.OnPoll(142, 60, window));
    EXPECT_FALSE(ring.inside());
    EXPECT_TRUE(ring.OnMouseMove());
    EXPECT_TRUE(ring.OnPoll(120, 49, window));
}

TEST(FieldProperties, StoredUnderTheirKeys) {
    const FieldProperties p =
        FieldProperties::Load(rt::PropertyBag{{u"text", std::u16string(u"10")}, {u"PWDCHR", std::u16string(u"*")}});
    EXPECT_EQ(p.text, u"10");
    EXPECT_EQ(p.pwdChr, u"*");
    rt::PropertyBag bag;
    FieldProperties{}.Save(bag);
    EXPECT_TRUE(bag.empty());
    p.Save(bag);
    EXPECT_EQ(bag.Read<std::u16string>(u"Text", u""), u"10");
    EXPECT_EQ(bag.Read<std::u16string>(u"PwdChr", u""), u"*");
}

}  // namespace
}  // namespace mtextbox
