#pragma once
// Mouse and key events as the form runtime reports them, decoded once from window messages
// (input_event_win.h) and handed to portable handlers.

#include <cstdint>
#include <functional>

namespace rt {

enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftState : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

struct MouseArgs {
    int button = 0;  // the button that changed (down, up) or the buttons held (move)
    int shift = 0;
    int x = 0, y = 0;  // client pixels of the window
};
using MouseHandler = std::function<void(const MouseArgs&)>;

enum class MouseAction { Down, Up, Move, DoubleClick };

struct MouseEvent {
    MouseAction action;
    MouseArgs args;
};

// A control's MouseDown, MouseMove or MouseUp event. Every argument is passed by reference, so a handler
// may change it.
using MouseEventHandler = std::function<void(int16_t& button, int16_t& shift, float& x, float& y)>;

// Raises `event`, when it has a handler, with the button and shift state of `args` and its position: the
// window's pixels, or whole twips at twipsDpiX by twipsDpiY when those are given.
void RaiseMouse(const MouseEventHandler& event, const MouseArgs& args, int twipsDpiX = 0, int twipsDpiY = 0);

struct KeyEvent {
    bool down;  // a key-down (auto-repeat included) or a key-up
    int16_t keyCode;
    int16_t shift;
};

}  // namespace rt
