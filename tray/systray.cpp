#include "tray/systray.h"

namespace tray {

uint32_t IconIdSequence::Next() {
    state_ = static_cast<uint32_t>((static_cast<uint64_t>(state_) * 48271u) % 2147483647u);
    // A fraction in [0, 1), then its whole part scaled to 1..65535.
    const double fraction = static_cast<double>(state_ - 1) / 2147483646.0;
    return static_cast<uint32_t>(fraction * 65535.0 + 1.0);
}

TrayMouse DecodeTrayMouse(uint32_t mouseMessage) {
    switch (mouseMessage) {
        case 0x203: return TrayMouse::DoubleClick;
        case 0x205: return TrayMouse::RightClick;
        case 0x200: return TrayMouse::MouseMove;
        default: return TrayMouse::None;
    }
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    const size_t begin = text.find_first_not_of(u' ');
    if (begin == std::u16string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(u' ') - begin + 1);
}

}  // namespace tray
