#pragma once
// The styled button's behaviour: mouse, keyboard, access-key and focus input turned into the visual state
// and the button's events. Portable: the window shell decodes messages into these calls and does what
// the behaviour asks of it through ButtonHost.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "controls/teskbutton/button_look.h"
#include "controls/teskbutton/button_properties.h"

namespace teskbutton {

class ButtonBehavior;

// What the behaviour needs from its window.
class ButtonHost {
  public:
    virtual ~ButtonHost() = default;
    virtual void Redraw() = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool HasMouseCapture() = 0;
    // Asks for one notification when the pointer leaves the window.
    virtual void TrackMouseLeave() = 0;
    virtual void ShowHandCursor() {}
    virtual void ShowTooltip() {}
    // Takes away a tip shown or about to show: none while the button is pressed or its menu is open.
    virtual void HideTooltip() {}
    // Opens the attached menu (modal) and returns when it has closed.
    virtual void ShowPopupMenu() {}
    // Whether the window under the pointer is the button's own.
    virtual bool PointerOverSelf() = 0;
    // Moves the keyboard focus to the previous or next tab stop.
    virtual void MoveFocus(bool forward) = 0;
    virtual void ProcessPendingMessages() {}
    // The buttons of the same parent window and container, this one included.
    virtual std::vector<ButtonBehavior*> OptionGroup() { return {}; }
};

// Every argument by reference, so a handler may change it in place.
struct ButtonEvents {
    std::function<void()> Click, DblClick, MouseEnter, MouseLeave;
    std::function<void(int16_t&keyCode, int16_t&shift)> KeyDown, KeyUp;
    std::function<void(int16_t& keyAscii)> KeyPress;
    std::function<void(int16_t&button, int16_t&shift, float&x, float&y)> MouseDown, MouseUp;
};

// Mouse buttons and shift bits as the events report them.
enum : int16_t { kLeft = 1, kRight = 2, kMiddle = 4 };
enum : int16_t { kShift = 1, kCtrl = 2, kAlt = 4 };
enum : int16_t {
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40
};

// The access key of a caption (lower case), 0 for none: the character after the first single "&".
char16_t AccessKeyOf(std::u16string_view caption);

// Where the attached menu opens, relative to the button, and with which menu-tracking flags; none for an
// alignment outside 0 to 7.
struct MenuPlacement {
    int x = 0, y = 0;
    uint32_t flags = 0;
};
std::optional<MenuPlacement> PlaceMenu(int32_t align, uint32_t flags, int width, int height);

class ButtonBehavior {
  public:
    ButtonBehavior(ButtonHost& host, ButtonProperties properties);

    ButtonProperties& properties() { return props_; }
    const ButtonProperties& properties() const { return props_; }
    ButtonEvents events;

    // Client size, for the release test.
    void SetSize(int width, int height) { width_ = width, height_ = height; }
    // The state a painter reads (themeActive and system colours are the shell's).
    ButtonVisualState VisualState() const;
    ButtonState buttonState() const { return state_; }
    bool mouseOver() const { return mouseOver_; }
    bool mouseDown() const { return mouseDown_; }
    bool hasFocus() const { return hasFocus_; }
    bool spacePressed() const { return spacePressed_; }
    bool parentActive() const { return parentActive_; }
    bool isDefault() const { return isDefault_; }
    char16_t accessKey() const { return accessKey_; }

    // Properties with their effects on the state; each redraws.
    void SetEnabled(bool enabled);
    void SetCaption(std::u16string caption);
    void SetMode(int32_t mode);
    void SetValue(bool value);
    void SetIsDefault(bool isDefault);
    // Whether a menu is attached (SetPopupMenu and UnsetPopupMenu).
    void SetPopupMenu(bool attached);
    bool popupMenuSet() const { return popupMenuSet_; }

    // Input.
    void OnMouseMove(int16_t button, int16_t shift, float x, float y);
    void OnMouseDown(int16_t button, int16_t shift, float x, float y);
    void OnMouseUp(int16_t button, int16_t shift, float x, float y);
    void OnDoubleClick();
    void OnMouseLeave();
    void OnKeyDown(int16_t keyCode, int16_t shift);
    void OnKeyUp(int16_t keyCode, int16_t shift);
    void OnKeyPress(int16_t keyAscii);
    // The host reports the access key, or Enter or Escape for a default or cancel button.
    void OnAccessKey(int16_t keyAscii);
    void OnFocus();
    void OnKillFocus();
    // Another window took the mouse capture (a message box opened mid-press): the press is over.
    void OnCaptureLost();
    void OnParentActivate(bool active);
    // A click by code or by an accessibility client: as the access key does.
    void Press() { OnAccessKey(0); }

  private:
    void SetState(ButtonState state, bool redrawAlways = false);
    void ClearOptionGroup();
    void OpenPopupMenu();
    void Toggle();
    void ReleaseOwnCapture();
    bool Usable() const { return props_.enabled; }

    ButtonHost& host_;
    ButtonProperties props_;
    int width_ = 0, height_ = 0;
    ButtonState state_ = ButtonState::kNormal;
    bool mouseDown_ = false, mouseOver_ = false, hasFocus_ = false, spacePressed_ = false;
    bool parentActive_ = false, isDefault_ = false;
    bool popupMenuSet_ = false, popupShowing_ = false, popupBlocked_ = false;
    bool releasingCapture_ = false;
    char16_t accessKey_ = 0;
    int16_t lastButton_ = 0, lastShift_ = 0;
    float lastX_ = 0, lastY_ = 0;
};

}  // namespace teskbutton
