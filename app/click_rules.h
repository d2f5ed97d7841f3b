#pragma once
// What the main window's handlers decide, without a window: the checks of the typed texts and the
// texts the labels show.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace app {

enum class FrequencyError { Empty, OutOfRange };

// The click timer's interval for a typed frequency (1 to 5000, halves to even), or why it is refused.
std::variant<int32_t, FrequencyError> CheckFrequency(std::u16string_view text);

// One more tick. The count stops at the 32-bit limit instead of overflowing.
int32_t NextClickCount(int32_t count);
// `ticks` more at once (those the timing thread made since the last look), with the same limit.
int32_t AddedClickCount(int32_t count, uint32_t ticks);

std::u16string ClickCountText(int32_t count);             // "已点击的次数:15"
std::u16string CursorPositionText(int32_t x, int32_t y);  // "X: 10 Y: -4"
std::u16string MouseButtonsText(int32_t buttons);         // "你的鼠标是 3 键鼠标"
std::u16string ScreenResolutionText(float width, float height);

struct Coordinate {
    int32_t x, y;
};
// Both fields filled? (No trimming: blanks count as filled.)
bool HasCoordinateTexts(std::u16string_view x, std::u16string_view y);
// Both texts as 32-bit integers, or nullopt when either is not a number or does not fit.
std::optional<Coordinate> ParseCoordinate(std::u16string_view x, std::u16string_view y);

}  // namespace app
