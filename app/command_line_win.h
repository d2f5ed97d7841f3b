#pragma once
// The command line at the system's boundary: the program's arguments, the answer to a person at a
// console or in a message box, and the hand-over of a second start's arguments to the running copy.

#include <windows.h>

#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

#include "app/sequence/sequence.h"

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
// Sends the arguments to the running copy's main window, with the steps of their --sequence file as this
// start read them (the running copy never reads the file again); false when none took them.
bool HandOver(const std::vector<std::u16string>& args, const sequence::Sequence& steps = {});
// A hand-over that carries steps: the arguments' block (EncodeHandOff) after its size in bytes (4 bytes),
// then the steps as FormatSequence writes them.
inline constexpr ULONG_PTR kStepsHandOffTag = 0x564C4D32;
std::vector<uint8_t> EncodeStepsHandOff(const std::vector<std::u16string>& args, const sequence::Sequence& steps);

// WM_COPYDATA on the main window: checked (tag, size, form, a valid command line) and applied just
// after the sender is answered; true when taken.
bool AcceptHandOff(Form1& form1, const COPYDATASTRUCT* data);
// The main window's own message that applies what was taken.
inline constexpr UINT kApplyHandOffMessage = WM_APP + 21;
void ApplyHandedOver(Form1& form1);

}  // namespace app
