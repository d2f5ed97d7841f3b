#include "app/sequence/sequence_input_win.h"

#include <windows.h>

#include "runtime/input_gate_win.h"
#include "runtime/system_win.h"

namespace sequence {

namespace {

struct ButtonFlags {
    DWORD down, up;
};

ButtonFlags FlagsOf(Button button) {
    switch (button) {
        case Button::Right: return {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
        case Button::Middle: return {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP};
        case Button::Left: break;
    }
    return {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
}

class Screen final : public PixelSource {
  public:
    std::optional<Color> PixelAt(std::optional<Point> at) const override {
        POINT p{};
        if (at) {
            p = {at->x, at->y};
        } else if (!::GetCursorPos(&p)) {
            return std::nullopt;
        }
        HDC dc = ::GetDC(nullptr);
        if (!dc) return std::nullopt;
        const COLORREF c = ::GetPixel(dc, p.x, p.y);
        ::ReleaseDC(nullptr, dc);
        if (c == CLR_INVALID) return std::nullopt;
        return Color{GetRValue(c), GetGValue(c), GetBValue(c)};
    }
};

const Screen g_screen;
// Until the player is handed a source of its own, every run reads the real screen.
const bool g_screenIsDefault = (SetDefaultPixelSource(&g_screen), true);

void Turn(rt::InputGate& gate, const Action& action) {
    const bool horizontal = action.direction == ScrollDirection::Left || action.direction == ScrollDirection::Right;
    // Up and right are positive, as the wheel's own messages have them.
    const int sign = action.direction == ScrollDirection::Up || action.direction == ScrollDirection::Right ? 1 : -1;
    for (int32_t i = 0; i < action.notches; ++i)
        gate.Wheel(horizontal, sign * WHEEL_DELTA);
}

void Type(rt::InputGate& gate, char32_t c) {
    wchar_t units[2];
    size_t n = 1;
    if (c >= 0x10000 && c <= 0x10FFFF) {
        units[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        n = 2;
    } else {
        units[0] = static_cast<wchar_t>(c);
    }
    gate.UnicodeChar(units, n);
}

}  // namespace

const PixelSource& ScreenPixels() {
    (void)g_screenIsDefault;
    return g_screen;
}

void PerformAction(rt::InputGate& gate, const Action& action) {
    const ButtonFlags flags = FlagsOf(action.button);
    switch (action.kind) {
        case Action::Kind::Move: gate.MoveCursor(action.at.x, action.at.y); break;
        case Action::Kind::Press: gate.MouseEvent(flags.down); break;
        case Action::Kind::Release: gate.MouseEvent(flags.up); break;
        case Action::Kind::Click: gate.MouseEvent(flags.down | flags.up); break;
        case Action::Kind::KeyDown: gate.KeyEvent(action.vk, false); break;
        case Action::Kind::KeyUp: gate.KeyEvent(action.vk, true); break;
        case Action::Kind::Wheel: Turn(gate, action); break;
        case Action::Kind::Char: Type(gate, action.ch); break;
        case Action::Kind::Nothing:
        case Action::Kind::Until: break;
    }
}

}  // namespace sequence
