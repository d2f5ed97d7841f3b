#include "controls/teskbutton/button_properties.h"

#include "controls/teskbutton/button_color.h"

namespace teskbutton {

namespace {

constexpr char16_t kAbsentCaption[] = u"teskbutton";
constexpr char16_t kSavedDefaultCaption[] = u"teskbutton1";
constexpr OleColor kInfoBackground = SystemColor(kColorInfoBk);
constexpr OleColor kButtonFace = SystemColor(kColorBtnFace);
constexpr OleColor kButtonText = SystemColor(kColorBtnText);
constexpr OleColor kDefaultMask = 14737632;  // RGB(224,224,224)

// Colours may be stored signed or unsigned; both mean the same bits.
OleColor ReadColor(const rt::PropertyBag& bag, std::u16string_view key, OleColor fallback) {
    if (auto v = bag.Find<uint32_t>(key)) return *v;
    if (auto v = bag.Find<int32_t>(key)) return static_cast<uint32_t>(*v);
    return fallback;
}

int32_t ReadInRange(const rt::PropertyBag& bag, std::u16string_view key, int32_t fallback, int32_t low, int32_t high) {
    const int32_t v = bag.Read<int32_t>(key, fallback);
    return v >= low && v <= high ? v : fallback;
}

uint8_t ReadByte(const rt::PropertyBag& bag, std::u16string_view key, uint8_t fallback) {
    const int32_t v = bag.Read<int32_t>(key, fallback);
    return v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : fallback;
}

bool IsPaletteStyle(int32_t style) {
    switch (style) {
        case 2:
        case 3:
        case 5:
        case 8:
        case 9:
        case 10: return true;
        default: return false;
    }
}

}  // namespace

base::FontDesc PaintedFont(const base::FontDesc& font) {
    base::FontDesc desc;
    if (!font.face.empty()) desc.face = font.face;
    if (font.points > 0) desc.points = font.points;
    desc.weight = font.bold() ? 700 : 400;
    desc.italic = font.italic;
    desc.underline = font.underline;
    desc.strikeout = font.strikeout;
    return desc;
}

base::FontDesc TahomaFont() {
    return base::FontDesc{u"Tahoma", 8.25, 400, 1};
}

ButtonProperties ButtonProperties::New(std::u16string caption) {
    ButtonProperties p;
    p.look.style = ButtonStyle::kThemed;
    p.look.caption = std::move(caption);
    p.look.font = PaintedFont(TahomaFont());
    p.look.showFocusRect = true;
    p.DefaultColorScheme();
    p.ApplyStyleColors();
    return p;
}

ButtonProperties ButtonProperties::Load(const rt::PropertyBag& bag, const base::FontDesc& ambientFont) {
    ButtonProperties p;
    ButtonLook& l = p.look;
    l.style = static_cast<ButtonStyle>(ReadInRange(bag, u"ButtonStyle", 1, 0, kButtonStyleCount - 1));
    l.showFocusRect = bag.Read<bool>(u"ShowFocusRect", false);
    l.font = PaintedFont(bag.Read<base::FontDesc>(u"Font", ambientFont));
    l.backColor = ReadColor(bag, u"BackColor", kButtonFace);
    p.enabled = bag.Read<bool>(u"Enabled", true);
    l.caption = bag.Read<std::u16string>(u"Caption", kAbsentCaption);
    l.value = bag.Read<bool>(u"Value", false);
    p.mousePointer = static_cast<int16_t>(ReadInRange(bag, u"MousePointer", 0, -32768, 32767));
    p.handPointer = bag.Read<bool>(u"HandPointer", false);
    p.mouseIcon = bag.Read<int32_t>(u"MouseIcon", 0);
    p.pictureNormal = bag.Read<int32_t>(u"PictureNormal", 0);
    p.pictureHot = bag.Read<int32_t>(u"PictureHot", 0);
    p.pictureDown = bag.Read<int32_t>(u"PictureDown", 0);
    l.pictureShadow = bag.Read<bool>(u"PictureShadow", false);
    l.pictureOpacity = ReadByte(bag, u"PictureOpacity", 255);
    l.pictureOpacityOnOver = ReadByte(bag, u"PictureOpacityOnOver", 255);
    l.disabledPictureMode = bag.Read<int32_t>(u"DisabledPictureMode", 0);
    l.picturePushOnHover = bag.Read<bool>(u"PicturePushOnHover", false);
    l.pictureEffectOnOver = bag.Read<int32_t>(u"PictureEffectOnOver", 1);
    l.pictureEffectOnDown = bag.Read<int32_t>(u"PictureEffectOnDown", 2);
    l.maskColor = ReadColor(bag, u"MaskColor", kDefaultMask);
    l.useMaskColor = bag.Read<bool>(u"UseMaskColor", true);
    l.captionEffects = ReadInRange(bag, u"CaptionEffects", 0, 0, 5);
    l.mode = ReadInRange(bag, u"Mode", 0, 0, 2);
    l.pictureAlign = ReadInRange(bag, u"PictureAlign", 1, 0, 8);
    l.captionAlign = ReadInRange(bag, u"CaptionAlign", 1, 0, 2);
    l.foreColor = ReadColor(bag, u"ForeColor", kButtonText);
    l.foreColorHover = ReadColor(bag, u"ForeColorHover", kButtonText);
    l.dropDownSeparator = bag.Read<bool>(u"DropDownSeparator", false);
    p.tooltipTitle = bag.Read<std::u16string>(u"TooltipTitle", u"");
    p.toolTip = bag.Read<std::u16string>(u"ToolTip", u"");
    p.toolTipIcon = ReadInRange(bag, u"TooltipIcon", 0, 0, 3);
    p.toolTipType = ReadInRange(bag, u"TooltipType", 0, 0, 1);
    p.tooltipBackColor = ReadColor(bag, u"TooltipBackColor", kInfoBackground);
    l.rightToLeft = bag.Read<bool>(u"RightToLeft", false);
    l.dropDownSymbol = bag.Read<int32_t>(u"DropDownSymbol", 0);
    l.colorScheme = ReadInRange(bag, u"ColorScheme", 0, 0, 3);
    return p;
}

void ButtonProperties::Save(rt::PropertyBag& bag, const base::FontDesc& ambientFont) const {
    const ButtonLook& l = look;
    auto color = [&](std::u16string_view key, OleColor v, OleColor fallback) { bag.Write<uint32_t>(key, v, fallback); };
    bag.Write<int32_t>(u"ButtonStyle", static_cast<int32_t>(l.style), 1);
    bag.Write(u"ShowFocusRect", l.showFocusRect, false);
    bag.Write(u"Enabled", enabled, true);
    base::FontDesc font = ambientFont;
    if (!(PaintedFont(ambientFont) == l.font)) {
        font = l.font;
        font.charset = ambientFont.charset;
    }
    bag.Write(u"Font", font, ambientFont);
    color(u"BackColor", l.backColor, kButtonFace);
    bag.Write(u"Caption", l.caption, std::u16string(kSavedDefaultCaption));
    color(u"ForeColor", l.foreColor, kButtonText);
    color(u"ForeColorHover", l.foreColorHover, kButtonText);
    bag.Write<int32_t>(u"Mode", l.mode, 0);
    bag.Write(u"Value", l.value, false);
    bag.Write<int32_t>(u"MousePointer", mousePointer, 0);
    bag.Write(u"HandPointer", handPointer, false);
    bag.Write<int32_t>(u"MouseIcon", mouseIcon, 0);
    bag.Write<int32_t>(u"PictureNormal", pictureNormal, 0);
    bag.Write<int32_t>(u"PictureHot", pictureHot, 0);
    bag.Write<int32_t>(u"PictureDown", pictureDown, 0);
    bag.Write<int32_t>(u"PictureAlign", l.pictureAlign, 1);
    bag.Write<int32_t>(u"PictureEffectOnOver", l.pictureEffectOnOver, 1);
    bag.Write<int32_t>(u"PictureEffectOnDown", l.pictureEffectOnDown, 2);
    bag.Write(u"PicturePushOnHover", l.picturePushOnHover, false);
    bag.Write(u"PictureShadow", l.pictureShadow, false);
    bag.Write<int32_t>(u"PictureOpacity", l.pictureOpacity, 255);
    bag.Write<int32_t>(u"PictureOpacityOnOver", l.pictureOpacityOnOver, 255);
    bag.Write<int32_t>(u"DisabledPictureMode", l.disabledPictureMode, 0);
    // Its save default is an empty text, which no number equals: always written.
    bag.Set(u"CaptionEffects", l.captionEffects);
    bag.Write(u"UseMaskColor", l.useMaskColor, true);
    color(u"MaskColor", l.maskColor, kDefaultMask);
    bag.Write<int32_t>(u"CaptionAlign", l.captionAlign, 1);
    bag.Write(u"ToolTip", toolTip, std::u16string());
    bag.Write<int32_t>(u"TooltipType", toolTipType, 0);
    bag.Write<int32_t>(u"TooltipIcon", toolTipIcon, 0);
    bag.Write(u"TooltipTitle", tooltipTitle, std::u16string());
    color(u"TooltipBackColor", tooltipBackColor, kInfoBackground);
    bag.Write(u"RightToLeft", l.rightToLeft, false);
    bag.Write<int32_t>(u"DropDownSymbol", l.dropDownSymbol, 0);
    bag.Write(u"DropDownSeparator", l.dropDownSeparator, false);
    bag.Write<int32_t>(u"ColorScheme", l.colorScheme, 0);
}

void ButtonProperties::SetButtonStyle(int32_t style, bool themesActive) {
    if (style < 0 || style >= kButtonStyleCount) return;
    look.style = static_cast<ButtonStyle>(style);
    DefaultColorScheme();
    ApplyStyleColors();
    if (look.style == ButtonStyle::kThemed && !themesActive) {
        SetButtonStyle(2);
        SetColorScheme(0);
    }
}

void ButtonProperties::SetColorScheme(int32_t scheme) {
    if (scheme < 0) return;
    look.colorScheme = scheme;
    ApplyStyleColors();
}

void ButtonProperties::SetBackColor(OleColor color) {
    look.backColor = color;
    if (look.style != ButtonStyle::kToolFlat) look.colorScheme = 3;
}

void ButtonProperties::SetMode(int32_t mode) {
    if (mode < 0 || mode > 2) return;
    look.mode = mode;
}

void ButtonProperties::SetValue(bool value) {
    if (look.mode != 0) look.value = value;
}

void ButtonProperties::SetPictureNormal(int32_t picture) {
    pictureNormal = picture;
    if (!picture) pictureHot = pictureDown = 0;
}

void ButtonProperties::SetPictureHot(int32_t picture) {
    (pictureNormal ? pictureHot : pictureNormal) = picture;
}

void ButtonProperties::SetPictureDown(int32_t picture) {
    (pictureNormal ? pictureDown : pictureNormal) = picture;
}

void ButtonProperties::SetMouseIcon(int32_t icon) {
    mouseIcon = icon;
    if (icon) {
        handPointer = false;
        mousePointer = 99;
    } else {
        mousePointer = 0;
    }
}

void ButtonProperties::DefaultColorScheme() {
    switch (static_cast<int32_t>(look.style)) {
        case 3:
        case 9: look.colorScheme = 2; break;
        case 5:
        case 11:
        case 12:
        case 13: break;
        default: look.colorScheme = 0; break;
    }
}

void ButtonProperties::ApplyStyleColors() {
    const int32_t style = static_cast<int32_t>(look.style);
    const int32_t scheme = look.colorScheme;
    if (IsPaletteStyle(style) && scheme >= 0 && scheme <= 2) {
        static constexpr uint32_t kBack[][3] = {
            {0xE7EBEC, 0xDBEEF3, 0xFCF1F0},  // 2
            {0xFDECE0, 0xDEEDE8, 0},         // 3, scheme 2 below
            {0xFCE1CA, 0xBAD6D4, 0},         // 5, scheme 2 below
            {0xFFD1AD, 0xBAD6D4, 0xE3DFE0},  // 8 and 10
            {0xFFD1AD, 0xBAD6D4, 0xE1D6D5},  // 9
        };
        const int row = style == 2 ? 0 : style == 3 ? 1 : style == 5 ? 2 : style == 9 ? 4 : 3;
        look.backColor = kBack[row][scheme];
        if (scheme == 2 && style == 3) look.backColor = ShiftColor(0xD4D4D4, 0.06f);
        if (scheme == 2 && style == 5) look.backColor = ShiftColor(0xBA9EA0, 0.15f);
    } else if (style != 13 && !IsPaletteStyle(style)) {
        look.backColor = kButtonFace;
    }
    look.foreColor = kButtonText;
    look.showFocusRect = style == 0 || style == 1 || style == 9;
    if (style == 4) look.picturePushOnHover = true;
}

rt::PropertyBag WindowButtonLayout(std::u16string caption) {
    return rt::PropertyBag{{u"buttonstyle", int32_t{2}},
                           {u"backcolor", int32_t{15199212}},
                           {u"font", base::FontDesc{u"Tahoma", 8.25, 400, 1}},
                           {u"caption", std::move(caption)},
                           {u"pictureeffectonover", int32_t{0}},
                           {u"pictureeffectondown", int32_t{0}},
                           {u"captioneffects", int32_t{0}},
                           {u"tooltipbackcolor", int32_t{0}}};
}

}  // namespace teskbutton
