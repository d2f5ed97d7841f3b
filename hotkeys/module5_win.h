#pragma once
// The INI file of the hotkey fields, through the system's ANSI profile functions: the file is in the
// ANSI code page.

#include <string>
#include <string_view>

namespace Module5 {

// The file that ReadIniString and WriteIniString use, shared by every field.
const std::wstring& iniFilePath();
// iniFilePath = the program's folder, "\" (unless the folder ends in one), then the name as given.
void ResolveIniPath(std::wstring_view fileName);
// The stored value (cut at 254 bytes); the default for a missing file, section or key; "" for a key
// that is present but empty.
std::wstring ReadIniString(std::wstring_view section, std::wstring_view key, std::wstring_view fallback);
// The result is not examined: a file that cannot be written loses the value.
void WriteIniString(std::wstring_view section, std::wstring_view key, std::wstring_view value);

// Tests keep their files in a folder of their own; an empty folder goes back to the program's.
void SetProgramFolderForTesting(std::wstring folder);

}  // namespace Module5
