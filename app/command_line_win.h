#pragma once
// The command line at the system's boundary: the program's arguments, the answer to a person at a
// console or in a message box, and the hand-over of a second start's arguments to the running copy.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace app {

class Form1;

// The arguments after the program's name.
std::vector<std::u16string> ProgramArguments();

// The text on standard output, else on the console that started the program, else in a message box.
void TellUser(std::u16string_view text);
// The same for an error, on standard error.
void TellError(std::u16string_view text);

// The running copy's main window carries a mark that a second start looks for.
void MarkForHandOff(HWND mainWindow);
void UnmarkForHandOff(HWND mainWindow);
// Sends the arguments to the running copy's main window; false when none took them.
bool HandOver(const std::vector<std::u16string>& args);

// WM_COPYDATA on the main window: checked (tag, size, form, a valid command line) and applied just
// after the sender is answered; true when taken.
bool AcceptHandOff(Form1& form1, const COPYDATASTRUCT* data);
// The main window's own message that applies what was taken.
inline constexpr UINT kApplyHandOffMessage = WM_APP + 21;
void ApplyHandedOver(Form1& form1);

}  // namespace app
