#include "controls/teskbutton/button_theme_win.h"

#include <vssym32.h>

#include "runtime/dib_surface_win.h"

namespace teskbutton {

bool UxThemePainter::ThemesActive() {
    return IsThemeActive() && IsAppThemed();
}

void UxThemePainter::Reset() {
    if (theme_) CloseThemeData(theme_);
    theme_ = nullptr;
    opened_ = false;
}

HTHEME UxThemePainter::Theme() {
    if (!opened_) {
        opened_ = true;
        theme_ = OpenThemeData(hwnd_, L"Button");
    }
    return theme_;
}

bool UxThemePainter::DrawPushButton(base::PixelSurface& surface, const base::Rect& r, int themeState) {
    const HTHEME theme = Theme();
    const base::Rect clip = surface.clip().Intersect(r);
    if (!theme || !dc_ || clip.empty()) return false;
    const RECT rc = rt::ToRECT(r), clipRc = rt::ToRECT(clip);
    GdiFlush();
    if (FAILED(DrawThemeBackground(theme, dc_, BP_PUSHBUTTON, themeState, &rc, &clipRc))) return false;
    GdiFlush();
    // GDI leaves the alpha bytes as it likes; the face is opaque.
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x)
            surface.row(y)[x] |= 0xFF000000u;
    return true;
}

rt::UniqueRegion UxThemePainter::Region(int W, int H, int themeState) {
    const HTHEME theme = Theme();
    if (!theme) return {};
    const RECT rc{-1, -1, W + 1, H + 2};
    HRGN region = nullptr;
    if (FAILED(GetThemeBackgroundRegion(theme, nullptr, BP_PUSHBUTTON, themeState, &rc, &region))) return {};
    rt::UniqueRegion owned(region);
    // An empty region would hide the button; some themes give one for an opaque part.
    RECT box{};
    if (!owned || GetRgnBox(owned.get(), &box) == NULLREGION || IsRectEmpty(&box)) return {};
    return owned;
}

}  // namespace teskbutton
