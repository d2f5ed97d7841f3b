#pragma once
// Hotkeys on the mouse's middle and side buttons, which the system cannot register. A low-level mouse
// hook on the hook thread, in only while one is registered, takes a press of the user's with exactly
// the hotkey's modifiers as the system takes a key hotkey: WM_HOTKEY goes to the hotkey's window, and
// neither the press nor its release reaches any window. Other presses, and the program's own (our
// mark), pass as they are.

#include <windows.h>

namespace rt {

// Whether the virtual key names one of the mouse buttons that a hotkey may be.
bool IsMouseHotKey(UINT key);

namespace mouse_hotkeys {

// GUI thread. False when the combination is registered already (as the system refuses a key hotkey
// taken) or the system refused the hook.
bool Register(UINT modifiers, UINT button, HWND window, int id);
// Nothing more goes to that window's hotkey; the hook goes with the last one.
void Unregister(HWND window, int id);
// Whether a hotkey's button is down now (its press was taken, its release has not come): the system's
// own key state never saw that press.
bool Held(UINT button);

}  // namespace mouse_hotkeys

}  // namespace rt
