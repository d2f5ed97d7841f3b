#include "app/sequence/sequence_input_win.h"

#include <windows.h>

#include "runtime/input_gate_win.h"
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

}  // namespace

void PerformAction(rt::InputGate& gate, const Action& action) {
    const ButtonFlags flags = FlagsOf(action.button);
    switch (action.kind) {
        case Action::Kind::Move: gate.MoveCursor(action.at.x, action.at.y); break;
        case Action::Kind::Press: gate.MouseEvent(flags.down); break;
        case Action::Kind::Release: gate.MouseEvent(flags.up); break;
        case Action::Kind::Click: gate.MouseEvent(flags.down | flags.up); break;
        case Action::Kind::KeyDown: gate.KeyEvent(action.vk, false); break;
        case Action::Kind::KeyUp: gate.KeyEvent(action.vk, true); break;
        case Action::Kind::Nothing: break;
    }
}

}  // namespace sequence
