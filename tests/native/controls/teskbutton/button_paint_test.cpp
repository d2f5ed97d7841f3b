#include "controls/teskbutton/button_paint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/teskbutton/button_canvas.h"

namespace teskbutton {
namespace {

// What the program's buttons store.
ButtonLook ProgramButton() {
    ButtonLook look;
    look.style = ButtonStyle::kRounded;
    look.backColor = 15199212;  // RGB(236,235,231)
    look.foreColorHover = SystemColor(kColorBtnText);
    return look;
}

struct Painted {
    base::PixelSurface surface;
    base::Rect rect;
    // Colour at client (x, y) as RGB, so a failing row reads as the worked figures.
    std::string At(int x, int y) const {
        const base::Pixel p = surface.GetPixel(rect.left + x, rect.top + y);
        return "RGB(" + std::to_string(base::RedOf(p)) + "," + std::to_string(base::GreenOf(p)) + "," +
               std::to_string(base::BlueOf(p)) + ")";
    }
};

// Painted at an offset inside a larger surface, so the painter must keep to its rectangle.
Painted Paint(const ButtonLook& look, const ButtonVisualState& state, int w = 65, int h = 41) {
    Painted out{base::PixelSurface(w + 10, h + 6), base::Rect{4, 3, 4 + w, 3 + h}};
    base::BlockTextPainter text;
    PaintButton(out.surface, out.rect, look, state, text);
    return out;
}

std::string Rgb(int r, int g, int b) {
    return "RGB(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")";
}

TEST(ButtonColors, ShiftAndAverageFollowTheExamples) {
    const uint32_t base = Bgr(236, 235, 231);
    EXPECT_EQ(ShiftColor(base, -0.1f), Bgr(210, 209, 205));
    EXPECT_EQ(ShiftColor(kWhite, 0.3f), kWhite);
    EXPECT_EQ(ShiftColor(kBlack, -0.3f), kBlack);
    EXPECT_EQ(AverageColor(kWhite, base), Bgr(246, 245, 243));
    // 0.5 x 255 = 127.5 goes to the even 128; -0.1 is a little more than -25.5 in float, so 231 -> 205.
    EXPECT_EQ(ShiftColor(Bgr(0, 0, 0), 0.5f), Bgr(128, 128, 128));
    EXPECT_EQ(ShiftColor(Bgr(0, 0, 231), -0.1f), Bgr(0, 0, 205));
}

TEST(ButtonColors, UnknownSystemColourPaintsAsMinusOne) {
    SystemColors system;
    EXPECT_EQ(TranslateColor(SystemColor(kColorBtnFace), system), Bgr(240, 240, 240));
    EXPECT_EQ(TranslateColor(0x12345678u, system), 0x345678u);
    EXPECT_EQ(TranslateColor(0x80001000u, system), 0xFFFFFFFFu);
}

TEST(ButtonCanvas, GradientRampTruncatesAndOneRowTakesHalves) {
    base::PixelSurface s(4, 5);
    ButtonCanvas c(s, s.bounds());
    c.GradientFill(0, 0, 4, 4, Bgr(10, 0, 255), Bgr(0, 100, 250), Gradient::kVertical);
    EXPECT_EQ(c.GetPixel(0, 0), Bgr(10, 0, 255));
    EXPECT_EQ(c.GetPixel(3, 1), Bgr(7, 33, 254));  // 10 - 10/3, 100/3, 255 - 5/3, each truncated
    EXPECT_EQ(c.GetPixel(2, 3), Bgr(0, 100, 250));
    c.GradientFill(0, 4, 4, 1, Bgr(11, 200, 255), Bgr(3, 100, 255), Gradient::kVertical);
    EXPECT_EQ(c.GetPixel(1, 4), Bgr(5 + 1, 100 + 50, 127 + 127));
}

struct PixelCase {
    const char* name;
    ButtonState state;
    bool enabled, focus, parentActive, isDefault;
    int32_t scheme, mode;
    bool value;
    std::vector<std::tuple<int, int, std::string>> pixels;  // x, y (negative: from W or H), expected
};

TEST(ButtonStyle2, PixelsOfEveryState) {
    const std::vector<PixelCase> cases = {
        {"normal",
         ButtonState::kNormal,
         true,
         false,
         true,
         false,
         0,
         0,
         false,
         {{1, 20, Rgb(246, 245, 243)},
          {0, 20, Rgb(0, 60, 116)},
          {1, 1, Rgb(77, 137, 193)},
          {-2, 20, Rgb(216, 215, 211)},
          {10, 1, Rgb(255, 255, 254)},
          {10, 3, Rgb(255, 255, 251)},
          {10, 4, Rgb(253, 252, 248)},
          {10, -5, Rgb(238, 237, 233)},
          {10, -4, Rgb(233, 232, 228)},
          {10, -3, Rgb(223, 222, 218)},
          {10, -2, Rgb(213, 212, 208)},
          {10, -1, Rgb(0, 60, 116)}}},
        {"hot",
         ButtonState::kHot,
         true,
         false,
         true,
         false,
         0,
         0,
         false,
         {{10, 2, Rgb(253, 216, 137)},
          {10, 1, Rgb(255, 240, 207)},
          {1, 20, Rgb(249, 189, 73)},
          {-2, 20, Rgb(249, 189, 73)},
          {2, 20, Rgb(252, 210, 122)},
          {-3, 20, Rgb(252, 210, 122)},
          {10, -3, Rgb(248, 179, 48)},
          {10, -2, Rgb(229, 151, 0)},
          {10, 20, Rgb(245, 244, 240)},
          {0, 20, Rgb(0, 60, 116)}}},
        {"pressed",
         ButtonState::kPressed,
         true,
         false,
         true,
         false,
         0,
         0,
         false,
         {{20, 20, Rgb(223, 222, 218)},
          {10, 1, Rgb(195, 194, 190)},
          {10, 2, Rgb(210, 209, 205)},
          {10, -2, Rgb(239, 238, 234)},
          {1, 20, Rgb(195, 194, 190)},
          {2, 20, Rgb(210, 209, 205)},
          {-2, 20, Rgb(246, 245, 241)},
          {-1, -1, Rgb(0, 60, 116)}}},
        {"disabled",
         ButtonState::kNormal,
         false,
         true,
         true,
         false,
         0,
         0,
         false,
         {{20, 20, Rgb(248, 248, 248)},
          {0, 20, Rgb(210, 209, 205)},
          {1, 1, Rgb(210, 209, 205)},
          {10, 2, Rgb(248, 248, 248)}}},
        {"focused",
         ButtonState::kNormal,
         true,
         true,
         true,
         false,
         0,
         0,
         false,
         {{10, 2, Rgb(188, 212, 246)},
          {10, 1, Rgb(206, 231, 255)},
          {1, 20, Rgb(142, 175, 230)},
          {-2, 20, Rgb(142, 175, 230)},
          {2, 20, Rgb(184, 209, 244)},
          {-3, 20, Rgb(184, 209, 244)},
          {10, -3, Rgb(137, 173, 228)},
          {10, -2, Rgb(105, 130, 238)},
          {0, 20, Rgb(0, 60, 116)}}},
        {"focused in an inactive window",
         ButtonState::kNormal,
         true,
         true,
         false,
         false,
         0,
         0,
         false,
         {{1, 20, Rgb(246, 245, 243)}, {10, -2, Rgb(213, 212, 208)}}},
        {"focused and hot shows the hot border",
         ButtonState::kHot,
         true,
         true,
         true,
         false,
         0,
         0,
         false,
         {{1, 20, Rgb(249, 189, 73)}}},
        {"default", ButtonState::kNormal, true, false, true, true, 0, 0, false, {{1, 20, Rgb(142, 175, 230)}}},
        {"toggled draws pressed",
         ButtonState::kNormal,
         true,
         false,
         true,
         false,
         0,
         1,
         true,
         {{20, 20, Rgb(223, 222, 218)}, {1, 20, Rgb(195, 194, 190)}}},
        {"option off draws normal",
         ButtonState::kNormal,
         true,
         false,
         true,
         false,
         0,
         2,
         false,
         {{1, 20, Rgb(246, 245, 243)}}},
        {"scheme 1 outline and focus",
         ButtonState::kNormal,
         true,
         true,
         true,
         false,
         1,
         0,
         false,
         {{0, 20, Rgb(55, 98, 6)},
          {1, 1, Rgb(132, 175, 83)},
          {1, 20, Rgb(160, 200, 104)},
          {10, -2, Rgb(168, 167, 102)}}},
        {"scheme 3 focus as scheme 0",
         ButtonState::kNormal,
         true,
         true,
         true,
         false,
         3,
         0,
         false,
         {{1, 20, Rgb(142, 175, 230)}, {2, 20, Rgb(184, 209, 244)}}},
        {"scheme 2 normal",
         ButtonState::kNormal,
         true,
         false,
         true,
         false,
         2,
         0,
         false,
         {{1, 20, Rgb(255, 255, 255)},
          {-2, 20, Rgb(255, 255, 255)},
          {10, 20, Rgb(233, 232, 228)},
          {10, 21, Rgb(232, 231, 227)}}},
        {"scheme 2 focus",
         ButtonState::kNormal,
         true,
         true,
         true,
         false,
         2,
         0,
         false,
         {{2, 20, Rgb(255, 255, 255)}, {1, 20, Rgb(142, 175, 230)}}},
        {"scheme 2 pressed",
         ButtonState::kPressed,
         true,
         false,
         true,
         false,
         2,
         0,
         false,
         {{1, 20, Rgb(255, 255, 255)}, {10, 2, Rgb(188, 187, 183)}, {10, -2, Rgb(255, 255, 255)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonLook look = ProgramButton();
        look.colorScheme = c.scheme;
        look.mode = c.mode;
        look.value = c.value;
        ButtonVisualState state;
        state.state = c.state;
        state.enabled = c.enabled;
        state.hasFocus = c.focus;
        state.parentActive = c.parentActive;
        state.isDefault = c.isDefault;
        const Painted p = Paint(look, state);
        for (const auto& [x, y, want] : c.pixels) {
            const int px = x < 0 ? 65 + x : x, py = y < 0 ? 41 + y : y;
            EXPECT_EQ(p.At(px, py), want) << "at (" << px << "," << py << ")";
        }
        // Nothing outside the button's rectangle.
        EXPECT_EQ(p.surface.GetPixel(3, 10), 0u);
        EXPECT_EQ(p.surface.GetPixel(4 + 65, 10), 0u);
    }
}

// The cells the block painter drew in colour, as their bounding box in client pixels.
base::Rect InkBox(const Painted& p, base::Pixel ink) {
    base::Rect box{1000, 1000, -1, -1};
    for (int y = 0; y < p.rect.height(); ++y)
        for (int x = 0; x < p.rect.width(); ++x)
            if (p.surface.GetPixel(p.rect.left + x, p.rect.top + y) == ink) {
                box.left = std::min(box.left, x), box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

TEST(ButtonStyle2, CaptionIsCentredAndStaysPutWhenPressed) {
    ButtonLook look = ProgramButton();
    look.caption = u"Go";
    ButtonVisualState state;
    const base::Pixel black = base::Rgb(0, 0, 0);
    const base::Rect normal = InkBox(Paint(look, state), black);
    state.state = ButtonState::kPressed;
    const base::Rect pressed = InkBox(Paint(look, state), black);
    ASSERT_FALSE(normal.empty());
    EXPECT_EQ(normal, pressed);
    // Centred: equal room left and right, within the truncation of the halving.
    EXPECT_LE(std::abs(normal.left - (65 - normal.right)), 2);
    EXPECT_LE(std::abs(normal.top - (41 - normal.bottom)), 3);
}

TEST(ButtonStyle2, DisabledCaptionIsGreyText) {
    ButtonLook look = ProgramButton();
    look.caption = u"Go";
    ButtonVisualState state;
    state.enabled = false;
    state.system.values[kColorGrayText] = Bgr(1, 2, 3);
    const Painted p = Paint(look, state);
    EXPECT_FALSE(InkBox(p, base::Rgb(1, 2, 3)).empty());
    EXPECT_TRUE(InkBox(p, base::Rgb(0, 0, 0)).empty());
}

TEST(ButtonStyle2, LongCaptionWrapsInsideTheButton) {
    ButtonLook look = ProgramButton();
    look.caption = u"one two three four five";
    const Painted p = Paint(look, ButtonVisualState{});
    const base::Rect ink = InkBox(p, base::Rgb(0, 0, 0));
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 4);
    EXPECT_LE(ink.right, 65 - 4);
    EXPECT_GT(ink.height(), base::BlockTextPainter().LineHeight(look.font));
}

TEST(ButtonStyle2, FocusRectangleOnlyWithShowFocusRect) {
    ButtonLook look = ProgramButton();
    ButtonVisualState state;
    state.hasFocus = true;
    const Painted plain = Paint(look, state);
    look.showFocusRect = true;
    const Painted dotted = Paint(look, state);
    int differing = 0;
    for (int x = 2; x < 63; ++x)
        differing += plain.At(x, 2) != dotted.At(x, 2);
    EXPECT_GT(differing, 20);
}

TEST(ButtonPaint, StylesOutsideTheRangeAndUnthemedStyle13DrawAsStyle2) {
    ButtonLook look = ProgramButton();
    const std::string want = Paint(look, ButtonVisualState{}).At(1, 20);
    for (int style : {13, 14, -1, 1000}) {
        look.style = static_cast<ButtonStyle>(style);
        EXPECT_EQ(Paint(look, ButtonVisualState{}).At(1, 20), want) << style;
    }
}

TEST(ButtonPaint, TinyButtonsPaintWithoutFault) {
    ButtonLook look = ProgramButton();
    look.caption = u"caption";
    for (int w : {0, 1, 2, 3})
        for (int h : {0, 1, 2, 5})
            for (ButtonState s : {ButtonState::kNormal, ButtonState::kHot, ButtonState::kPressed})
                Paint(look, ButtonVisualState{.state = s, .hasFocus = true}, w, h);
}

}  // namespace
}  // namespace teskbutton
