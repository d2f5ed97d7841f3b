#pragma once
// The 88-byte ANSI notification record of 32-bit Windows, built field by field, to compare with what
// the tray icon sends.

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tray/notify_text.h"

namespace tray_testing {

struct NotifyRecord32 {
    uint32_t hwnd = 0, uid = 0, flags = 0, callbackMessage = 0, icon = 0;
    std::string_view tipAnsi;
};

inline std::array<uint8_t, 88> EncodeNotifyRecord32(const NotifyRecord32& r, tray::LeadBytePredicate isLeadByte) {
    std::array<uint8_t, 88> bytes{};
    const uint32_t words[] = {88, r.hwnd, r.uid, r.flags, r.callbackMessage, r.icon};
    std::memcpy(bytes.data(), words, sizeof words);
    tray::FillNotifyText(r.tipAnsi, bytes.data() + 24, 64, isLeadByte);
    return bytes;
}

}  // namespace tray_testing
