#pragma once
// The lock reminder: an extra notification-area icon for a window, with a balloon.

#include <cstdint>
#include <span>
#include <string_view>

namespace rt {
class Form;
}

namespace tray::Module6 {

// Adds the icon of `window` (identifier 1) with a balloon; never modifies or deletes.
void ShowTrayBalloon(rt::Form& window, std::wstring_view text, std::wstring_view title, std::wstring_view tip);

// Removes the icons added above; run when the process ends, so no ghost icons stay behind.
void RemoveTrayBalloons();

// The record as last sent, byte for byte.
std::span<const uint8_t> BalloonRecordForTesting();

}  // namespace tray::Module6
