#include "controls/teskbutton/button_paint.h"

#include "controls/teskbutton/button_styles.h"

namespace teskbutton {

namespace {

// One painter per style, by ButtonStyle value.
constexpr StylePainter kPainters[kButtonStyleCount] = {
    PaintClassicStyle,  // 0
    PaintClassicStyle,  // 1
    PaintStyle2,        // 2
    PaintStyle3,        // 3
    PaintStyle4,        // 4
    PaintStyle5,        // 5
    PaintStyle6,        // 6
    PaintStyle7,        // 7
    PaintStyle8,        // 8
    PaintStyle9,        // 9
    PaintStyle10,       // 10
    PaintClassicStyle,  // 11
    PaintClassicStyle,  // 12
    PaintStyle13,       // 13
};

}  // namespace

void PaintButton(base::PixelSurface& surface,
                 const base::Rect& rect,
                 const ButtonLook& look,
                 const ButtonVisualState& state,
                 base::TextPainter& text) {
    if (rect.empty()) return;
    // Lines and gradients that the styles run past the edges, and pictures larger than the button, stay
    // inside the button's rectangle.
    const base::Rect clip = surface.clip();
    surface.SetClip(clip.Intersect(rect));
    ButtonCanvas canvas(surface, rect);
    canvas.FillAll(Plain(look.backColor, state));

    ButtonVisualState resolved = state;
    const int style = static_cast<int>(look.style);
    // A checked toggle or option button stays drawn pressed.
    if (look.mode != 0 && look.value && style != 0 && style != 6) resolved.state = ButtonState::kPressed;

    StylePainter painter = style >= 0 && style < kButtonStyleCount ? kPainters[style] : PaintStyle2;
    if (look.style == ButtonStyle::kThemed && !(state.themeActive && state.theme)) painter = PaintStyle2;
    painter(StylePaint{canvas, look, resolved, text});
    surface.SetClip(clip);
}

}  // namespace teskbutton
