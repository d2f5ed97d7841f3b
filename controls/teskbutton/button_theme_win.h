#pragma once
// Style 13's theme: the system's push button drawn through the theme service into the button's DIB, and
// the window region the theme gives that button.

#include <windows.h>
#include <uxtheme.h>

#include "controls/teskbutton/button_look.h"
#include "runtime/handles_win.h"

namespace teskbutton {

class UxThemePainter : public ThemePainter {
  public:
    explicit UxThemePainter(HWND hwnd = nullptr) : hwnd_(hwnd) {}
    UxThemePainter(const UxThemePainter&) = delete;
    UxThemePainter& operator=(const UxThemePainter&) = delete;
    ~UxThemePainter() override { Reset(); }

    // True when the system draws this application's controls with a theme.
    static bool ThemesActive();

    // The DC whose selected DIB section is the surface DrawPushButton is given.
    void SetTarget(HDC dc) { dc_ = dc; }
    // After WM_THEMECHANGED: the theme data is opened afresh on next use.
    void Reset();

    bool DrawPushButton(base::PixelSurface& surface, const base::Rect& r, int themeState) override;
    // The theme's region for a W x H push button in a state, over (-1,-1)-(W+1,H+2); null without a theme
    // or when the theme's region is empty.
    rt::UniqueRegion Region(int W, int H, int themeState);

  private:
    HTHEME Theme();

    HWND hwnd_;
    HDC dc_ = nullptr;
    HTHEME theme_ = nullptr;
    bool opened_ = false;
};

}  // namespace teskbutton
