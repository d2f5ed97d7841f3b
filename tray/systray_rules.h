#pragma once
// The tray icon's numbers: icon identifiers, the callback's mouse messages, and the 32-bit record.

#include <array>
#include <cstdint>
#include <string_view>

#include "tray/notify_text.h"

namespace tray {

inline constexpr uint32_t kCallbackMessage = 0x200;

// Icon identifiers from 1 to 65535. The generator starts from the same state in every run, so the
// sequence of identifiers repeats from one run to the next.
class IconIdSequence {
  public:
    uint32_t Next();

  private:
    uint32_t state_ = 1;  // minimal standard generator, never seeded
};

enum class TrayMouse { None, DoubleClick, RightClick, MouseMove };

// What the mouse message carried by a callback means for the control.
TrayMouse DecodeTrayMouse(uint32_t mouseMessage);

// The 88-byte ANSI record of 32-bit Windows, for comparing with what was sent.
struct NotifyRecord32 {
    uint32_t hwnd = 0, uid = 0, flags = 0, callbackMessage = 0, icon = 0;
    std::string_view tipAnsi;
};
std::array<uint8_t, 88> EncodeNotifyRecord32(const NotifyRecord32& record, LeadBytePredicate isLeadByte);

// Blanks removed at both ends.
std::u16string_view TrimBlanks(std::u16string_view text);

}  // namespace tray
