// Styles 4, 6 and 7: flat faces. 4 is a tool button framed only while hot or pressed, in the colours of
// its scheme; 6 and 7 are light fixed-palette buttons (7 framed with a warm gradient while hot).

#include "controls/teskbutton/button_styles.h"

namespace teskbutton {

void PaintStyle4(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const uint32_t base = Plain(look.backColor, state);
    // Fill and frame of the scheme; 3 and above (a custom BackColor) shade from BackColor.
    uint32_t fill = base, frame = ShiftColor(base, -0.12f);
    switch (look.colorScheme) {
        case 0: fill = 0xEED2C1, frame = 0xC56A31; break;
        case 1: fill = 0xBAD6D4, frame = 0x70A093; break;
        case 2: fill = 0xE3DFE0, frame = 0xBFB4B2; break;
        default:
            if (look.colorScheme < 0) fill = 0xEED2C1, frame = 0xC56A31;
            break;
    }
    const ButtonStyle style = ButtonStyle::kToolFlat;

    if (IsChecked(look)) {
        c.FillAll(ShiftColor(fill, -0.05f));
        c.Frame(frame);
        if (state.mouseOver) {
            c.FillAll(ShiftColor(fill, -0.01f));
            c.Frame(frame);
        }
        DrawContent(c, look, state, text, style);
        return;
    }
    switch (state.state) {
        case ButtonState::kNormal:
            c.FillAll(base);
            DrawContent(c, look, state, text, style);
            break;
        case ButtonState::kHot:
            c.FillAll(ShiftColor(fill, 0.03f));
            DrawContent(c, look, state, text, style);
            c.Frame(frame);
            break;
        case ButtonState::kPressed:
            c.FillAll(ShiftColor(fill, -0.08f));
            DrawContent(c, look, state, text, style);
            c.Frame(frame);
            break;
    }
}

void PaintStyle6(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const int W = c.W(), H = c.H();
    const uint32_t base = Plain(look.backColor, state);
    const ButtonStyle style = ButtonStyle::kLight;
    // A checked button held down draws pressed; the caption is white while pressed.
    ButtonVisualState drawn = state;
    if (IsChecked(look) && state.mouseDown) drawn.state = ButtonState::kPressed;
    const bool pressed = drawn.state == ButtonState::kPressed;
    const OleColor fore = pressed ? kWhite : SystemColor(kColorBtnText);

    if (IsChecked(look) && !pressed) {
        c.FillAll(0xFEFEFE);
        DrawContent(c, look, drawn, text, style, &fore);
        c.Frame(0xAF987A);
        c.CornerPixels(ShiftColor(0xC1B3A0, -0.2f));
        if (drawn.state == ButtonState::kHot) {
            c.DrawLine(W - 2, 2, W - 2, H - 2, 0xEDF0F2);
            c.DrawLine(2, H - 2, W - 2, H - 2, 0xD8DEE4);
            c.DrawLine(1, H - 3, W - 1, H - 3, 0xE8ECEF);
            c.DrawLine(1, H - 4, W - 1, H - 4, 0xF8F9FA);
        }
        return;
    }
    switch (drawn.state) {
        case ButtonState::kNormal:
            c.FillAll(base);
            DrawContent(c, look, drawn, text, style, &fore);
            break;
        case ButtonState::kHot: {
            const int half = Round(H / 2.0);
            c.GradientFill(0, 0, W, half, 0xFDFEFE, 0xEEF4F4, Gradient::kVertical);
            c.GradientFill(0, half, W, half, 0xEEF4F4, 0xEAF1F1, Gradient::kVertical);
            DrawContent(c, look, drawn, text, style, &fore);
            c.DrawLine(W - 2, 2, W - 2, H - 2, 0xE0E7EA);
            c.DrawLine(W - 3, 2, W - 3, H - 2, 0xEAF0F0);
            c.DrawLine(0, H - 4, W, H - 4, 0xE5EDEE);
            c.DrawLine(0, H - 3, W, H - 3, 0xD6E1E4);
            c.DrawLine(0, H - 2, W, H - 2, 0xC6D2D7);
            c.Frame(0xC3CECE);
            c.CornerPixels(ShiftColor(0xC9D4D4, -0.05f));
            break;
        }
        case ButtonState::kPressed:
            c.FillAll(0xDDE4E5);
            DrawContent(c, look, drawn, text, style, &fore);
            c.DrawLine(1, 1, W - 2, 1, ShiftColor(0xD1DADC, -0.02f));
            c.DrawLine(1, 2, W - 2, 2, ShiftColor(0xDAE1E3, -0.02f));
            c.DrawLine(1, H - 3, W - 2, H - 3, ShiftColor(0xDEE5E6, 0.02f));
            c.DrawLine(1, H - 2, W - 2, H - 2, ShiftColor(0xE5EAEB, 0.02f));
            c.Frame(0x929D9D);
            c.CornerPixels(ShiftColor(0xABB4B5, -0.2f));
            break;
    }
}

void PaintStyle7(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const int W = c.W(), H = c.H();
    const uint32_t base = Plain(look.backColor, state);
    const ButtonStyle style = ButtonStyle::kPale;
    auto frames = [&, &canvas = c] {
        canvas.Frame(0xCA9E61);
        canvas.FrameBox(1, 1, W - 2, H - 2, kWhite);
        canvas.CornerPixels(ShiftColor(0xCA9E61, 0.3f));
    };

    if (!state.enabled) {
        c.FillAll(base);
        DrawContent(c, look, state, text, style);
        c.CornerPixels(base);
        return;
    }
    switch (state.state) {
        case ButtonState::kNormal:
            c.FillAll(base);
            DrawContent(c, look, state, text, style);
            break;
        case ButtonState::kHot:
            c.GradientFill(1, 1, W - 2, H - 2, 0xFDF9F1, 0xF8ECD0, Gradient::kVertical);
            c.GradientFill(1, Round(H / 1.7), W - 2, H - 2, 0xF8ECD0, 0xF8ECD0, Gradient::kVertical);
            DrawContent(c, look, state, text, style);
            frames();
            break;
        case ButtonState::kPressed:
            c.GradientFill(1, 1, W - 2, H - 2, 0xF1DEB0, 0xF9F1DB, Gradient::kVertical);
            DrawContent(c, look, state, text, style);
            frames();
            break;
    }
}

}  // namespace teskbutton
