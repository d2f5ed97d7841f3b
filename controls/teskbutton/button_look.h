#pragma once
// What the styled button's painters read: the stored visual properties (ButtonLook) and the state of the
// moment (ButtonVisualState), with the picture and theme types they name.

#include <cstdint>
#include <memory>
#include <string>

#include "base/font_desc.h"
#include "base/pixel_surface.h"
#include "controls/teskbutton/button_color.h"

namespace teskbutton {

enum class ButtonStyle : int32_t {
    kClassic = 0,
    kFlat = 1,
    kRounded = 2,  // the style every window of the program stores
    kRoundedGradient = 3,
    kToolFlat = 4,
    kToolOrange = 5,
    kLight = 6,
    kPale = 7,
    kGradient = 8,
    kRoundedGradient2 = 9,
    kGradient2 = 10,
    kClassicHover = 11,
    kFlatHover = 12,
    kThemed = 13,
};
constexpr int kButtonStyleCount = 14;

// How a picture's pixels compose: a bitmap's colour equal to the mask colour is transparent, a 32-bit
// bitmap brings its own alpha, an icon is rendered opaque over silver (its mask colour).
enum class PictureKind { kBitmap, kAlphaBitmap, kIcon };

// A picture the button shows: premultiplied pixels at their own size (none when null).
struct ButtonPicture {
    std::shared_ptr<const base::PixelSurface> pixels;
    PictureKind kind = PictureKind::kBitmap;
    explicit operator bool() const { return pixels && pixels->width() > 0 && pixels->height() > 0; }
};

// The stored properties a painter reads.
struct ButtonLook {
    ButtonStyle style = ButtonStyle::kThemed;
    OleColor backColor = SystemColor(kColorBtnFace);
    OleColor foreColor = SystemColor(kColorBtnText);
    OleColor foreColorHover = 0;
    base::FontDesc font;
    std::u16string caption;
    int32_t captionAlign = 1;    // 0 left, 1 centre, 2 right
    int32_t captionEffects = 0;  // 0 to 5
    int32_t colorScheme = 0;     // 0 to 2, 3 a custom BackColor
    bool showFocusRect = false;
    bool rightToLeft = false;
    int32_t mode = 0;  // 0 push, 1 toggle, 2 option
    bool value = false;
    int32_t dropDownSymbol = 0;  // 0 none, else the glyph code drawn with the symbol font
    bool dropDownSeparator = false;

    ButtonPicture pictureNormal, pictureHot, pictureDown;
    int32_t pictureAlign = 1;  // 0 to 8
    bool pictureShadow = false;
    bool picturePushOnHover = false;
    uint8_t pictureOpacity = 255;
    uint8_t pictureOpacityOnOver = 255;
    int32_t pictureEffectOnOver = 0;
    int32_t pictureEffectOnDown = 0;
    int32_t disabledPictureMode = 0;
    OleColor maskColor = 14737632;
    bool useMaskColor = true;
};

enum class ButtonState : int { kNormal = 0, kHot = 1, kPressed = 2 };

// The system's themed push button (style 13), drawn by the Win32 shell through the theme service.
class ThemePainter {
  public:
    virtual ~ThemePainter() = default;
    // Draws the push button's themed background in a theme state (1 normal, 2 hot, 3 pressed, 4 disabled,
    // 5 default) over r of surface, inside its clip; false when there is no theme to draw with.
    virtual bool DrawPushButton(base::PixelSurface& surface, const base::Rect& r, int themeState) = 0;
};

// The state of the moment, as the input handling leaves it, and what the system says around it.
struct ButtonVisualState {
    ButtonState state = ButtonState::kNormal;
    bool enabled = true;
    bool hasFocus = false;
    bool isDefault = false;
    bool parentActive = true;
    bool mouseOver = false;
    bool mouseDown = false;
    bool runMode = true;            // false in a designer
    bool themeActive = false;       // the system draws themed push buttons (style 13)
    ThemePainter* theme = nullptr;  // how, when themeActive
    SystemColors system;
};

}  // namespace teskbutton
