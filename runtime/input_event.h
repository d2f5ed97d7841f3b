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

struct KeyEvent {
    bool down;  // a key-down (auto-repeat included) or a key-up
    int16_t keyCode;
    int16_t shift;
};

}  // namespace rt
