#pragma once
// OnSystray's numbers: icon identifiers and the callback's mouse messages.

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

// Blanks removed at both ends.
std::u16string_view TrimBlanks(std::u16string_view text);

}  // namespace tray
