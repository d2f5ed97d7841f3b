// Styles 0, 1, 11 and 12: a plain face with the system's 3-D edges; 0 is the classic push button (with the
// default-button frame), 1 a flat one with a thin edge, 11 and 12 the same two showing edges only while
// hot or pressed.

#include "controls/teskbutton/button_styles.h"

namespace teskbutton {

void DrawEdge(ButtonCanvas& c, const base::Rect& r, Edge edge, const SystemColors& system) {
    auto ring = [&](const base::Rect& at, int light, int dark) {
        if (at.empty()) return;
        const uint32_t lt = system.values[light], rb = system.values[dark];
        c.DrawLine(at.left, at.top, at.right, at.top, lt);
        c.DrawLine(at.left, at.top, at.left, at.bottom, lt);
        c.DrawLine(at.left, at.bottom - 1, at.right, at.bottom - 1, rb);
        c.DrawLine(at.right - 1, at.top, at.right - 1, at.bottom, rb);
    };
    switch (edge) {
        case Edge::kRaised:
            ring(r, kColor3dLight, kColor3dDkShadow);
            ring(r.Inset(1, 1), kColorBtnHighlight, kColorBtnShadow);
            return;
        case Edge::kRaisedInner: ring(r, kColorBtnHighlight, kColorBtnShadow); return;
        case Edge::kSunken:
            ring(r, kColorBtnShadow, kColorBtnHighlight);
            ring(r.Inset(1, 1), kColor3dDkShadow, kColor3dLight);
            return;
    }
}

void PaintClassicStyle(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    const int W = c.W(), H = c.H();
    const base::Rect full{0, 0, W, H};
    const uint32_t base = Plain(look.backColor, state);
    const SystemColors& sys = state.system;
    const ButtonStyle style = look.style;
    const bool classic = style == ButtonStyle::kClassic || style == ButtonStyle::kClassicHover;

    if (!state.enabled) {
        if (style == ButtonStyle::kClassic) DrawEdge(c, full, Edge::kRaised, sys);
        if (style == ButtonStyle::kFlat) DrawEdge(c, full, Edge::kRaisedInner, sys);
        DrawContent(c, look, state, text, style);
        return;
    }
    if (IsChecked(look)) {
        c.FillAll(ShiftColor(base, 0.02f));
        DrawContent(c, look, state, text, style);
        if (style != ButtonStyle::kFlatHover) DrawEdge(c, full, Edge::kSunken, sys);
        if (style == ButtonStyle::kClassic && look.showFocusRect && state.hasFocus)
            c.FrameBox(4, 4, W - 7, H - 7, sys.values[kColorAppWorkspace]);
        return;
    }

    c.FillAll(base);
    DrawContent(c, look, state, text, style);
    switch (state.state) {
        case ButtonState::kNormal:
            if (style == ButtonStyle::kClassic) DrawEdge(c, full, Edge::kRaised, sys);
            if (style == ButtonStyle::kFlat) DrawEdge(c, full, Edge::kRaisedInner, sys);
            break;
        case ButtonState::kHot: DrawEdge(c, full, classic ? Edge::kRaised : Edge::kRaisedInner, sys); break;
        case ButtonState::kPressed:
            if (style == ButtonStyle::kClassic) {
                c.FrameBox(1, 1, W - 2, H - 2, 0x99A8AC);
                c.Frame(kBlack);
            } else if (style == ButtonStyle::kClassicHover) {
                DrawEdge(c, full, Edge::kSunken, sys);
            } else {
                // Grey top and left over white bottom and right.
                c.Frame(kWhite);
                c.FrameBox(0, 0, W + 1, H + 1, sys.values[kColorGrayText]);
            }
            break;
    }

    if (!state.hasFocus && !state.isDefault) return;
    if (state.runMode && look.showFocusRect && state.parentActive) {
        const int inset = classic ? 4 : 3;
        c.FocusRect(inset, inset, W - inset, H - inset);
    }
    if (style == ButtonStyle::kClassic && state.state != ButtonState::kPressed) {
        // The default-button look: a dark ring outside the raised edge.
        DrawEdge(c, base::Rect{0, 0, W - 1, H - 1}, Edge::kRaised, sys);
        c.FrameBox(0, 0, W - 1, H - 1, sys.values[kColorAppWorkspace]);
        c.Frame(kBlack);
    }
}

}  // namespace teskbutton
