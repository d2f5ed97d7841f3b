#include "tray/notify_text.h"

#include <cstring>

namespace tray {

void FillNotifyText(std::string_view ansi, uint8_t* field, size_t size, LeadBytePredicate isLeadByte) {
    if (size == 0) return;
    size_t length = 0;
    while (length < ansi.size()) {
        const size_t step = isLeadByte(static_cast<uint8_t>(ansi[length])) && length + 1 < ansi.size() ? 2 : 1;
        if (length + step > size - 1) break;
        length += step;
    }
    std::memcpy(field, ansi.data(), length);
    field[length] = 0;
    std::memset(field + length + 1, ' ', size - length - 1);
}

bool IsGbkLeadByte(uint8_t byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

}  // namespace tray
