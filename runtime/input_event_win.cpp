#include "runtime/input_event_win.h"

namespace rt {

int CurrentShiftState() {
    int state = 0;
    if (GetKeyState(VK_SHIFT) < 0) state |= kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) state |= kCtrlMask;
    if (GetKeyState(VK_MENU) < 0) state |= kAltMask;
    return state;
}

std::optional<MouseEvent> DecodeMouse(UINT msg, WPARAM wp, LPARAM lp) {
    MouseAction action;
    int button = 0;
    switch (msg) {
        case WM_LBUTTONDOWN: action = MouseAction::Down, button = kLeftButton; break;
        case WM_RBUTTONDOWN: action = MouseAction::Down, button = kRightButton; break;
        case WM_MBUTTONDOWN: action = MouseAction::Down, button = kMiddleButton; break;
        case WM_LBUTTONUP: action = MouseAction::Up, button = kLeftButton; break;
        case WM_RBUTTONUP: action = MouseAction::Up, button = kRightButton; break;
        case WM_MBUTTONUP: action = MouseAction::Up, button = kMiddleButton; break;
        case WM_LBUTTONDBLCLK: action = MouseAction::DoubleClick, button = kLeftButton; break;
        case WM_RBUTTONDBLCLK: action = MouseAction::DoubleClick, button = kRightButton; break;
        case WM_MBUTTONDBLCLK: action = MouseAction::DoubleClick, button = kMiddleButton; break;
        case WM_MOUSEMOVE:
            action = MouseAction::Move;
            if (wp & MK_LBUTTON) button |= kLeftButton;
            if (wp & MK_RBUTTON) button |= kRightButton;
            if (wp & MK_MBUTTON) button |= kMiddleButton;
            break;
        default: return std::nullopt;
    }
    // Client coordinates are signed: left of or above the window while the mouse is captured.
    return MouseEvent{
        action, MouseArgs{button, CurrentShiftState(), static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}};
}

std::optional<KeyEvent> DecodeKey(UINT msg, WPARAM wp) {
    bool down;
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: down = true; break;
        case WM_KEYUP:
        case WM_SYSKEYUP: down = false; break;
        default: return std::nullopt;
    }
    return KeyEvent{down, static_cast<int16_t>(wp & 0xFFFF), static_cast<int16_t>(CurrentShiftState())};
}

}  // namespace rt
