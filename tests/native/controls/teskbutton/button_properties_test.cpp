#include "controls/teskbutton/button_properties.h"

#include <gtest/gtest.h>

namespace teskbutton {
namespace {

const base::FontDesc kAmbient{u"SimSun", 9, 400, 134};

TEST(ButtonProperties, NewAndAbsentValues) {
    const ButtonProperties fresh = ButtonProperties::New(u"teskbutton1");
    EXPECT_EQ(fresh.look.style, ButtonStyle::kThemed);
    EXPECT_FALSE(fresh.look.showFocusRect);
    EXPECT_EQ(fresh.look.font.face, u"Tahoma");
    EXPECT_EQ(fresh.look.foreColorHover, 0u);
    EXPECT_EQ(fresh.look.pictureEffectOnOver, 0);

    const ButtonProperties stored = ButtonProperties::Load({}, kAmbient);
    EXPECT_EQ(stored.look.style, ButtonStyle::kFlat);
    EXPECT_EQ(stored.look.caption, u"teskbutton");
    EXPECT_EQ(stored.look.font.face, u"SimSun");
    EXPECT_EQ(stored.look.backColor, SystemColor(kColorBtnFace));
    EXPECT_EQ(stored.look.foreColorHover, SystemColor(kColorBtnText));
    EXPECT_EQ(stored.look.pictureEffectOnOver, 1);
    EXPECT_EQ(stored.look.pictureEffectOnDown, 2);
    EXPECT_EQ(stored.tooltipBackColor, SystemColor(kColorInfoBk));
    EXPECT_EQ(stored.look.maskColor, 14737632u);
}

TEST(ButtonProperties, KeysIgnoreCaseAndStoredColoursStand) {
    const rt::PropertyBag bag{{u"buttonstyle", int32_t{2}},
                              {u"backcolor", int32_t{15199212}},
                              {u"CAPTION", std::u16string(u"开始点击")},
                              {u"colorscheme", int32_t{1}}};
    const ButtonProperties p = ButtonProperties::Load(bag, kAmbient);
    EXPECT_EQ(p.look.style, ButtonStyle::kRounded);
    EXPECT_EQ(p.look.backColor, 15199212u);  // loading runs no colour rule
    EXPECT_EQ(p.look.caption, u"开始点击");
    EXPECT_EQ(p.look.colorScheme, 1);
}

TEST(ButtonProperties, BadStoredValuesLoadAsDefaults) {
    const rt::PropertyBag bag{{u"ButtonStyle", int32_t{14}}, {u"ColorScheme", int32_t{-4}},
                              {u"BackColor", int32_t{-5}},   {u"Mode", int32_t{9}},
                              {u"CaptionAlign", int32_t{7}}, {u"PictureOpacity", int32_t{300}},
                              {u"Caption", int32_t{5}}};
    const ButtonProperties p = ButtonProperties::Load(bag, kAmbient);
    EXPECT_EQ(p.look.style, ButtonStyle::kFlat);
    EXPECT_EQ(p.look.colorScheme, 0);
    EXPECT_EQ(p.look.mode, 0);
    EXPECT_EQ(p.look.captionAlign, 1);
    EXPECT_EQ(p.look.pictureOpacity, 255);
    EXPECT_EQ(p.look.caption, u"teskbutton");
    // Kept as stored; it names no system colour, so it paints as -1.
    EXPECT_EQ(TranslateColor(p.look.backColor, SystemColors{}), 0xFFFFFFFFu);
}

TEST(ButtonProperties, SaveOmitsDefaultsAndRoundTrips) {
    ButtonProperties p = ButtonProperties::Load({}, kAmbient);
    rt::PropertyBag empty;
    p.look.caption = u"teskbutton1";
    p.Save(empty, kAmbient);
    EXPECT_EQ(empty.size(), 1u);  // CaptionEffects is always written
    EXPECT_TRUE(empty.Contains(u"captioneffects"));

    p.SetButtonStyle(2);
    p.look.caption = u"保存设置";
    p.look.font = PaintedFont(TahomaFont());
    p.look.pictureEffectOnOver = p.look.pictureEffectOnDown = 0;
    p.tooltipBackColor = 0;
    rt::PropertyBag bag;
    p.Save(bag, kAmbient);
    EXPECT_EQ(bag.Read<uint32_t>(u"BackColor", 0), 15199212u);
    const ButtonProperties back = ButtonProperties::Load(bag, kAmbient);
    EXPECT_EQ(back.look.style, ButtonStyle::kRounded);
    EXPECT_EQ(back.look.caption, u"保存设置");
    EXPECT_EQ(back.look.font, p.look.font);
    EXPECT_EQ(back.look.backColor, p.look.backColor);
    EXPECT_EQ(back.look.pictureEffectOnOver, 0);
    EXPECT_EQ(back.tooltipBackColor, 0u);
}

TEST(ButtonProperties, StyleAndSchemeColours) {
    ButtonProperties p = ButtonProperties::Load({}, kAmbient);
    p.SetButtonStyle(2);
    EXPECT_EQ(p.look.backColor, 15199212u);
    EXPECT_EQ(p.look.colorScheme, 0);
    p.SetBackColor(0x123456);
    EXPECT_EQ(p.look.colorScheme, 3);
    EXPECT_EQ(p.look.backColor, 0x123456u);
    struct Case {
        int32_t style, scheme;
        uint32_t back;
    };
    for (const Case& c : {Case{2, 1, 0xDBEEF3},
                          {2, 2, 0xFCF1F0},
                          {3, 0, 0xFDECE0},
                          {5, 1, 0xBAD6D4},
                          {8, 2, 0xE3DFE0},
                          {9, 2, 0xE1D6D5},
                          {10, 0, 0xFFD1AD},
                          {0, 2, SystemColor(kColorBtnFace)},
                          {4, 1, SystemColor(kColorBtnFace)},
                          {12, 0, SystemColor(kColorBtnFace)}}) {
        p.SetButtonStyle(c.style);
        p.SetColorScheme(c.scheme);
        EXPECT_EQ(p.look.backColor, c.back) << c.style << "/" << c.scheme;
    }
    p.SetButtonStyle(3);
    EXPECT_EQ(p.look.colorScheme, 2);
    EXPECT_EQ(p.look.backColor, 0xE3E3E3u);  // 0xD4D4D4 shifted by +0.06
    p.SetButtonStyle(9);
    EXPECT_TRUE(p.look.showFocusRect);
    p.SetButtonStyle(4);
    EXPECT_FALSE(p.look.showFocusRect);
    EXPECT_TRUE(p.look.picturePushOnHover);
    p.SetButtonStyle(13);
    p.SetColorScheme(1);
    EXPECT_EQ(p.look.colorScheme, 1);  // style 13 keeps its scheme and colour
}

// A stored style 13 already falls back to style 2 without themes; a style 13 set later must as well.
TEST(ButtonProperties, ThemedStyleSetWithoutThemesTakesStyle2AndItsColours) {
    for (const bool themes : {false, true}) {
        ButtonProperties p = ButtonProperties::Load({}, kAmbient);  // style 1, the button face
        p.SetButtonStyle(13, themes);
        EXPECT_EQ(p.look.style, themes ? ButtonStyle::kThemed : ButtonStyle{2}) << themes;
        EXPECT_EQ(p.look.backColor, themes ? SystemColor(kColorBtnFace) : 15199212u) << themes;
        EXPECT_EQ(p.look.colorScheme, 0) << themes;
    }
}

TEST(ButtonProperties, PictureSetters) {
    ButtonProperties p;
    p.SetPictureHot(7);
    EXPECT_EQ(p.pictureNormal, 7);
    EXPECT_EQ(p.pictureHot, 0);
    p.SetPictureDown(8);
    EXPECT_EQ(p.pictureDown, 8);
    p.SetPictureNormal(0);
    EXPECT_EQ(p.pictureHot + p.pictureDown, 0);
}

}  // namespace
}  // namespace teskbutton
