#pragma once
// Text fields of the shell's ANSI notification records: the text, a NUL, then blanks to the end.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tray {

using LeadBytePredicate = bool (*)(uint8_t);

// Writes `ansi` into a field of `size` bytes. A text that does not fit is cut at a character boundary
// so that the field still ends in a NUL: the shell reads the field as a NUL-terminated string.
void FillNotifyText(std::string_view ansi, uint8_t* field, size_t size, LeadBytePredicate isLeadByte);

// Lead bytes of code page 936.
bool IsGbkLeadByte(uint8_t byte);

}  // namespace tray
