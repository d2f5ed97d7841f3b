#pragma once
// The styled button's look: what a painter reads (the stored visual properties and the state of the
// moment) and the one entry that paints a button of any style onto a pixel surface. Each style has its
// own painter function; the shared pieces (colour arithmetic, the drawing steps every style is built
// from, and the caption, picture and drop-down content) are in button_canvas.h.

#include <cstdint>
#include <memory>
#include <string>

#include "base/pixel_surface.h"
#include "base/text_painter.h"

namespace teskbutton {

// Colours as stored: 0x00BBGGRR, or a system colour index with the top bit set (0x8000000F button face).
using OleColor = uint32_t;
constexpr OleColor kSystemColorFlag = 0x80000000u;
constexpr OleColor SystemColor(int index) {
    return kSystemColorFlag | static_cast<uint32_t>(index);
}
// Indexes of the system colours the button uses (those of GetSysColor).
enum SystemColorIndex : int {
    kColorAppWorkspace = 12,
    kColorBtnFace = 15,
    kColorBtnShadow = 16,
    kColorGrayText = 17,
    kColorBtnText = 18,
    kColorBtnHighlight = 20,
    kColor3dDkShadow = 21,
    kColor3dLight = 22,
    kColorInfoBk = 24,
    kSystemColorCount = 31,
};

// The system colours of the moment as 0x00BBGGRR, filled by the Win32 shell (defaults: the classic scheme).
struct SystemColors {
    uint32_t values[kSystemColorCount] = {};
    SystemColors();
};

// A stored colour made plain: system colours looked up, an unknown system index is -1 (0xFFFFFFFF), whose
// channels then paint as white.
uint32_t TranslateColor(OleColor color, const SystemColors& system);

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

// Paints the whole button into rect (its client area). A toggle or option button whose Value is true draws
// pressed, except in styles 0 and 6; style 13 without a theme draws as style 2.
void PaintButton(base::PixelSurface& surface,
                 const base::Rect& rect,
                 const ButtonLook& look,
                 const ButtonVisualState& state,
                 base::TextPainter& text);

// The painter of one style; `look` and `state` are as PaintButton resolved them.
using StylePainter = void (*)(base::PixelSurface& surface,
                              const base::Rect& rect,
                              const ButtonLook& look,
                              const ButtonVisualState& state,
                              base::TextPainter& text);

// One painter per style (button_style*.cpp).
void PaintStyle2(base::PixelSurface&,
                 const base::Rect&,
                 const ButtonLook&,
                 const ButtonVisualState&,
                 base::TextPainter&);

}  // namespace teskbutton
