// Styles 3, 5, 8, 9 and 10: faces of vertical gradients. 3 and 9 are rounded buttons shaded from
// BackColor (3 with a warm hover and press), 5 an orange-gradient tool button, 8 and 10 fixed-palette or
// BackColor gradient bands.

#include "controls/teskbutton/button_styles.h"

namespace teskbutton {
namespace {

constexpr Gradient kV = Gradient::kVertical;
constexpr Gradient kH = Gradient::kHorizontal;

// Style 3's five-pixel side bands: upper and lower halves, the right side with each pair swapped.
void SideBands(ButtonCanvas& c, uint32_t upper1, uint32_t upper2, uint32_t lower1, uint32_t lower2) {
    const int W = c.W(), H = c.H();
    const int half = Round(H / 2.0), upper = Round(H / 2.0 - 2), lower = Round(H - H / 2.0 - 1);
    c.GradientFill(1, 3, 5, upper, upper1, upper2, kH);
    c.GradientFill(1, half, 5, lower, lower1, lower2, kH);
    c.GradientFill(W - 6, 3, 5, upper, upper2, upper1, kH);
    c.GradientFill(W - 6, half, 5, lower, lower2, lower1, kH);
}

}  // namespace

void PaintStyle3(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const int W = c.W(), H = c.H(), half = Round(H / 2.0);
    const uint32_t base = Plain(look.backColor, state);
    const ButtonStyle style = ButtonStyle::kRoundedGradient;

    if (!state.enabled) {
        c.FillAll(ShiftColor(base, 0.03f));
        DrawContent(c, look, state, text, style);
        c.Frame(ShiftColor(base, -0.25f));
        c.FrameBox(1, 1, W - 2, H - 2, ShiftColor(base, 0.25f));
        c.CornerPixels(ShiftColor(base, -0.03f));
        return;
    }
    switch (state.state) {
        case ButtonState::kNormal:
            c.GradientFill(1, 1, W - 1, H, ShiftColor(base, 0.05f), base, kV);
            c.GradientFill(1, half, W - 2, H - 2, ShiftColor(base, -0.02f), ShiftColor(base, -0.15f), kV);
            DrawContent(c, look, state, text, style);
            c.Frame(0x707070);
            c.FrameBox(1, 1, W - 2, H - 2, kWhite);
            break;
        case ButtonState::kHot:
            c.GradientFill(1, 1, W - 2, half, 0xFFF7E4, 0xFFF3DA, kV);
            c.GradientFill(1, half, W - 2, H - 2, 0xFFE9C1, 0xFDE1AE, kV);
            SideBands(c, 0xFFEECD, 0xFFF7E4, 0xFAD68F, ShiftColor(0xFDE1AC, 0.01f));
            DrawContent(c, look, state, text, style);
            c.Frame(0xA77532);
            c.FrameBox(1, 1, W - 2, H - 2, kWhite);
            break;
        case ButtonState::kPressed:
            c.GradientFill(1, 1, W - 1, H, 0xF6E4C2, 0xF6E4C2, kV);
            c.GradientFill(1, half, W - 2, H - 2, 0xF0D29A, 0xF0D29A, kV);
            c.Frame(0x5C411D);
            c.DrawLine(1, 1, W - 1, 1, 0xB39C71);
            c.DrawLine(1, 2, W - 1, 2, 0xD6C6A9);
            c.DrawLine(1, 3, W - 1, 3, 0xECD9B9);
            c.DrawLine(1, 1, 1, Round(H / 2.0 - 1), 0xCFB073);
            c.DrawLine(1, half, 1, Round(H - H / 2.0 - 1), 0xC5912B);
            SideBands(c, ShiftColor(0xE6C891, 0.02f), ShiftColor(0xF6E4C2, -0.01f), ShiftColor(0xDCAB4E, 0.02f),
                      ShiftColor(0xF0D29A, -0.01f));
            DrawContent(c, look, state, text, style);
            break;
    }
    if (state.parentActive) {
        if ((state.hasFocus || state.isDefault) && state.state == ButtonState::kNormal) {
            c.Frame(0xA77532);
            c.FrameBox(1, 1, W - 2, H - 2, 0xFBD848);
        }
        if (look.showFocusRect && state.hasFocus) c.FocusRect(2, 2, W - 2, H - 2);
    }
    c.CornerPixels(0xBE965F);
}

void PaintStyle5(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const int W = c.W(), H = c.H();
    const uint32_t base = Plain(look.backColor, state);
    const ButtonStyle style = ButtonStyle::kToolOrange;

    if (IsChecked(look)) {
        if (state.mouseOver)
            c.GradientFill(0, 0, W, H, 0x4E91FE, 0x8ED3FF, kV);
        else
            c.GradientFill(0, 0, W, H, 0x8CD5FF, 0x55ADFF, kV);
        DrawContent(c, look, state, text, style);
        c.Frame(0x800000);
        return;
    }
    switch (state.state) {
        case ButtonState::kPressed: c.GradientFill(0, 0, W, H, 0x4E91FE, 0x8ED3FF, kV); break;
        case ButtonState::kHot: c.GradientFill(0, 0, W, H, 0xCCF4FF, 0x91D0FF, kV); break;
        case ButtonState::kNormal: {
            const int half = Round(H / 2.0);
            c.GradientFill(0, 0, W, half, AverageColor(kWhite, ShiftColor(base, 0.08f)), base, kV);
            c.GradientFill(0, half, W, Round(H / 2.0 + 1), base, ShiftColor(base, -0.15f), kV);
            break;
        }
    }
    DrawContent(c, look, state, text, style);
    if (state.state != ButtonState::kNormal) c.Frame(0x800000);
}

void PaintStyle8(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const int W = c.W(), H = c.H();
    const uint32_t base = Plain(look.backColor, state);
    const double k = H / 2.7;
    const int split = Round(k), rest = Round(H - k);
    auto bands = [&, &canvas = c](uint32_t t1, uint32_t t2, uint32_t b1, uint32_t b2) {
        canvas.GradientFill(0, 0, W, split, t1, t2, kV);
        canvas.GradientFill(0, split, W, rest, b1, b2, kV);
    };
    auto pressedBands = [&] { bands(0x58C1FF, 0x51AFFF, 0x468FFF, 0x5FD3FF); };

    if (IsChecked(look)) {
        bands(0xA9D9FF, 0x6FC0FF, 0x3FABFF, 0x75E1FF);
        if (state.mouseOver) pressedBands();
    } else {
        switch (state.state) {
            case ButtonState::kPressed: pressedBands(); break;
            case ButtonState::kHot: bands(0xE1FFFF, 0xACEAFF, 0x67D7FF, 0x99E4FF); break;
            case ButtonState::kNormal:
                c.FillAll(base);
                bands(AverageColor(kWhite, ShiftColor(base, 0.09f)), AverageColor(base, ShiftColor(base, 0.07f)), base,
                      ShiftColor(base, 0.03f));
                break;
        }
    }
    DrawContent(c, look, state, text, ButtonStyle::kGradient);
    c.Frame(ShiftColor(base, -0.34f));
}

void PaintStyle9(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const int W = c.W(), H = c.H(), half = Round(H / 2.0);
    const uint32_t base = Plain(look.backColor, state);
    const bool pressed = state.state == ButtonState::kPressed;

    const uint32_t middle = pressed ? ShiftColor(base, -0.1f) : base;
    c.GradientFill(0, 0, W, half, kWhite, middle, kV);
    c.GradientFill(0, half, W, H, middle, pressed ? ShiftColor(base, -0.05f) : base, kV);
    DrawContent(c, look, state, text, ButtonStyle::kRoundedGradient2);
    c.FrameBox(1, 1, W - 2, H, kWhite);
    c.Frame(ShiftColor(base, pressed ? -0.23f : -0.2f));
    c.DrawLine(2, H - 1, W - 2, H - 1, ShiftColor(base, pressed ? -0.4f : -0.25f));
    c.CornerPixels(ShiftColor(base, 0.05f));
    if (state.parentActive && look.showFocusRect && (state.hasFocus || state.isDefault))
        c.FocusRect(3, 3, W - 3, H - 3);
}

void PaintStyle10(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const int W = c.W(), H = c.H();
    const uint32_t base = Plain(look.backColor, state);
    const uint32_t a = AverageColor(base, kWhite);
    struct Shades {
        float s, t, l1, l2, r, q;
        bool sFromBase;
    };
    // Per state: fill s, top band t, lower ramp l1 to l2 (l2 as white averaged with base shifted), frame r,
    // corners q.
    const Shades disabled{0, 0.05f, -0.02f, 0.08f, -0.2f, -0.23f, true};
    const Shades byState[3] = {
        {-0.03f, 0.1f, -0.05f, 0.1f, -0.33f, -0.36f, false},   // normal
        {-0.03f, 0.15f, -0.05f, 0.2f, -0.28f, -0.36f, false},  // hot
        {-0.03f, 0.1f, -0.08f, 0.05f, -0.36f, -0.36f, false},  // pressed
    };
    const Shades& sh = !state.enabled ? disabled : byState[static_cast<int>(state.state)];
    c.FillAll(sh.sFromBase ? base : ShiftColor(base, sh.s));
    c.GradientFill(0, 0, W, 5, ShiftColor(a, sh.t), base, Gradient::kVertical);
    c.GradientFill(0, 6, W, H - 1, ShiftColor(base, sh.l1), AverageColor(kWhite, ShiftColor(base, sh.l2)),
                   Gradient::kVertical);
    DrawContent(c, look, state, text, ButtonStyle::kGradient2);
    c.Frame(ShiftColor(base, sh.r));
    c.CornerPixels(ShiftColor(base, sh.q));
}

}  // namespace teskbutton
