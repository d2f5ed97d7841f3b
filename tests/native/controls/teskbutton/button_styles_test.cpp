#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "controls/teskbutton/button_canvas.h"
#include "controls/teskbutton/button_paint.h"
#include "controls/teskbutton/button_styles.h"

namespace teskbutton {
namespace {

constexpr int kW = 65, kH = 24;
constexpr uint32_t kBase = Bgr(236, 235, 231);

std::string Name(uint32_t bgr) {
    return "RGB(" + std::to_string(bgr & 0xFF) + "," + std::to_string((bgr >> 8) & 0xFF) + "," +
           std::to_string((bgr >> 16) & 0xFF) + ")";
}

// Painted at an offset inside a larger surface, so a painter must keep to its rectangle.
struct Painted {
    base::PixelSurface surface{kW + 10, kH + 6};
    base::Rect rect{4, 3, 4 + kW, 3 + kH};
    uint32_t At(int x, int y) const {
        const base::Pixel p = surface.GetPixel(rect.left + x, rect.top + y);
        return Bgr(base::RedOf(p), base::GreenOf(p), base::BlueOf(p));
    }
};

// A theme that fills the button in a colour naming its state.
class FakeTheme : public ThemePainter {
  public:
    bool DrawPushButton(base::PixelSurface& s, const base::Rect& r, int themeState) override {
        s.Fill(r, base::Rgb(static_cast<uint8_t>(themeState * 10), 1, 2));
        return true;
    }
};
FakeTheme gTheme;

Painted Paint(const ButtonLook& look, ButtonVisualState state, base::TextPainter* text = nullptr) {
    Painted out;
    out.surface.Fill(out.surface.bounds(), base::Rgb(1, 2, 3));
    base::BlockTextPainter block;
    PaintButton(out.surface, out.rect, look, state, text ? *text : block);
    return out;
}

enum Flags : unsigned {
    kHot = 1,
    kPressed = 2,
    kDisabled = 4,
    kChecked = 8,
    kFocus = 16,
    kMouseOver = 32,
    kScheme3 = 64,
    kMouseDown = 128,
    kThemed = 256,
};

struct Case {
    int style;
    unsigned flags;
    int x, y;
    uint32_t expected;
};

ButtonVisualState StateOf(unsigned f) {
    ButtonVisualState s;
    s.state = f & kPressed ? ButtonState::kPressed : f & kHot ? ButtonState::kHot : ButtonState::kNormal;
    s.enabled = !(f & kDisabled);
    s.hasFocus = f & kFocus;
    s.mouseOver = f & kMouseOver;
    s.mouseDown = f & kMouseDown;
    s.themeActive = f & kThemed;
    s.theme = f & kThemed ? &gTheme : nullptr;
    return s;
}

std::string Describe(const Case& c) {
    std::string s = "style " + std::to_string(c.style);
    const char* names[] = {"hot",        "pressed",  "disabled",   "checked", "focus",
                           "mouse over", "scheme 3", "mouse down", "themed"};
    for (int i = 0; i < 9; ++i)
        if (c.flags & (1u << i)) s += std::string(", ") + names[i];
    return s + " at (" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

TEST(ButtonStyles, PixelsThatIdentifyEachLookAndState) {
    constexpr int R = kW - 1, B = kH - 1;
    const Case cases[] = {
        // Classic edges: light and dark-shadow outer ring, white and shadow inner ring.
        {0, 0, 0, 0, Bgr(227, 227, 227)},
        {0, 0, R, 0, Bgr(105, 105, 105)},
        {0, 0, 1, 1, Bgr(255, 255, 255)},
        {0, 0, R - 1, 5, Bgr(160, 160, 160)},
        {0, 0, 5, 5, kBase},
        {0, kFocus, 0, 0, Bgr(0, 0, 0)},
        {0, kFocus, R - 1, 5, Bgr(171, 171, 171)},
        {0, kFocus, R - 2, 5, Bgr(160, 160, 160)},
        {0, kFocus, 1, 1, Bgr(255, 255, 255)},
        {0, kPressed, 1, 1, 0x99A8AC},
        {0, kPressed, 0, 0, Bgr(0, 0, 0)},
        {0, kPressed, 5, 5, kBase},
        {0, kHot, 0, 0, Bgr(227, 227, 227)},
        {0, kDisabled, R, B, Bgr(105, 105, 105)},
        {0, kChecked, 0, 0, Bgr(160, 160, 160)},
        {0, kChecked, R, 0, Bgr(255, 255, 255)},
        {0, kChecked, 1, 1, Bgr(105, 105, 105)},
        {0, kChecked, 5, 5, Bgr(241, 240, 236)},
        {0, kChecked | kFocus, 4, 4, Bgr(171, 171, 171)},
        {1, 0, 0, 0, Bgr(255, 255, 255)},
        {1, 0, R, 5, Bgr(160, 160, 160)},
        {1, 0, 1, 1, kBase},
        {1, kHot, 0, 0, Bgr(255, 255, 255)},
        {1, kPressed, 0, 0, Bgr(109, 109, 109)},
        {1, kPressed, R, 5, Bgr(255, 255, 255)},
        {1, kPressed, 5, B, Bgr(255, 255, 255)},
        {1, kDisabled, 0, 0, Bgr(255, 255, 255)},
        {11, 0, 0, 0, kBase},
        {11, kHot, 0, 0, Bgr(227, 227, 227)},
        {11, kPressed, 0, 0, Bgr(160, 160, 160)},
        {11, kDisabled, 0, 0, kBase},
        {12, 0, 0, 0, kBase},
        {12, kHot, 0, 0, Bgr(255, 255, 255)},
        {12, kPressed, 0, 0, Bgr(109, 109, 109)},
        {12, kChecked, 0, 0, Bgr(241, 240, 236)},
        {11, kChecked, 0, 0, Bgr(160, 160, 160)},
        // Style 3.
        {3, 0, 0, 5, Bgr(112, 112, 112)},
        {3, 0, 1, 5, Bgr(255, 255, 255)},
        {3, 0, 1, 1, 0xBE965F},
        {3, 0, 5, 2, Bgr(249, 248, 244)},
        {3, 0, 5, 12, Bgr(231, 230, 226)},
        {3, kHot, 0, 5, 0xA77532},
        {3, kHot, 30, 5, Bgr(225, 246, 255)},
        {3, kHot, 2, 12, Bgr(151, 217, 251)},
        {3, kPressed, 0, 5, 0x5C411D},
        {3, kPressed, 5, 1, 0xB39C71},
        {3, kPressed, 30, 12, 0xF0D29A},
        {3, kFocus, 0, 5, 0xA77532},
        {3, kFocus, 1, 5, 0xFBD848},
        {3, kDisabled, 5, 5, Bgr(244, 243, 239)},
        {3, kDisabled, 0, 5, Bgr(172, 171, 167)},
        {3, kDisabled, 1, 5, Bgr(255, 255, 255)},
        {3, kDisabled, 1, 1, Bgr(228, 227, 223)},
        // Style 4, scheme 0 and scheme 3.
        {4, 0, 0, 0, kBase},
        {4, kHot, 5, 5, Bgr(201, 218, 246)},
        {4, kHot, 0, 0, 0xC56A31},
        {4, kPressed, 5, 5, Bgr(173, 190, 218)},
        {4, kChecked, 5, 5, Bgr(180, 197, 225)},
        {4, kChecked | kMouseOver, 5, 5, Bgr(190, 207, 235)},
        {4, kDisabled, 0, 0, kBase},
        {4, kHot | kScheme3, 5, 5, Bgr(244, 243, 239)},
        {4, kHot | kScheme3, 0, 0, Bgr(205, 204, 200)},
        // Style 5.
        // Row 1 of a 24-row ramp moves by (c2 - c1) / 23, truncated.
        {5, 0, 5, 0, Bgr(255, 255, 253)},
        {5, 0, 0, 5, Bgr(247, 246, 243)},
        {5, 0, 5, 12, kBase},
        {5, kHot, 5, 1, Bgr(255, 243, 202)},
        {5, kHot, 0, 5, 0x800000},
        {5, kPressed, 5, 1, Bgr(254, 147, 80)},
        {5, kChecked, 5, 1, Bgr(255, 212, 138)},
        {5, kChecked | kMouseOver, 5, 1, Bgr(254, 147, 80)},
        // Style 6.
        {6, 0, 0, 0, kBase},
        {6, kHot, 5, 0, 0xC3CECE},
        {6, kHot, 5, 1, Bgr(254, 254, 252)},
        {6, kHot, 1, 1, Bgr(199, 199, 188)},
        {6, kPressed, 30, 12, 0xDDE4E5},
        {6, kPressed, 0, 5, 0x929D9D},
        {6, kChecked, 30, 12, 0xFEFEFE},
        {6, kChecked, 0, 5, 0xAF987A},
        {6, kChecked | kMouseDown, 30, 12, 0xDDE4E5},
        // Style 7.
        {7, 0, 0, 0, kBase},
        {7, kHot, 0, 5, 0xCA9E61},
        {7, kHot, 1, 5, Bgr(255, 255, 255)},
        {7, kHot, 1, 1, Bgr(174, 235, 255)},  // 0.3f x 255 is just above 76.5
        {7, kHot, 5, 2, Bgr(240, 249, 253)},
        {7, kPressed, 5, 2, Bgr(178, 222, 241)},
        {7, kDisabled, 1, 1, kBase},
        // Style 8: bands split at H / 2.7.
        {8, 0, 5, 1, Bgr(254, 254, 253)},
        {8, 0, 5, 9, kBase},
        {8, 0, 0, 5, Bgr(149, 148, 144)},
        {8, kHot, 5, 9, 0x67D7FF},
        {8, kPressed, 5, 9, 0x468FFF},
        {8, kChecked, 5, 9, 0x3FABFF},
        {8, kChecked | kMouseOver, 5, 9, 0x468FFF},
        // Style 9.
        {9, 0, 5, 12, kBase},
        {9, 0, 1, 5, Bgr(255, 255, 255)},
        {9, 0, 0, 5, Bgr(185, 184, 180)},
        {9, 0, 5, B, Bgr(172, 171, 167)},
        {9, 0, 1, 1, Bgr(249, 248, 244)},
        {9, kDisabled, 0, 5, Bgr(185, 184, 180)},
        {9, kPressed, 5, 12, Bgr(210, 209, 205)},
        {9, kPressed, 0, 5, Bgr(177, 176, 172)},
        {9, kPressed, 5, B, Bgr(134, 133, 129)},
        // Style 10.
        {10, 0, 5, 1, Bgr(251, 250, 249)},
        {10, 0, 5, 5, Bgr(228, 227, 223)},
        {10, 0, 5, 6, Bgr(223, 222, 218)},
        {10, 0, 0, 5, Bgr(152, 151, 147)},
        {10, 0, 1, 1, Bgr(144, 143, 139)},
        {10, kHot, 0, 5, Bgr(165, 164, 160)},
        {10, kPressed, 0, 5, Bgr(144, 143, 139)},
        {10, kPressed, 5, 6, Bgr(216, 215, 211)},
        {10, kDisabled, 5, 5, kBase},
        {10, kDisabled, 0, 5, Bgr(185, 184, 180)},
        {10, kDisabled, 1, 1, Bgr(177, 176, 172)},
        // Style 13: the theme's state, or style 2 without a theme.
        {13, kThemed, 5, 5, Bgr(10, 1, 2)},
        {13, kThemed | kHot, 5, 5, Bgr(20, 1, 2)},
        {13, kThemed | kPressed, 5, 5, Bgr(30, 1, 2)},
        {13, kThemed | kDisabled, 5, 5, Bgr(40, 1, 2)},
        {13, kThemed | kFocus, 5, 5, Bgr(50, 1, 2)},
        {13, 0, 0, 5, 0x743C00},
    };
    for (const Case& c : cases) {
        ButtonLook look;
        look.style = static_cast<ButtonStyle>(c.style);
        look.backColor = kBase;
        look.colorScheme = c.flags & kScheme3 ? 3 : 0;
        look.mode = c.flags & kChecked ? 1 : 0;
        look.value = c.flags & kChecked;
        look.showFocusRect = true;
        const Painted p = Paint(look, StateOf(c.flags));
        EXPECT_EQ(Name(p.At(c.x, c.y)), Name(c.expected)) << Describe(c);
        EXPECT_EQ(p.surface.GetPixel(2, 1), base::Rgb(1, 2, 3)) << Describe(c) << ": painted outside";
    }
}

}  // namespace
}  // namespace teskbutton

namespace teskbutton {
namespace {

TEST(ButtonStyles, EverySizeAndOversizedPicturesStayInsideTheButton) {
    auto big = std::make_shared<base::PixelSurface>(300, 300);
    big->Fill(big->bounds(), base::Rgb(9, 9, 9));
    constexpr base::Pixel kOutside = base::Rgb(1, 2, 3);
    for (int style = 0; style < kButtonStyleCount; ++style) {
        for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {3, 9}, {20, 10}, {4000, 4000}}) {
            ButtonLook look;
            look.style = static_cast<ButtonStyle>(style);
            look.caption = w == 20 ? u"" : u"Caption";  // blank: the picture centred, under no text
            look.pictureNormal = ButtonPicture{big};
            look.pictureAlign = 9;  // no placement of its own
            look.pictureShadow = true;
            look.dropDownSymbol = 6;
            look.dropDownSeparator = true;
            look.captionEffects = 4;
            look.mode = 1;
            look.value = w == 3;
            base::PixelSurface surface(w + 4, h + 4);
            surface.Fill(surface.bounds(), kOutside);
            const base::Rect rect{2, 2, 2 + w, 2 + h};
            base::BlockTextPainter text;
            ButtonVisualState state;
            state.state = w == 4000 ? ButtonState::kHot : ButtonState::kPressed;
            state.themeActive = true;
            state.theme = &gTheme;
            PaintButton(surface, rect, look, state, text);
            int outside = 0;
            for (int y = 0; y < surface.height(); ++y)
                for (int x = 0; x < surface.width(); ++x)
                    outside += !rect.Contains(x, y) && surface.GetPixel(x, y) != kOutside;
            EXPECT_EQ(outside, 0) << "style " << style << " at " << w << " x " << h;
            if (w == 20) EXPECT_EQ(surface.GetPixel(5, 6), base::Rgb(9, 9, 9)) << "style " << style;
        }
    }
}

}  // namespace
}  // namespace teskbutton

namespace teskbutton {
namespace {

TEST(ButtonStyles, OutOfRangeValuesPaintWithoutFault) {
    auto pixels = std::make_shared<base::PixelSurface>(12, 12);
    pixels->Fill(pixels->bounds(), base::Rgb(9, 9, 9));
    const int32_t extremes[] = {INT32_MIN, -1, 3, 9, 99, INT32_MAX};
    base::BlockTextPainter text;
    base::PixelSurface surface(70, 30);
    for (int style : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        for (int32_t v : extremes) {
            ButtonLook look;
            look.style = static_cast<ButtonStyle>(style);
            look.caption = u"&Odd";
            look.captionAlign = v;
            look.captionEffects = v;
            look.colorScheme = v;
            look.mode = v;
            look.value = true;
            look.dropDownSymbol = v;
            look.pictureNormal = ButtonPicture{pixels, static_cast<PictureKind>(v & 3)};
            look.pictureAlign = v;
            look.pictureEffectOnOver = look.pictureEffectOnDown = v;
            look.disabledPictureMode = v;
            look.backColor = look.foreColor = look.maskColor = static_cast<OleColor>(v);
            for (int s = 0; s < 3; ++s) {
                ButtonVisualState state;
                state.state = static_cast<ButtonState>(s);
                state.enabled = s != 1;
                state.hasFocus = state.isDefault = true;
                surface.Fill(surface.bounds(), 0);
                PaintButton(surface, surface.bounds(), look, state, text);
                // The sanitizers judge the arithmetic; the face must still be painted, opaque, everywhere.
                int unpainted = 0;
                for (int y = 0; y < surface.height(); ++y)
                    for (int x = 0; x < surface.width(); ++x)
                        unpainted += base::AlphaOf(surface.GetPixel(x, y)) != 255;
                EXPECT_EQ(unpainted, 0) << "style " << style << " value " << v << " state " << s;
            }
        }
    }
}

}  // namespace
}  // namespace teskbutton
