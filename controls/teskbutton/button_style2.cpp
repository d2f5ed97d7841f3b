// Style 2: the rounded button with a gradient face, an orange border while hot and a blue one with the
// focus. Every window of the program stores this style.

#include "controls/teskbutton/button_styles.h"

namespace teskbutton {

namespace {

// The eight lines of the hot and focus borders, in the order of their colours.
void BorderLines(ButtonCanvas& c, const uint32_t (&colors)[8]) {
    const int W = c.W(), H = c.H();
    c.DrawLine(1, 2, W - 2, 2, colors[0]);
    c.DrawLine(1, 1, W - 2, 1, colors[1]);
    c.DrawLine(1, 1, 1, H - 2, colors[2]);
    c.DrawLine(W - 2, 2, W - 2, H - 2, colors[3]);
    c.DrawLine(2, 2, 2, H - 3, colors[4]);
    c.DrawLine(W - 3, 3, W - 3, H - 3, colors[5]);
    c.DrawLine(2, H - 3, W - 2, H - 3, colors[6]);
    c.DrawLine(2, H - 2, W - 2, H - 2, colors[7]);
}

constexpr uint32_t kHotBorder[8] = {0x89D8FD, 0xCFF0FF, 0x49BDF9, 0x49BDF9, 0x7AD2FC, 0x7AD2FC, 0x30B3F8, 0x0097E5};
constexpr uint32_t kFocusBorder[3][8] = {
    {0xF6D4BC, 0xFFE7CE, 0xE6AF8E, 0xE6AF8E, 0xF4D1B8, 0xF4D1B8, 0xE4AD89, 0xEE8269},  // schemes 0 and 3
    {0x8FD1C2, 0x80CBB1, 0x68C8A0, 0x68C8A0, 0x68C8A0, 0x68C8A0, 0x68C8A0, 0x66A7A8},  // scheme 1
    {0xF6D4BC, 0xFFE7CE, 0xE6AF8E, 0xE6AF8E, kWhite, kWhite, 0xE4AD89, 0xEE8269},      // scheme 2
};

void NormalFace(ButtonCanvas& c, uint32_t base, bool scheme2) {
    const int W = c.W(), H = c.H();
    if (scheme2) {
        const int half = RoundHalfEven(H / 2.0);
        c.GradientFill(0, 0, W, half, ShiftColor(base, 0.22f), base, Gradient::kVertical);
        c.GradientFill(0, half, W, half, ShiftColor(base, -0.01f), ShiftColor(base, -0.15f), Gradient::kVertical);
    } else {
        c.GradientFill(0, 0, W, H, ShiftColor(base, 0.07f), base, Gradient::kVertical);
        c.GradientFill(0, 0, W, 4, ShiftColor(base, 0.1f), ShiftColor(base, 0.08f), Gradient::kVertical);
    }
}

}  // namespace

void PaintStyle2(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const int W = c.W(), H = c.H();
    const uint32_t base = Plain(look.backColor, state);
    const bool scheme2 = look.colorScheme == 2;
    const ButtonStyle style = ButtonStyle::kRounded;

    if (!state.enabled) {
        c.FillAll(AverageColor(state.system.values[kColorBtnFace], ShiftColor(base, 0.1f)));
        DrawContent(c, look, state, text, style);
        c.Frame(ShiftColor(base, -0.1f));
        c.CornerPixels(ShiftColor(base, -0.1f));
        return;
    }

    switch (state.state) {
        case ButtonState::kNormal:
            NormalFace(c, base, scheme2);
            DrawContent(c, look, state, text, style);
            if (scheme2) {
                c.DrawLine(W - 2, 2, W - 2, H - 2, kWhite);
                c.DrawLine(1, 1, 1, H - 2, kWhite);
            } else {
                c.DrawLine(1, H - 2, W - 2, H - 2, ShiftColor(base, -0.09f));
                c.DrawLine(1, H - 3, W - 2, H - 3, ShiftColor(base, -0.05f));
                c.DrawLine(1, H - 4, W - 2, H - 4, ShiftColor(base, -0.01f));
                c.DrawLine(W - 2, 2, W - 2, H - 2, ShiftColor(base, -0.08f));
                c.DrawLine(1, 1, 1, H - 2, AverageColor(kWhite, base));
            }
            break;
        case ButtonState::kHot:
            NormalFace(c, base, scheme2);
            DrawContent(c, look, state, text, style);
            BorderLines(c, kHotBorder);
            break;
        case ButtonState::kPressed:
            if (scheme2) {
                c.GradientFill(0, 0, W, H - 6, ShiftColor(base, -0.2f), ShiftColor(base, 0.05f), Gradient::kVertical);
                c.GradientFill(0, H - 6, W, H - 1, ShiftColor(base, 0.08f), kWhite, Gradient::kVertical);
                DrawContent(c, look, state, text, style);
                c.FrameBox(1, 1, W - 2, H - 2, kWhite);
            } else {
                c.FillAll(ShiftColor(base, -0.05f));
                DrawContent(c, look, state, text, style);
                c.DrawLine(1, 1, W - 2, 1, ShiftColor(base, -0.16f));
                c.DrawLine(1, 2, W - 2, 2, ShiftColor(base, -0.1f));
                c.DrawLine(1, H - 2, W - 2, H - 2, ShiftColor(base, 0.01f));
                c.DrawLine(1, 1, 1, H - 2, ShiftColor(base, -0.16f));
                c.DrawLine(2, 2, 2, H - 2, ShiftColor(base, -0.1f));
                c.DrawLine(W - 2, 2, W - 2, H - 2, ShiftColor(base, 0.04f));
            }
            break;
    }

    const bool focusLook = state.parentActive && (state.hasFocus || state.isDefault);
    if (focusLook && state.state == ButtonState::kNormal)
        BorderLines(c, kFocusBorder[look.colorScheme == 1 ? 1 : scheme2 ? 2 : 0]);
    if (focusLook && look.showFocusRect) c.FocusRect(2, 2, W - 2, H - 2);

    const uint32_t outline = look.colorScheme == 1 ? Bgr(55, 98, 6) : 0x743C00;
    c.Frame(outline);
    c.CornerPixels(ShiftColor(outline, 0.3f));
}

}  // namespace teskbutton
