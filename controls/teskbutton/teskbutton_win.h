#pragma once
// teskbutton: the styled push button. A window of its own class that paints itself through the pixel
// surface (button_paint.h) and turns window messages into calls on the portable behaviour
// (button_behavior.h); screen readers see a push button through its accessible object.

#include <windows.h>

#include <functional>
#include <string>

#include "controls/teskbutton/button_behavior.h"
#include "controls/teskbutton/button_properties.h"
#include "controls/teskbutton/button_theme_win.h"
#include "runtime/form_win.h"
#include "runtime/handles_win.h"
#include "runtime/painted_control_win.h"
#include "runtime/input_event.h"
#include "runtime/property_bag.h"
#include "runtime/subclass_win.h"

namespace teskbutton {

class TeskButton : public rt::Control, public rt::PaintedWindow, private ButtonHost {
  public:
    // `stored` holds the persisted properties of the layout; a missing key takes its absent value.
    TeskButton(rt::Form& form, rt::TwipsRect rect, rt::PropertyBag stored = {});
    ~TeskButton() override;

    ButtonEvents& events() { return behavior_.events; }
    const ButtonProperties& properties() const { return behavior_.properties(); }
    const ButtonBehavior& behavior() const { return behavior_; }

    std::wstring Caption() const;
    void SetCaption(std::wstring_view caption);
    bool Enabled() const { return behavior_.properties().enabled; }
    // Also enables or disables the window: a disabled button gets no input at all.
    void SetEnabled(bool enabled);
    void SetButtonStyle(int32_t style);
    void SetColorScheme(int32_t scheme);
    void SetBackColor(OleColor color);
    void SetMode(int32_t mode);
    bool Value() const { return behavior_.properties().look.value; }
    void SetValue(bool value);
    void SetToolTip(std::wstring_view text, std::wstring_view title = {}, int32_t icon = 0, int32_t type = 0);
    // A menu opened by a press; Align as PlaceMenu; flags of TrackPopupMenu. The menu stays the caller's.
    void SetPopupMenu(HMENU menu, int32_t align, uint32_t flags, UINT defaultItem = 0);
    void UnsetPopupMenu();
    // The persisted properties, each left out when it equals its absent value.
    void WriteProperties(rt::PropertyBag& bag) const;

    // The tooltip window of the last hover (null before any), for tests.
    HWND tooltipWindow() const { return tooltip_.get(); }

    void PaintContent(base::PixelSurface& surface, const base::Rect& rect) override;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    // ButtonHost
    void Redraw() override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool HasMouseCapture() override;
    void TrackMouseLeave() override;
    void ShowHandCursor() override;
    void ShowTooltip() override;
    void ShowPopupMenu() override;
    bool PointerOverSelf() override;
    void MoveFocus(bool forward) override;
    std::vector<ButtonBehavior*> OptionGroup() override;

    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void ApplyRegion(HWND h = nullptr);
    void Unhook();
    bool OnMouse(const rt::MouseEvent& mouse);
    LRESULT OnGetDlgCode(const MSG* msg);
    LRESULT OnGetObject(WPARAM wp, LPARAM lp);

    ButtonBehavior behavior_;
    rt::WindowSubclass parentHook_;
    rt::UniqueWindow tooltip_;
    HMENU menu_ = nullptr;
    int32_t menuAlign_ = 0;
    uint32_t menuFlags_ = 0;
    UINT menuDefault_ = 0;
    int regionCorner_ = -1;
    SIZE regionSize_{};
    // Whether the system themes push buttons, asked once; the theme draws style 13 when it does.
    bool themed_ = UxThemePainter::ThemesActive();
    UxThemePainter theme_;
};

// The accessible object of a button window: a push button named by its caption (button_accessible_win.cpp).
LRESULT AnswerGetObject(HWND button, WPARAM wp, LPARAM lp);

}  // namespace teskbutton
