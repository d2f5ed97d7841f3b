#pragma once
// Small helpers every window of the program shares: the module, dots per inch, tooltips.

#include <windows.h>

namespace rt {

HINSTANCE Instance();

// Dots per inch of the screen along LOGPIXELSX or LOGPIXELSY (96 when the system reports none).
int ScreenDpi(int axis = LOGPIXELSY);
// Dots per inch of the monitor the window is on; the screen's where the system cannot tell.
int WindowDpi(HWND hwnd);

// Registers, once, a window class of this module; later calls for the same name do nothing. `cursor` is
// a system pointer (IDC_ARROW) or null for none.
void RegisterWindowClass(const wchar_t* name,
                         WNDPROC proc,
                         LPCWSTR cursor,
                         UINT style = 0,
                         HBRUSH background = nullptr);
// A class whose procedure is DefWindowProcW: the controls that use it install their own by subclassing.
void RegisterControlClass(const wchar_t* name, LPCWSTR cursor, UINT style = 0);
// A message-only window of the class `name` (registered here with `proc` on first use); null on failure.
HWND CreateMessageWindow(const wchar_t* name, WNDPROC proc);

// A single-line edit box keeps the scroll of a longer text it held; these bring its first character back.
// Shows the text from its first character when all of it fits, keeping the selection.
void ShowEditFromStartIfFits(HWND edit);
// The box takes its text anew for that: its change notification then comes while this holds, and is no
// change of the text.
bool EditTakingItsTextAnew(HWND edit);
// Shows the text from its first character whether it fits or not (the caret goes to the start).
void ShowEditFromStart(HWND edit);

// A tooltip window owned by `owner` (destroyed with it).
HWND CreateToolTipWindow(HWND owner);
// Adds `tool` (a child of `owner`) to the tooltip window with `text`.
void AddToolTip(HWND toolTip, HWND owner, HWND tool, const wchar_t* text);

}  // namespace rt
