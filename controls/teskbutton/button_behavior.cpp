#include "controls/teskbutton/button_behavior.h"

#include <utility>

namespace teskbutton {

namespace {

constexpr uint32_t kMenuRightAlign = 0x8;
constexpr uint32_t kMenuBottomAlign = 0x20;

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

char16_t AccessKeyOf(std::u16string_view caption) {
    if (caption.size() <= 1) return 0;
    size_t i = caption.find(u'&');
    if (i == std::u16string_view::npos || i + 1 >= caption.size()) return 0;
    if (caption[i + 1] != u'&') return Lower(caption[i + 1]);
    // "&&" shows an ampersand; one more "&" after the pair may still mark a key.
    i = caption.find(u'&', i + 2);
    if (i == std::u16string_view::npos || i + 1 >= caption.size() || caption[i + 1] == u'&') return 0;
    return Lower(caption[i + 1]);
}

std::optional<MenuPlacement> PlaceMenu(int32_t align, uint32_t flags, int width, int height) {
    switch (align) {
        case 0: return MenuPlacement{0, height, flags};
        case 1: return MenuPlacement{0, 0, kMenuBottomAlign};
        case 2: return MenuPlacement{0, 0, flags | kMenuRightAlign};
        case 3: return MenuPlacement{width, 0, flags};
        case 4: return MenuPlacement{0, 0, kMenuBottomAlign | kMenuRightAlign};
        case 5: return MenuPlacement{0, height, flags | kMenuRightAlign};
        case 6: return MenuPlacement{width, 0, kMenuBottomAlign};
        case 7: return MenuPlacement{width, height, flags};
        default: return std::nullopt;
    }
}

ButtonBehavior::ButtonBehavior(ButtonHost& host, ButtonProperties properties)
    : host_(host), props_(std::move(properties)) {
    accessKey_ = AccessKeyOf(props_.look.caption);
}

ButtonVisualState ButtonBehavior::VisualState() const {
    ButtonVisualState v;
    v.state = state_;
    v.enabled = props_.enabled;
    v.hasFocus = hasFocus_;
    v.isDefault = isDefault_;
    v.parentActive = parentActive_;
    v.mouseOver = mouseOver_;
    v.mouseDown = mouseDown_;
    return v;
}

void ButtonBehavior::SetState(ButtonState state, bool redrawAlways) {
    const bool changed = std::exchange(state_, state) != state;
    if (changed && state == ButtonState::kPressed) host_.HideTooltip();
    if (changed || redrawAlways) host_.Redraw();
}

//--- Properties

void ButtonBehavior::SetEnabled(bool enabled) {
    props_.enabled = enabled;
    if (!enabled) {
        // A disabled button takes no input, so nothing in progress may finish later.
        mouseDown_ = spacePressed_ = false;
        state_ = ButtonState::kNormal;
    }
    host_.Redraw();
}

void ButtonBehavior::SetCaption(std::u16string caption) {
    props_.look.caption = std::move(caption);
    accessKey_ = AccessKeyOf(props_.look.caption);
    host_.Redraw();
}

void ButtonBehavior::SetMode(int32_t mode) {
    props_.SetMode(mode);
    if (props_.look.mode == 0) state_ = ButtonState::kNormal;
    host_.Redraw();
}

void ButtonBehavior::SetValue(bool value) {
    props_.SetValue(value);
    if (props_.look.mode == 0 || !value) state_ = ButtonState::kNormal;
    host_.Redraw();
}

void ButtonBehavior::SetIsDefault(bool isDefault) {
    if (std::exchange(isDefault_, isDefault) != isDefault) host_.Redraw();
}

void ButtonBehavior::SetPopupMenu(bool attached) {
    popupMenuSet_ = attached;
    if (!attached) popupBlocked_ = false;
}

void ButtonBehavior::ClearOptionGroup() {
    for (ButtonBehavior* other : host_.OptionGroup())
        if (other && other != this && other->props_.look.mode == 2) other->SetValue(false);
}

void ButtonBehavior::Toggle() {
    if (props_.look.mode == 1) {
        props_.look.value = !props_.look.value;
    } else if (props_.look.mode == 2) {
        ClearOptionGroup();
        props_.look.value = true;
    }
}

void ButtonBehavior::ReleaseOwnCapture() {
    // Our own release is not a loss of the press.
    releasingCapture_ = true;
    host_.ReleaseMouse();
    releasingCapture_ = false;
}

void ButtonBehavior::OpenPopupMenu() {
    popupShowing_ = true;
    host_.HideTooltip();
    host_.ShowPopupMenu();
    if (host_.PointerOverSelf()) {
        // The click that closed the menu must not open it again.
        popupBlocked_ = true;
        return;
    }
    mouseDown_ = mouseOver_ = spacePressed_ = popupBlocked_ = popupShowing_ = false;
    SetState(ButtonState::kNormal, true);
}

//--- Mouse

void ButtonBehavior::OnMouseMove(int16_t, int16_t, float, float) {
    if (!Usable()) return;
    if (props_.handPointer) host_.ShowHandCursor();
    if (host_.PointerOverSelf()) {
        mouseOver_ = true;
        host_.TrackMouseLeave();
        if (events.MouseEnter) events.MouseEnter();
    } else {
        mouseOver_ = false;
    }
    if (spacePressed_) return;
    if (mouseOver_ && mouseDown_) {
        SetState(ButtonState::kPressed);
    } else if (mouseOver_ && state_ != ButtonState::kHot) {
        SetState(ButtonState::kHot, true);
        if (!popupBlocked_) host_.ShowTooltip();
    } else if (!mouseOver_ && state_ != ButtonState::kNormal) {
        SetState(ButtonState::kNormal, true);
    }
}

void ButtonBehavior::OnMouseDown(int16_t button, int16_t shift, float x, float y) {
    if (!Usable()) return;
    lastButton_ = button, lastShift_ = shift, lastX_ = x, lastY_ = y;
    if (props_.handPointer) host_.ShowHandCursor();
    if (button != kLeft && !popupBlocked_) return;
    hasFocus_ = true;
    mouseDown_ = true;
    if (!host_.HasMouseCapture()) host_.CaptureMouse();
    if (!spacePressed_) SetState(ButtonState::kPressed);
    if (!popupMenuSet_) {
        if (events.MouseDown) events.MouseDown(button, shift, x, y);
    } else if (!popupBlocked_) {
        OpenPopupMenu();
    }
}

void ButtonBehavior::OnMouseUp(int16_t button, int16_t shift, float x, float y) {
    if (!Usable()) return;
    if (props_.handPointer) host_.ShowHandCursor();
    if (popupMenuSet_) {
        mouseDown_ = popupBlocked_ = false;
        SetState(ButtonState::kNormal, true);
        ReleaseOwnCapture();
        return;
    }
    if (button == kLeft) {
        // Only a press that began on this button and is still going can end in a click.
        const bool wasDown = std::exchange(mouseDown_, false);
        ReleaseOwnCapture();
        if (wasDown && x > 0 && x < width_ && y > 0 && y < height_) {
            Toggle();
            SetState(ButtonState::kNormal, true);
            if (events.Click) events.Click();
        }
    }
    if (events.MouseUp) events.MouseUp(button, shift, x, y);
}

void ButtonBehavior::OnDoubleClick() {
    if (!Usable()) return;
    if (props_.handPointer) host_.ShowHandCursor();
    if (lastButton_ != kLeft) return;
    host_.CaptureMouse();
    SetState(ButtonState::kPressed, true);
    OnMouseDown(lastButton_, lastShift_, lastX_, lastY_);
    if (!popupMenuSet_) {
        if (events.DblClick) events.DblClick();
    } else if (!popupBlocked_) {
        OpenPopupMenu();
    }
}

void ButtonBehavior::OnMouseLeave() {
    mouseOver_ = false;
    if (popupMenuSet_) {
        if (popupShowing_) {
            popupShowing_ = false;
            popupBlocked_ = true;
            return;
        }
        popupBlocked_ = false;
    }
    if (spacePressed_) return;
    SetState(ButtonState::kNormal);
    if (events.MouseLeave) events.MouseLeave();
}

void ButtonBehavior::OnCaptureLost() {
    if (releasingCapture_ || !(mouseDown_ || spacePressed_)) return;
    mouseDown_ = spacePressed_ = false;
    SetState(mouseOver_ && parentActive_ ? ButtonState::kHot : ButtonState::kNormal, true);
}

//--- Keyboard

void ButtonBehavior::OnKeyDown(int16_t keyCode, int16_t shift) {
    if (!Usable()) return;
    switch (keyCode) {
        case kKeyReturn:
            if (events.Click) events.Click();
            break;
        case kKeySpace:
            if (shift & kAlt) return;  // the window menu's key: nothing at all
            if (mouseDown_) {
                SetState(mouseOver_ ? ButtonState::kPressed : ButtonState::kNormal);
            } else {
                spacePressed_ = true;
                Toggle();
                SetState(ButtonState::kPressed);
            }
            if (!host_.HasMouseCapture()) host_.CaptureMouse();
            break;
        case kKeyLeft:
        case kKeyUp: host_.MoveFocus(false); break;
        case kKeyRight:
        case kKeyDown: host_.MoveFocus(true); break;
        default:
            if (spacePressed_) {
                spacePressed_ = false;
                SetState(ButtonState::kNormal, true);
            }
            break;
    }
    if (events.KeyDown) events.KeyDown(keyCode, shift);
}

void ButtonBehavior::OnKeyUp(int16_t keyCode, int16_t shift) {
    if (!Usable() || keyCode != kKeySpace) return;
    if ((shift & kAlt) && !spacePressed_) return;  // the end of an Alt+Space, which did nothing
    const bool wasSpace = spacePressed_;
    ReleaseOwnCapture();
    if (mouseOver_ && mouseDown_) {
        SetState(ButtonState::kPressed);
    } else {
        SetState(mouseOver_ ? ButtonState::kHot : ButtonState::kNormal);
        if (!mouseDown_ && wasSpace && events.Click) events.Click();
    }
    if (events.KeyUp) events.KeyUp(keyCode, shift);
    spacePressed_ = mouseDown_ = false;
}

void ButtonBehavior::OnKeyPress(int16_t keyAscii) {
    if (!Usable()) return;
    if (events.KeyPress) events.KeyPress(keyAscii);
}

void ButtonBehavior::OnAccessKey(int16_t keyAscii) {
    if (!Usable()) return;
    if (spacePressed_) spacePressed_ = mouseDown_ = false;
    const bool enterOrEscape = keyAscii == kKeyReturn || keyAscii == kKeyEscape;
    if (props_.look.mode == 1 && !enterOrEscape) {
        if (props_.look.value) state_ = ButtonState::kNormal;
        props_.look.value = !props_.look.value;
        host_.Redraw();
    } else if (props_.look.mode == 2 && !enterOrEscape) {
        ClearOptionGroup();
        props_.look.value = true;
        host_.Redraw();
    }
    host_.ProcessPendingMessages();
    if (events.Click) events.Click();
}

//--- Focus and activation

void ButtonBehavior::OnFocus() {
    // Redrawn, unlike a silent flag, so the focus border shows as soon as the keyboard arrives.
    if (!std::exchange(hasFocus_, true)) host_.Redraw();
}

void ButtonBehavior::OnKillFocus() {
    hasFocus_ = mouseDown_ = spacePressed_ = false;
    // A press held over a focus change would keep the mouse and swallow the next click elsewhere.
    ReleaseOwnCapture();
    state_ = parentActive_ && mouseOver_ ? ButtonState::kHot : ButtonState::kNormal;
    host_.Redraw();
    if (isDefault_) host_.Redraw();
}

void ButtonBehavior::OnParentActivate(bool active) {
    if (active) {
        parentActive_ = true;
    } else {
        mouseDown_ = spacePressed_ = hasFocus_ = parentActive_ = false;
    }
    state_ = ButtonState::kNormal;
    host_.Redraw();
}

}  // namespace teskbutton
