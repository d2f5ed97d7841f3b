#pragma once
// Text at the boundaries: UTF-16 inside, the system's ANSI code page where an ANSI function wants it.

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

std::string ToAnsi(std::wstring_view text);
std::wstring FromAnsi(std::string_view text);
// Whether a byte starts a two-byte character in the ANSI code page.
bool IsAnsiLeadByte(uint8_t byte);

inline std::u16string ToU16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}
inline std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

// The folder of the program's executable, without a trailing "\" except at the root of a drive.
std::wstring ProgramFolder();

}  // namespace rt
