// The button's looks on real GDI: pictures from bitmaps and icons, style 13 through the system theme and
// without it, captions and drop-down glyphs through GDI text.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "controls/teskbutton/button_paint.h"
#include "controls/teskbutton/button_picture.h"
#include "controls/teskbutton/button_picture_win.h"
#include "controls/teskbutton/button_theme_win.h"
#include "controls/teskbutton/teskbutton_win.h"
#include "controls_test_support.h"
#include "runtime/dib_surface_win.h"
#include "runtime/form_win.h"
#include "runtime/handles_win.h"

namespace teskbutton {
namespace {

constexpr base::Pixel kMaskPixel = base::Rgb(224, 224, 224);

// A DIB section of the given depth, filled through its bits: the left half the mask colour, the right
// half (10,20,30) with alpha 128 where the depth has alpha.
rt::UniqueBitmap MakeBitmap(int bits, int w, int h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = static_cast<WORD>(bits);
    void* data = nullptr;
    rt::UniqueBitmap bitmap(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &data, nullptr, 0));
    const int stride = ((w * bits + 31) / 32) * 4;
    auto* bytes = static_cast<uint8_t*>(data);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = bytes + y * stride + x * (bits / 8);
            const bool left = x < w / 2;
            p[0] = left ? 224 : 30, p[1] = left ? 224 : 20, p[2] = left ? 224 : 10;
            if (bits == 32) p[3] = left ? 0 : 128;
        }
    }
    return bitmap;
}

TEST(ButtonLooksWin, BitmapsBecomePicturesOfTheirKind) {
    // 15 pixels: 24-bit rows of 45 bytes padded to 48.
    const rt::UniqueBitmap rgb = MakeBitmap(24, 15, 3);
    const ButtonPicture opaque = PictureFromBitmap(rgb.get());
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque.kind, PictureKind::kBitmap);
    EXPECT_EQ(opaque.pixels->width(), 15);
    EXPECT_EQ(opaque.pixels->GetPixel(0, 2), kMaskPixel);
    EXPECT_EQ(opaque.pixels->GetPixel(14, 2), base::Rgb(10, 20, 30));

    const rt::UniqueBitmap argb = MakeBitmap(32, 4, 2);
    const ButtonPicture alpha = PictureFromBitmap(argb.get());
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha.kind, PictureKind::kAlphaBitmap);
    EXPECT_EQ(alpha.pixels->GetPixel(3, 1), 0x800A141Eu);  // the bytes as stored

    // A screen-compatible 32-bit bitmap has no alpha at all: it is drawn opaque, not left invisible.
    const HDC screen = GetDC(nullptr);
    rt::UniqueBitmap ddb(CreateCompatibleBitmap(screen, 5, 5));
    ReleaseDC(nullptr, screen);
    const ButtonPicture device = PictureFromBitmap(ddb.get());
    ASSERT_TRUE(device);
    EXPECT_EQ(device.kind, PictureKind::kBitmap);
    EXPECT_EQ(base::AlphaOf(device.pixels->GetPixel(2, 2)), 255);

    EXPECT_FALSE(PictureFromBitmap(nullptr));
    EXPECT_FALSE(PictureFromIcon(nullptr));
}

TEST(ButtonLooksWin, IconsAreDrawnOverSilverWhichIsKeyedOut) {
    // A 16 x 16 icon: black square in the middle, transparent around it.
    uint8_t andMask[16 * 2], xorMask[16 * 2];
    for (int y = 0; y < 16; ++y) {
        const bool inside = y >= 4 && y < 12;
        andMask[y * 2] = inside ? 0xF0 : 0xFF, andMask[y * 2 + 1] = inside ? 0x0F : 0xFF;
        xorMask[y * 2] = 0, xorMask[y * 2 + 1] = 0;
    }
    rt::UniqueIcon icon(CreateIcon(GetModuleHandleW(nullptr), 16, 16, 1, 1, andMask, xorMask));
    ASSERT_TRUE(icon);
    const ButtonPicture picture = PictureFromIcon(icon.get());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.kind, PictureKind::kIcon);
    EXPECT_EQ(picture.pixels->width(), 16);
    EXPECT_EQ(picture.pixels->GetPixel(0, 0), base::Rgb(192, 192, 192));
    EXPECT_EQ(picture.pixels->GetPixel(8, 8), base::Rgb(0, 0, 0));

    ButtonLook look;
    base::PixelSurface face(20, 20);
    face.Fill(face.bounds(), base::Rgb(1, 2, 3));
    BlendPicture(face, 0, 0, picture, InkFor(look, {}, picture.kind), nullptr);
    EXPECT_EQ(face.GetPixel(0, 0), base::Rgb(1, 2, 3));
    EXPECT_EQ(face.GetPixel(8, 8), base::Rgb(0, 0, 0));
    look.useMaskColor = false;
    BlendPicture(face, 0, 0, picture, InkFor(look, {}, picture.kind), nullptr);
    EXPECT_EQ(face.GetPixel(0, 0), base::Rgb(192, 192, 192));
}

// Style 13 painted into a DIB, with the system theme when asked and available.
struct Themed {
    rt::DibSurface dib;
    UxThemePainter theme;
    rt::GdiTextPainter text;
    Themed(bool useTheme, ButtonState s) {
        dib.Resize(80, 26);
        theme.SetTarget(dib.dc());
        ButtonLook look;
        look.style = ButtonStyle::kThemed;
        look.caption = u"Themed";
        look.backColor = 0xE7EBEC;
        ButtonVisualState state;
        state.state = s;
        state.themeActive = useTheme;
        state.theme = useTheme ? &theme : nullptr;
        PaintButton(dib.surface(), dib.surface().bounds(), look, state, text);
    }
    base::Pixel At(int x, int y) { return dib.surface().GetPixel(x, y); }
};

TEST(ButtonLooksWin, Style13DrawsTheThemeOrFallsBackToStyle2) {
    // Without a theme: style 2's outline RGB(0,60,116) and its corners.
    Themed classic(false, ButtonState::kNormal);
    EXPECT_EQ(classic.At(0, 13), base::Rgb(0, 60, 116));
    EXPECT_EQ(classic.At(1, 1), base::Rgb(77, 137, 193));

    if (!UxThemePainter::ThemesActive()) {
        // No theme service: the theme painter declines and PaintButton never relies on it.
        base::PixelSurface s(4, 4);
        UxThemePainter none;
        EXPECT_FALSE(none.DrawPushButton(s, s.bounds(), 1));
        GTEST_SKIP() << "no visual theme in this session";
    }
    Themed normal(true, ButtonState::kNormal), pressed(true, ButtonState::kPressed);
    // The theme's face is not style 2's, its states differ, and every painted pixel is opaque.
    EXPECT_NE(normal.At(0, 13), base::Rgb(0, 60, 116));
    int differing = 0, translucent = 0;
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 80; ++x) {
            differing += normal.At(x, y) != pressed.At(x, y);
            translucent += base::AlphaOf(normal.At(x, y)) != 255;
        }
    }
    EXPECT_GT(differing, 80 * 26 / 4);
    EXPECT_EQ(translucent, 0);
    // The caption is drawn over the theme in button text.
    int ink = 0;
    for (int y = 6; y < 20; ++y)
        for (int x = 20; x < 60; ++x)
            ink += base::RedOf(normal.At(x, y)) < 80 && base::GreenOf(normal.At(x, y)) < 80;
    EXPECT_GT(ink, 10);
    UxThemePainter regionTheme;
    EXPECT_TRUE(regionTheme.Region(80, 26, 1));
}

// A stored style-13 button on a form: the theme's face and region when the system themes buttons,
// otherwise style 2 (the style it switches to).
TEST(ButtonLooksWin, StoredStyle13ButtonFollowsTheSystemTheme) {
    class ThemedForm : public rt::Form {
      public:
        ThemedForm()
            : rt::Form(rt::FormDesign{.caption = L"Themed", .clientWidth = 2400, .clientHeight = 1200}),
              button(*this,
                     {300, 300, 1200, 390},
                     rt::PropertyBag{{u"buttonstyle", int32_t{13}}, {u"caption", std::u16string(u"Themed")}}) {}
        TeskButton button;
    } form;
    form.Show();
    HWND b = form.button.hwnd();
    controls_testing::Printed printed(b);
    const bool themed = UxThemePainter::ThemesActive();
    EXPECT_EQ(form.button.behavior().properties().look.style, themed ? ButtonStyle::kThemed : ButtonStyle::kRounded);
    RECT box{};
    const int region = GetWindowRgnBox(b, &box);
    if (themed) {
        EXPECT_NE(printed.At(0, 13), controls_testing::Rgb(0, 60, 116));
        // The theme's region, or the button's rectangle where the theme gives an empty one: never invisible.
        ASSERT_NE(region, ERROR);
        EXPECT_GE(box.right - box.left, 80);
        EXPECT_GE(box.bottom - box.top, 26);
    } else {
        EXPECT_EQ(printed.At(0, 13), controls_testing::Rgb(0, 60, 116));
    }
    form.Unload();
}

TEST(ButtonLooksWin, CaptionsAndDropDownGlyphsThroughGdi) {
    rt::DibSurface dib;
    ASSERT_TRUE(dib.Resize(90, 26));
    rt::GdiTextPainter text;
    ButtonLook look;
    look.style = ButtonStyle::kClassic;
    look.backColor = 0xFFFFFF;
    look.foreColor = 0x0000FF;  // red
    look.caption = u"Menu";
    look.dropDownSymbol = 6;
    look.dropDownSeparator = true;
    PaintButton(dib.surface(), dib.surface().bounds(), look, ButtonVisualState{}, text);
    int captionInk = 0, arrowInk = 0;
    for (int y = 2; y < 24; ++y) {
        for (int x = 2; x < 88; ++x) {
            const base::Pixel p = dib.surface().GetPixel(x, y);
            const bool red = base::RedOf(p) > 150 && base::GreenOf(p) < 120;
            if (x < 70) captionInk += red;
            if (x >= 75) arrowInk += red;
        }
    }
    EXPECT_GT(captionInk, 10);
    EXPECT_EQ(arrowInk, 16);  // the 7 + 5 + 3 + 1 pixels of the down arrow
}

}  // namespace
}  // namespace teskbutton
