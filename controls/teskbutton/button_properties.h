#pragma once
// The styled button's properties: the values of a new instance, the values a stored instance takes for a
// missing key, loading and saving under case-insensitive keys, and the colour rules that follow a change
// of style or scheme.

#include <cstdint>
#include <string>

#include "controls/teskbutton/button_look.h"
#include "runtime/property_bag.h"

namespace teskbutton {

// Pictures and the mouse icon are stored as resource numbers of the program (0: none); the window shell
// turns them into the look's pixels.
struct ButtonProperties {
    ButtonLook look;  // style, colours, font, caption, alignment, effects, mode and value, pictures
    bool enabled = true;
    int16_t mousePointer = 0;
    bool handPointer = false;
    int32_t mouseIcon = 0;
    int32_t pictureNormal = 0, pictureHot = 0, pictureDown = 0;
    std::u16string toolTip;
    std::u16string tooltipTitle;
    int32_t toolTipIcon = 0;  // 0 none, 1 information, 2 warning, 3 error
    int32_t toolTipType = 0;  // 0 standard, 1 balloon
    OleColor tooltipBackColor = 0;

    // A freshly placed instance: style 13, the given caption, Tahoma, colours from the style.
    static ButtonProperties New(std::u16string caption);
    // A stored instance; missing keys take their own absent values, the font the host's.
    static ButtonProperties Load(const rt::PropertyBag& bag, const base::FontDesc& ambientFont);
    // Everything that differs from what Load would assume.
    void Save(rt::PropertyBag& bag, const base::FontDesc& ambientFont) const;

    // Setters with the side effects on other properties (the caller redraws).
    // Without themes style 13 becomes style 2 with its colours, as a stored style 13 does.
    void SetButtonStyle(int32_t style, bool themesActive = true);
    void SetColorScheme(int32_t scheme);
    void SetBackColor(OleColor color);
    void SetMode(int32_t mode);
    // Stored only in modes 1 and 2.
    void SetValue(bool value);
    void SetPictureNormal(int32_t picture);
    void SetPictureHot(int32_t picture);
    void SetPictureDown(int32_t picture);
    void SetMouseIcon(int32_t icon);

    // The scheme a style starts with (styles 5, 11, 12 and 13 keep theirs).
    void DefaultColorScheme();
    // BackColor by style and scheme, ForeColor, ShowFocusRect and, for style 4, PicturePushOnHover.
    void ApplyStyleColors();
};

// The font a button paints with for a stored font: bold or normal in the default character set, Tahoma
// 8.25 pt where the stored font names no face or size.
base::FontDesc PaintedFont(const base::FontDesc& font);
base::FontDesc TahomaFont();

// The look the program's windows store for their push buttons (style 2, back colour 15199212, Tahoma
// 8.25 pt, the effects at 0); every other property takes its absent value.
rt::PropertyBag WindowButtonLayout(std::u16string caption);

}  // namespace teskbutton
