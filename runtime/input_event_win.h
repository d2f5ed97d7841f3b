#pragma once
// The one place where window messages become mouse and key events.

#include <windows.h>

#include <optional>

#include "runtime/input_event.h"

namespace rt {

// Shift, Ctrl and Alt as held for the message being handled.
int CurrentShiftState();

// Button presses, releases, double clicks (left, right, middle) and moves; nullopt for any other message.
std::optional<MouseEvent> DecodeMouse(UINT msg, WPARAM wp, LPARAM lp);
// WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP and WM_SYSKEYUP; nullopt for any other message.
std::optional<KeyEvent> DecodeKey(UINT msg, WPARAM wp);

}  // namespace rt
