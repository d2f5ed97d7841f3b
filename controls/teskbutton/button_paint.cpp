#include "controls/teskbutton/button_paint.h"

#include "controls/teskbutton/button_canvas.h"

namespace teskbutton {

namespace {

// One painter per style, by ButtonStyle value. Styles without a painter of their own draw as style 2.
constexpr StylePainter kPainters[kButtonStyleCount] = {
    PaintStyle2,  // 0
    PaintStyle2,  // 1
    PaintStyle2,  // 2
    PaintStyle2,  // 3
    PaintStyle2,  // 4
    PaintStyle2,  // 5
    PaintStyle2,  // 6
    PaintStyle2,  // 7
    PaintStyle2,  // 8
    PaintStyle2,  // 9
    PaintStyle2,  // 10
    PaintStyle2,  // 11
    PaintStyle2,  // 12
    PaintStyle2,  // 13
};

}  // namespace

void PaintButton(base::PixelSurface& surface,
                 const base::Rect& rect,
                 const ButtonLook& look,
                 const ButtonVisualState& state,
                 base::TextPainter& text) {
    if (rect.empty()) return;
    ButtonCanvas canvas(surface, rect);
    canvas.FillAll(Plain(look.backColor, state));

    ButtonVisualState resolved = state;
    const int style = static_cast<int>(look.style);
    // A checked toggle or option button stays drawn pressed.
    if (look.mode != 0 && look.value && style != 0 && style != 6) resolved.state = ButtonState::kPressed;

    StylePainter painter = style >= 0 && style < kButtonStyleCount ? kPainters[style] : PaintStyle2;
    if (look.style == ButtonStyle::kThemed && !state.themeActive) painter = PaintStyle2;
    painter(surface, rect, look, resolved, text);
}

}  // namespace teskbutton
