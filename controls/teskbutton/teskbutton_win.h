#pragma once
// teskbutton: the styled push button. A window of its own class that paints itself through the pixel
// surface (button_paint.h) and turns window messages into calls on the portable behaviour
// (button_behavior.h); screen readers see a push button through its accessible object.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "controls/teskbutton/button_behavior.h"
#include "controls/teskbutton/button_properties.h"
#include "controls/teskbutton/button_theme_win.h"
#include "runtime/control_win.h"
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
    // The caption is one of the interface's texts, shown in its language as long as nothing else is set.
    void SetCaption(texts::Name name);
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
    void SetTooltipBackColor(OleColor color) { behavior_.properties().tooltipBackColor = color; }

    // The other stored properties; each redraws (ShowFocusRect is only stored). Values outside a
    // property's range are ignored.
    void SetFont(const base::FontDesc& font);
    void SetForeColor(OleColor color) { SetLook(&ButtonLook::foreColor, color); }
    void SetForeColorHover(OleColor color) { SetLook(&ButtonLook::foreColorHover, color); }
    void SetCaptionAlign(int32_t align);
    void SetCaptionEffects(int32_t effects);
    void SetRightToLeft(bool rightToLeft) { SetLook(&ButtonLook::rightToLeft, rightToLeft); }
    void SetDropDownSymbol(int32_t symbol) { SetLook(&ButtonLook::dropDownSymbol, symbol); }
    void SetDropDownSeparator(bool separator) { SetLook(&ButtonLook::dropDownSeparator, separator); }
    void SetShowFocusRect(bool show) { behavior_.properties().look.showFocusRect = show; }
    // Pictures are resources of the program (0: none). Without a normal picture, a hot or down one
    // becomes the normal picture; clearing the normal picture clears all three.
    void SetPictureNormal(int32_t resource);
    void SetPictureHot(int32_t resource);
    void SetPictureDown(int32_t resource);
    void SetPictureAlign(int32_t align);
    void SetUseMaskColor(bool use);
    void SetMaskColor(OleColor color) { SetLook(&ButtonLook::maskColor, color); }
    void SetPictureEffectOnOver(int32_t effect) { SetLook(&ButtonLook::pictureEffectOnOver, effect); }
    void SetPictureEffectOnDown(int32_t effect) { SetLook(&ButtonLook::pictureEffectOnDown, effect); }
    void SetPicturePushOnHover(bool push) { SetLook(&ButtonLook::picturePushOnHover, push); }
    void SetPictureShadow(bool shadow) { SetLook(&ButtonLook::pictureShadow, shadow); }
    void SetPictureOpacity(uint8_t opacity) { SetLook(&ButtonLook::pictureOpacity, opacity); }
    void SetPictureOpacityOnOver(uint8_t opacity) { SetLook(&ButtonLook::pictureOpacityOnOver, opacity); }
    void SetDisabledPictureMode(int32_t mode) { SetLook(&ButtonLook::disabledPictureMode, mode); }
    // The system hand over the button instead of its pointer.
    void SetHandPointer(bool hand);
    void SetMousePointer(int16_t pointer) { behavior_.properties().mousePointer = pointer; }
    void SetMouseIcon(int32_t resource) { behavior_.properties().SetMouseIcon(resource); }

    // Opens the address with the system's handler for it, owned by the button, shown normally.
    void OpenWebsite(std::wstring_view address);
    // A menu opened by a press; Align as PlaceMenu; flags of TrackPopupMenu. The menu stays the caller's.
    // The chosen item reaches the parent form as WM_COMMAND (item id, lParam 0), as a form's own menus do.
    void SetPopupMenu(HMENU menu, int32_t align, uint32_t flags, UINT defaultItem = 0);
    void UnsetPopupMenu();
    // The persisted properties, each left out when it equals its absent value.
    void WriteProperties(rt::PropertyBag& bag) const;

    // Whether the caption, laid out as it is painted, lies whole inside the button (true before the
    // window exists).
    bool CaptionFits();
    // The tooltip window of the last hover (null before any), for tests.
    HWND tooltipWindow() const { return tooltip_.get(); }

    void PaintContent(base::PixelSurface& surface, const base::Rect& rect) override;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    // ButtonHost
    void Redraw() override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool HasMouseCapture() override;
    void TrackMouseLeave() override;
    void ShowHandCursor() override;
    void ShowTooltip() override;
    void HideTooltip() override { tooltip_.reset(); }
    void ProcessPendingMessages() override;
    void ShowPopupMenu() override;
    bool PointerOverSelf() override;
    void MoveFocus(bool forward) override;
    std::vector<ButtonBehavior*> OptionGroup() override;

    template <typename T>
    void SetLook(T ButtonLook::*property, T value) {
        behavior_.properties().look.*property = value;
        Redraw();
    }
    void LoadPictures();

    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void ApplyRegion(HWND h = nullptr);
    void Unhook();
    bool OnMouse(const rt::MouseEvent& mouse);
    LRESULT OnGetDlgCode(const MSG* msg);
    LRESULT OnGetObject(WPARAM wp, LPARAM lp);

    ButtonBehavior behavior_;
    std::optional<texts::Name> captionName_;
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
