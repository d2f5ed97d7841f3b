// Style 13: the system's themed push button under the content. The theme itself is the Win32 shell's
// (ThemePainter); without one PaintButton draws style 2 instead.

#include "controls/teskbutton/button_styles.h"

namespace teskbutton {

int ThemeButtonState(const ButtonVisualState& state) {
    if (!state.enabled) return 4;
    if (state.state == ButtonState::kPressed) return 3;
    if (state.state == ButtonState::kHot) return 2;
    return (state.hasFocus || state.isDefault) && state.parentActive ? 5 : 1;
}

void PaintStyle13(const StylePaint& p) {
    const auto& [c, look, state, text] = p;
    c.FillAll(state.system.values[kColorBtnFace]);
    if (state.theme) {
        base::PixelSurface& surface = c.surface();
        const base::Rect rect = c.ToSurface(base::Rect{0, 0, c.W(), c.H()});
        const base::Rect clip = surface.clip();
        surface.SetClip(clip.Intersect(rect));
        state.theme->DrawPushButton(surface, rect, ThemeButtonState(state));
        surface.SetClip(clip);
    }
    DrawContent(c, look, state, text, ButtonStyle::kThemed);
}

}  // namespace teskbutton
