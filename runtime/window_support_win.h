#pragma once
// Small helpers every window of the program shares: the module, dots per inch, tooltips.

#include <windows.h>

namespace rt {

HINSTANCE Instance();

// Dots per inch of the screen along LOGPIXELSX or LOGPIXELSY (96 when the system reports none).
int ScreenDpi(int axis = LOGPIXELSY);
// Dots per inch of the monitor the window is on; the screen's where the system cannot tell.
int WindowDpi(HWND hwnd);

// Registers, once, a window class of this module whose procedure is DefWindowProcW: the controls that
// use it install their own procedure by subclassing. Later calls for the same name do nothing.
void RegisterControlClass(const wchar_t* name, LPCWSTR cursor, UINT style = 0);

// A tooltip window owned by `owner` (destroyed with it).
HWND CreateToolTipWindow(HWND owner);
// Adds `tool` (a child of `owner`) to the tooltip window with `text`.
void AddToolTip(HWND toolTip, HWND owner, HWND tool, const wchar_t* text);

}  // namespace rt
