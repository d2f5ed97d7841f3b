#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "controls/teskbutton/button_canvas.h"
#include "controls/teskbutton/button_content.h"
#include "controls/teskbutton/button_glyph.h"
#include "controls/teskbutton/button_picture.h"

namespace teskbutton {
namespace {

using base::Rect;

constexpr uint32_t kFace = Bgr(236, 235, 231);
constexpr uint32_t kInk = Bgr(0, 0, 0);
constexpr uint32_t kHover = Bgr(0, 0, 200);

// Block text (7-pixel cells, 11-pixel lines at the default font) that notes the flags it was given.
class NotingPainter : public base::BlockTextPainter {
  public:
    base::TextSize Measure(const base::FontDesc& f, std::u16string_view t, uint32_t flags, int wrap) override {
        measureFlags.push_back(flags);
        return BlockTextPainter::Measure(f, t, flags, wrap);
    }
    void Draw(base::PixelSurface& s,
              const Rect& r,
              const base::FontDesc& f,
              std::u16string_view t,
              base::Pixel c,
              uint32_t flags) override {
        drawFlags.push_back(flags);
        BlockTextPainter::Draw(s, r, f, t, c, flags);
    }
    std::vector<uint32_t> measureFlags, drawFlags;
};

ButtonLook Look(std::u16string_view caption) {
    ButtonLook look;
    look.caption = caption;
    look.backColor = kFace;
    look.foreColor = kInk;
    look.foreColorHover = kHover;
    return look;
}

struct Face {
    base::PixelSurface surface;
    ButtonCanvas canvas;
    explicit Face(int w, int h) : surface(w, h), canvas(surface, surface.bounds()) { canvas.FillAll(kFace); }
    uint32_t At(int x, int y) const { return canvas.GetPixel(x, y); }
};

ButtonPicture Picture(int w, int h, base::Pixel p) {
    auto pixels = std::make_shared<base::PixelSurface>(w, h);
    pixels->Fill(pixels->bounds(), p);
    return ButtonPicture{pixels};
}

TEST(ButtonContent, CaptionAndPicturePlacement) {
    NotingPainter text;
    const ButtonPicture picture = Picture(16, 12, base::Rgb(9, 9, 9));
    struct Case {
        const char* label;
        int captionAlign, pictureAlign;
        bool dropDown;
        Rect caption, picture;
    };
    // "OK" measures 14 x 11 on a 100 x 30 button.
    const Case cases[] = {
        {"left of a centred caption", 1, 1, false, {51, 9, 65, 20}, {31, 9, 47, 21}},
        {"behind: (W - tw + pw) / 2 - 16", 1, 4, false, {35, 9, 49, 20}, {42, 9, 58, 21}},
        {"behind, with a drop-down", 1, 4, true, {27, 9, 41, 20}, {34, 9, 50, 21}},
        {"above", 1, 6, false, {43, 15, 57, 26}, {42, 1, 58, 13}},
        {"right of a left caption", 0, 3, false, {2, 9, 16, 20}, {20, 9, 36, 21}},
        {"at the left edge pushes a left caption", 0, 0, false, {20, 9, 36, 20}, {3, 9, 19, 21}},
        {"unknown placement as 1", 1, 9, false, {51, 9, 65, 20}, {31, 9, 47, 21}},
        {"unknown caption alignment centres", 5, 1, false, {51, 9, 65, 20}, {31, 9, 47, 21}},
    };
    for (const Case& c : cases) {
        ButtonLook look = Look(u"OK");
        look.captionAlign = c.captionAlign;
        look.pictureAlign = c.pictureAlign;
        look.dropDownSeparator = c.dropDown;
        look.pictureNormal = picture;
        const ContentLayout layout = LayOutContent(look, ButtonVisualState{}, text, ButtonStyle::kRounded, 100, 30);
        EXPECT_EQ(layout.caption, c.caption) << c.label;
        EXPECT_EQ(layout.picture, c.picture) << c.label;
    }
    // A blank caption centres the picture.
    ButtonLook blank = Look(u"   ");
    blank.pictureNormal = picture;
    blank.pictureAlign = 0;
    EXPECT_EQ(LayOutContent(blank, {}, text, ButtonStyle::kRounded, 100, 30).picture, (Rect{42, 9, 58, 21}));
}

TEST(ButtonContent, PictureSinksWithTheCaptionInSomeStyles) {
    NotingPainter text;
    ButtonLook look = Look(u"OK");
    look.pictureNormal = Picture(16, 12, base::Rgb(9, 9, 9));
    const ButtonVisualState pressed{.state = ButtonState::kPressed};
    for (auto [style, sink] : {std::pair{ButtonStyle::kClassic, 1},
                               {ButtonStyle::kRounded, 0},
                               {ButtonStyle::kToolOrange, 1},
                               {ButtonStyle::kGradient, 0}}) {
        const ContentLayout layout = LayOutContent(look, pressed, text, style, 100, 30);
        EXPECT_EQ(layout.picture, (Rect{31, 9, 47, 21}.Offset(sink, sink))) << static_cast<int>(style);
        EXPECT_EQ(layout.caption, (Rect{51, 9, 65, 20}.Offset(sink, sink))) << static_cast<int>(style);
    }
}

TEST(ButtonContent, CaptionColourByStateAndEffects) {
    const uint32_t light = ShiftColor(kFace, 0.14f), lighter = ShiftColor(kFace, 0.1f),
                   darker = ShiftColor(kFace, -0.1f), grey = ButtonVisualState{}.system.values[kColorGrayText];
    struct Case {
        int effects;
        ButtonState state;
        bool enabled;
        uint32_t caption, topLeft, bottomRight, topRight;  // just outside the caption's cell
    };
    const Case cases[] = {
        {0, ButtonState::kNormal, true, kInk, kFace, kFace, kFace},
        {0, ButtonState::kHot, true, kHover, kFace, kFace, kFace},
        {0, ButtonState::kHot, false, grey, kFace, kFace, kFace},
        {1, ButtonState::kNormal, true, kInk, light, kFace, kFace},
        {2, ButtonState::kNormal, true, kInk, kFace, light, kFace},
        {3, ButtonState::kHot, true, kHover, kFace, kSilver, kFace},
        {4, ButtonState::kNormal, true, kInk, lighter, lighter, lighter},
        {5, ButtonState::kNormal, false, grey, darker, darker, darker},
        {6, ButtonState::kNormal, true, kInk, kFace, kFace, kFace},
        {-1, ButtonState::kNormal, true, kInk, kFace, kFace, kFace},
    };
    for (const Case& c : cases) {
        NotingPainter text;
        ButtonLook look = Look(u"I");
        look.captionEffects = c.effects;
        Face f(41, 31);
        DrawContent(f.canvas, look, ButtonVisualState{.state = c.state, .enabled = c.enabled}, text,
                    ButtonStyle::kRounded);
        // One 6 x 8 cell at (17,11)-(23,19) in the caption rectangle (17,10)-(24,21).
        EXPECT_EQ(f.At(20, 15), c.caption) << "effects " << c.effects;
        EXPECT_EQ(f.At(16, 10), c.topLeft) << "effects " << c.effects;
        EXPECT_EQ(f.At(23, 19), c.bottomRight) << "effects " << c.effects;
        EXPECT_EQ(f.At(23, 10), c.topRight) << "effects " << c.effects;
    }
}

TEST(ButtonContent, DropDownSymbolAndSeparator) {
    NotingPainter text;
    ButtonLook look = Look(u"I");
    look.dropDownSymbol = 6;
    EXPECT_EQ(LayOutContent(look, {}, text, ButtonStyle::kRounded, 100, 25).symbol, (Rect{85, 6, 100, 20}));
    EXPECT_EQ(DropDownGlyph(6), u'6');
    EXPECT_EQ(DropDownGlyph(54), u'5');
    EXPECT_EQ(DropDownGlyph(-3), u'-');
    EXPECT_EQ(DropDownGlyph(INT_MAX), u'2');
    EXPECT_EQ(DropDownGlyph(INT_MIN), u'-');

    struct Glyph {
        char16_t c;
        int inkX, inkY, clearX, clearY;  // a pixel the arrow covers and one beside its point
    };
    const Glyph glyphs[] = {{u'6', 6, 8, 5, 8}, {u'5', 6, 5, 5, 5}, {u'3', 5, 7, 5, 6}, {u'4', 8, 7, 8, 6}};
    for (const Glyph& g : glyphs) {
        Face f(20, 20);
        DrawDropDownGlyph(f.surface, text, Rect{2, 3, 17, 18}, g.c, base::Rgb(0, 0, 0));
        EXPECT_EQ(f.At(2 + g.inkX, 3 + g.inkY), kInk) << static_cast<char>(g.c);
        EXPECT_EQ(f.At(2 + g.clearX, 3 + g.clearY), kFace) << static_cast<char>(g.c);
    }

    // The separator shades the face at (7,7) as painted so far.
    look.dropDownSymbol = 0;
    look.dropDownSeparator = true;
    Face f(60, 24);
    f.canvas.SetPixel(7, 7, Bgr(100, 100, 100));
    DrawContent(f.canvas, look, {}, text, ButtonStyle::kRounded);
    EXPECT_EQ(f.At(44, 3), Bgr(74, 74, 74));
    EXPECT_EQ(f.At(45, 20), Bgr(126, 126, 126));
    EXPECT_EQ(f.At(44, 21), kFace);
    EXPECT_EQ(f.At(44, 2), kFace);

    // None where the caption reaches W - 8 (pushed right by a picture at the left edge).
    look.caption = u"IIIII";
    look.captionAlign = 0;
    look.pictureNormal = Picture(16, 12, base::Rgb(9, 9, 9));
    look.pictureAlign = 0;
    ASSERT_GE(LayOutContent(look, {}, text, ButtonStyle::kRounded, 60, 24).caption.right, 52);
    Face full(60, 24);
    DrawContent(full.canvas, look, {}, text, ButtonStyle::kRounded);
    EXPECT_EQ(full.At(44, 3), kFace);
}

TEST(ButtonContent, SeparatorGoesByTheCaptionBeforeThePressedOffset) {
    NotingPainter text;
    ButtonLook look = Look(u"I");
    look.dropDownSeparator = true;
    look.captionAlign = 0;
    look.pictureNormal = Picture(16, 12, base::Rgb(9, 9, 9));
    look.pictureAlign = 0;  // pushes the caption to (20,..)-(29,..): right edge W - 9 on a 38-pixel button
    ASSERT_EQ(LayOutContent(look, {}, text, ButtonStyle::kClassic, 38, 24).caption.right, 29);
    for (ButtonState s : {ButtonState::kNormal, ButtonState::kPressed}) {
        Face f(38, 24);
        DrawContent(f.canvas, look, ButtonVisualState{.state = s}, text, ButtonStyle::kClassic);
        EXPECT_EQ(f.At(22, 5), ShiftColor(kFace, -0.1f)) << static_cast<int>(s);
    }
}

TEST(ButtonContent, RightToLeftReachesMeasureAndEveryCopy) {
    NotingPainter text;
    ButtonLook look = Look(u"I");
    look.rightToLeft = true;
    look.captionEffects = 2;
    Face f(40, 20);
    DrawContent(f.canvas, look, {}, text, ButtonStyle::kRounded);
    ASSERT_EQ(text.measureFlags.size(), 1u);
    EXPECT_TRUE(text.measureFlags[0] & base::kTextRtlReading);
    ASSERT_EQ(text.drawFlags.size(), 3u);  // the effect's copy, the plain caption, the caption
    for (uint32_t flags : text.drawFlags)
        EXPECT_EQ(flags, base::kTextCenter | base::kTextWordBreak | base::kTextRtlReading);
}

TEST(ButtonContent, HugeFacesAndPicturesPaintInside) {
    NotingPainter text;
    ButtonLook look = Look(u"A long caption here");
    look.pictureNormal = Picture(64, 64, base::Rgb(9, 9, 9));
    look.pictureShadow = true;
    look.pictureAlign = 4;
    look.dropDownSymbol = 6;
    look.dropDownSeparator = true;
    look.captionEffects = 5;
    for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {4000, 4000}}) {
        Face f(w, h);
        DrawContent(f.canvas, look, ButtonVisualState{.state = ButtonState::kPressed}, text, ButtonStyle::kRounded);
        if (w == 4000) EXPECT_EQ(f.At(1961, 1969), Bgr(9, 9, 9));  // centred, 8 left for the drop-down part
    }
}

}  // namespace
}  // namespace teskbutton
