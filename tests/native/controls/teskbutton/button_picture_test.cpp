#include "controls/teskbutton/button_picture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "controls/teskbutton/button_canvas.h"

namespace teskbutton {
namespace {

using base::Rect;

constexpr base::Pixel kFace = base::Rgb(236, 235, 231);
constexpr base::Pixel kWhitePixel = base::Rgb(255, 255, 255);
constexpr base::Pixel kMaskPixel = base::Rgb(224, 224, 224);

ButtonPicture Solid(int w, int h, base::Pixel p, PictureKind kind = PictureKind::kBitmap) {
    auto pixels = std::make_shared<base::PixelSurface>(w, h);
    pixels->Fill(pixels->bounds(), p);
    return ButtonPicture{pixels, kind};
}

base::PixelSurface Face(int w, int h, base::Pixel p = kFace) {
    base::PixelSurface s(w, h);
    s.Fill(s.bounds(), p);
    return s;
}

TEST(ButtonPicture, EffectTables) {
    const int in[] = {0, 64, 128, 200, 221, 222, 255};
    const int brighter[] = {0, 73, 147, 229, 253, 255, 255};
    for (size_t i = 0; i < std::size(in); ++i)
        EXPECT_EQ(Brighten(static_cast<uint8_t>(in[i])), brighter[i]) << in[i];
    const int darkIn[] = {64, 128, 200, 255}, darker[] = {54, 108, 170, 217};
    for (size_t i = 0; i < std::size(darkIn); ++i)
        EXPECT_EQ(Darken(static_cast<uint8_t>(darkIn[i])), darker[i]) << darkIn[i];
}

TEST(ButtonPicture, PlacementByAlignment) {
    // A 100 x 40 button, caption (40,14)-(70,25), picture 16 x 12.
    const Rect caption{40, 14, 70, 25};
    struct Case {
        int align;
        bool blank, dropDown;
        Rect expected;
    };
    const Case cases[] = {
        {0, false, false, {3, 14, 19, 26}},   {1, false, false, {20, 14, 36, 26}},
        {2, false, false, {81, 14, 97, 26}},  {2, false, true, {72, 14, 88, 26}},  // raised to caption right + 2
        {3, false, false, {74, 14, 90, 26}},  {3, false, true, {72, 14, 88, 26}},
        {4, false, false, {42, 14, 58, 26}},  {4, false, true, {34, 14, 50, 26}},
        {5, false, false, {42, 4, 58, 16}},   {5, false, true, {34, 4, 50, 16}},
        {6, false, false, {42, 0, 58, 12}},   {7, false, false, {42, 24, 58, 36}},
        {8, false, false, {42, 27, 58, 39}},  {0, true, false, {42, 14, 58, 26}},
        {2, true, true, {34, 14, 50, 26}},    {9, false, false, {20, 14, 36, 26}},  // unknown: as 1
        {-1, false, false, {20, 14, 36, 26}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacePicture(caption, c.align, 16, 12, 100, 40, c.blank, c.dropDown), c.expected)
            << "align " << c.align << " blank " << c.blank << " drop-down " << c.dropDown;
    }
}

TEST(ButtonPicture, CaptionMakesRoomForThePicture) {
    struct Case {
        int align, captionAlign;
        Rect caption, expected;
    };
    const Case cases[] = {
        {0, 1, {5, 10, 30, 20}, {5, 10, 30, 20}},   {1, 0, {2, 10, 30, 20}, {20, 10, 50, 20}},
        {1, 2, {30, 10, 60, 20}, {30, 10, 60, 20}}, {2, 0, {2, 10, 90, 20}, {-18, 10, 80, 20}},
        {2, 1, {20, 10, 60, 20}, {8, 10, 48, 20}},  {3, 1, {20, 10, 90, 20}, {-12, 10, 68, 20}},
        {4, 1, {20, 10, 60, 20}, {4, 10, 44, 20}},  {4, 2, {20, 10, 60, 20}, {20, 10, 60, 20}},
        {5, 1, {20, 10, 60, 20}, {20, 15, 60, 25}}, {8, 0, {20, 10, 60, 20}, {20, 5, 60, 15}},
        {42, 0, {2, 10, 30, 20}, {20, 10, 50, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdjustCaptionForPicture(c.caption, c.align, c.captionAlign, 16, 11, 100), c.expected)
            << "align " << c.align << " caption align " << c.captionAlign;
    }
}

struct InkCase {
    const char* label;
    PictureKind kind;
    base::Pixel picture;  // every pixel of a 17 x 3 picture (24-bit rows of 51 bytes need padding)
    void (*edit)(ButtonLook&);
    ButtonVisualState state;
    base::Pixel face;
    base::Pixel expected;
};

void Keep(ButtonLook&) {}

TEST(ButtonPicture, ComposingByStateOpacityAndMode) {
    using base::Rgb;
    const base::Pixel half = base::Premultiply(200, 100, 50, 128);
    const ButtonVisualState kHot{.state = ButtonState::kHot};
    const ButtonVisualState kDisabled{.enabled = false};
    const InkCase cases[] = {
        {"solid", PictureKind::kBitmap, Rgb(10, 20, 30), Keep, {}, kFace, Rgb(10, 20, 30)},
        {"mask colour is transparent", PictureKind::kBitmap, kMaskPixel, Keep, {}, kFace, kFace},
        {"mask colour off",
         PictureKind::kBitmap,
         kMaskPixel,
         [](ButtonLook& l) { l.useMaskColor = false; },
         {},
         kFace,
         kMaskPixel},
        {"a system colour as mask",
         PictureKind::kBitmap,
         Rgb(240, 240, 240),
         [](ButtonLook& l) { l.maskColor = SystemColor(kColorBtnFace); },
         {},
         kFace,
         kFace},
        {"an unknown system colour masks nothing, not white",
         PictureKind::kBitmap,
         kWhitePixel,
         [](ButtonLook& l) { l.maskColor = SystemColor(200); },
         {},
         kFace,
         kWhitePixel},
        {"icon keys out silver, not the mask colour", PictureKind::kIcon, Rgb(192, 192, 192), Keep, {}, kFace, kFace},
        {"icon with the mask off shows its silver",
         PictureKind::kIcon,
         Rgb(192, 192, 192),
         [](ButtonLook& l) { l.useMaskColor = false; },
         {},
         kFace,
         Rgb(192, 192, 192)},
        {"icon keeps a pixel of the bitmap mask colour", PictureKind::kIcon, kMaskPixel, Keep, {}, kFace, kMaskPixel},
        {"white over white at 200 is not exact",
         PictureKind::kBitmap,
         kWhitePixel,
         [](ButtonLook& l) { l.pictureOpacity = 200; },
         {},
         kWhitePixel,
         Rgb(254, 254, 254)},
        {"hot uses the hover opacity", PictureKind::kBitmap, Rgb(64, 128, 200),
         [](ButtonLook& l) { l.pictureOpacityOnOver = 0; }, kHot, kFace, kFace},
        {"hot brightens", PictureKind::kBitmap, Rgb(64, 128, 200),
         [](ButtonLook& l) { l.pictureEffectOnOver = kEffectBrighten; }, kHot, kFace, Rgb(73, 147, 229)},
        {"pressed darkens",
         PictureKind::kBitmap,
         Rgb(64, 128, 255),
         [](ButtonLook& l) { l.pictureEffectOnDown = kEffectDarken; },
         {.state = ButtonState::kPressed},
         kFace,
         Rgb(54, 108, 217)},
        {"an unknown effect changes nothing", PictureKind::kBitmap, Rgb(64, 128, 255),
         [](ButtonLook& l) { l.pictureEffectOnOver = 7; }, kHot, kFace, Rgb(64, 128, 255)},
        {"disabled fades to 52", PictureKind::kBitmap, Rgb(0, 0, 0), Keep, kDisabled, kWhitePixel,
         Rgb(202, 202, 202)},  // 255 x 203 / 256
        {"disabled grey at 191", PictureKind::kBitmap, Rgb(255, 0, 0), [](ButtonLook& l) { l.disabledPictureMode = 1; },
         kDisabled, kWhitePixel, Rgb(120, 120, 120)},  // g = 76 (76.5 halves to even); (76 x 191 + 255 x 64) / 256
        {"disabled mode 2 draws nothing", PictureKind::kBitmap, Rgb(0, 0, 0),
         [](ButtonLook& l) { l.disabledPictureMode = 2; }, kDisabled, kFace, kFace},
        {"disabled mode -1 draws nothing", PictureKind::kBitmap, Rgb(0, 0, 0),
         [](ButtonLook& l) { l.disabledPictureMode = -1; }, kDisabled, kFace, kFace},
        {"hot beats disabled for bitmaps",
         PictureKind::kBitmap,
         Rgb(0, 0, 0),
         Keep,
         {.state = ButtonState::kHot, .enabled = false},
         kFace,
         Rgb(0, 0, 0)},
        {"alpha 128 at opacity 255",
         PictureKind::kAlphaBitmap,
         half,
         Keep,
         {},
         kWhitePixel,
         Rgb((100 * 128 + 255 * 127) / 256, (50 * 128 + 255 * 127) / 256, (25 * 128 + 255 * 127) / 256)},
        {"alpha 128 at opacity 128",
         PictureKind::kAlphaBitmap,
         half,
         [](ButtonLook& l) { l.pictureOpacity = 128; },
         {},
         kWhitePixel,
         Rgb((100 * 64 + 255 * 191) / 256, (50 * 64 + 255 * 191) / 256, (25 * 64 + 255 * 191) / 256)},
        {"alpha ignores the mask colour", PictureKind::kAlphaBitmap, kMaskPixel, Keep, {}, kFace, kMaskPixel},
        {"disabled beats hot for alpha",
         PictureKind::kAlphaBitmap,
         Rgb(0, 0, 0),
         [](ButtonLook& l) { l.disabledPictureMode = 2; },
         {.state = ButtonState::kHot, .enabled = false},
         kFace,
         kFace},
    };
    for (const InkCase& c : cases) {
        ButtonLook look;
        c.edit(look);
        const ButtonPicture picture = Solid(17, 3, c.picture, c.kind);
        base::PixelSurface s = Face(21, 5, c.face);
        BlendPicture(s, 2, 1, picture, InkFor(look, c.state, c.kind), nullptr);
        int wrong = 0;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 21; ++x) {
                const bool inside = x >= 2 && x < 19 && y >= 1 && y < 4;
                wrong += s.GetPixel(x, y) != (inside ? c.expected : c.face);
            }
        }
        EXPECT_EQ(wrong, 0) << c.label << ": got " << std::hex << s.GetPixel(10, 2);
    }
}

TEST(ButtonPicture, PicturesLargerThanTheSurfaceAreClipped) {
    const ButtonPicture big = Solid(300, 200, base::Rgb(1, 2, 3));
    const PictureInk ink = InkFor(ButtonLook{}, ButtonVisualState{}, PictureKind::kBitmap);
    base::PixelSurface s = Face(10, 6);
    s.SetClip(Rect{0, 0, 10, 5});
    BlendPicture(s, -100, -50, big, ink, nullptr);
    EXPECT_EQ(s.GetPixel(9, 4), base::Rgb(1, 2, 3));
    EXPECT_EQ(s.GetPixel(9, 5), kFace);  // outside the clip
    base::PixelSurface one = Face(1, 1);
    BlendPicture(one, 1, 0, big, ink, nullptr);
    EXPECT_EQ(one.GetPixel(0, 0), kFace);
    BlendPicture(one, 0, 0, ButtonPicture{std::make_shared<base::PixelSurface>(0, 5)}, ink, nullptr);
    EXPECT_EQ(one.GetPixel(0, 0), kFace);
}

TEST(ButtonPicture, ShadowAndPushOnHover) {
    ButtonLook look;
    look.backColor = 0xFFFFFF;
    look.pictureShadow = true;
    const ButtonPicture dot = Solid(1, 1, base::Rgb(0, 0, 255));
    base::PixelSurface s = Face(6, 6, kWhitePixel);
    DrawButtonPicture(s, Rect{2, 2, 3, 3}, look, {}, dot);
    // c = the mean of grey and white, (192,192,192); the far shadow +0.05, the near one -0.1.
    EXPECT_EQ(s.GetPixel(2, 2), base::Rgb(0, 0, 255));
    EXPECT_EQ(s.GetPixel(3, 3), base::Rgb(166, 166, 166));
    EXPECT_EQ(s.GetPixel(4, 4), base::Rgb(205, 205, 205));

    look.picturePushOnHover = true;  // hot: silver where it rests, the picture lifted, no shadow
    base::PixelSurface h = Face(6, 6, kWhitePixel);
    DrawButtonPicture(h, Rect{3, 3, 4, 4}, look, {.state = ButtonState::kHot}, dot);
    EXPECT_EQ(h.GetPixel(3, 3), base::Rgb(192, 192, 192));
    EXPECT_EQ(h.GetPixel(1, 1), base::Rgb(0, 0, 255));
    EXPECT_EQ(h.GetPixel(4, 4), kWhitePixel);
}

}  // namespace
}  // namespace teskbutton
