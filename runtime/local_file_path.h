#pragma once
// Whether a path names a file on this machine, by its text alone: no embedded NUL (the system would read the
// path only up to it), no network or device namespace (\\server\share, \\.\pipe\..., \\?\...), and no device
// name (CON, NUL, COM1, LPT1, CONIN$... with any extension), which the system opens as the device wherever it
// stands in a folder. What the text cannot show (a pipe or a mapped network drive) the Win32 side checks on
// the opened file.

#include <string_view>

namespace rt {

bool IsLocalFilePath(std::wstring_view path);

}  // namespace rt
