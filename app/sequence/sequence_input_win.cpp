#include "app/sequence/sequence_input_win.h"

#include <windows.h>

#include "runtime/system_win.h"

namespace sequence {

namespace {

struct ButtonFlags {
    DWORD down, up;
};

ButtonFlags FlagsOf(Button button) {
    switch (button) {
        case Button::Right: return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
        case Button::Middle: return {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP};
        case Button::Left: break;
    }
    return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
}

// Keys whose scan code comes with the extended prefix; without the flag an arrow would arrive as a keypad key.
bool IsExtendedKey(uint8_t vk) {
    switch (vk) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_SNAPSHOT:
        case VK_INSERT:
        case VK_DELETE:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS:
        case VK_DIVIDE:
        case VK_NUMLOCK:
        case VK_RCONTROL:
        case VK_RMENU: return true;
        default: return false;
    }
}

}  // namespace

void PerformAction(const Action& action) {
    rt::SystemInput& input = rt::Input();
    const ButtonFlags flags = FlagsOf(action.button);
    const DWORD extended = IsExtendedKey(action.vk) ? KEYEVENTF_EXTENDEDKEY : 0;
    switch (action.kind) {
        case Action::Kind::Move: input.SetCursorPos(action.at.x, action.at.y); break;
        case Action::Kind::Press: input.MouseEvent(flags.down, 0, 0, 0, 0); break;
        case Action::Kind::Release: input.MouseEvent(flags.up, 0, 0, 0, 0); break;
        case Action::Kind::Click: input.MouseEvent(flags.down | flags.up, 0, 0, 0, 0); break;
        case Action::Kind::KeyDown: input.KeyEvent(action.vk, extended, 0); break;
        case Action::Kind::KeyUp: input.KeyEvent(action.vk, extended | KEYEVENTF_KEYUP, 0); break;
    }
}

}  // namespace sequence
