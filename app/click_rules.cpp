#include "app/click_rules.h"

#include <algorithm>
#include <limits>

#include "base/number.h"
#include "texts/texts.h"

namespace app {

std::variant<int32_t, FrequencyError> CheckFrequency(std::u16string_view text) {
    if (text.empty()) return FrequencyError::Empty;
    const auto value = base::ParseDecimal(text);
    if (!value || !(*value >= 1.0 && *value <= 5000.0)) return FrequencyError::OutOfRange;
    return *base::RoundHalfEvenToInt32(*value);
}

int32_t NextClickCount(int32_t count) {
    return count == std::numeric_limits<int32_t>::max() ? count : count + 1;
}

int32_t AddedClickCount(int32_t count, uint32_t ticks) {
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::min<int64_t>(kLimit, int64_t{count} + ticks));
}

std::u16string ClickCountText(int32_t count) {
    return texts::Format(texts::Name::ClickCount, {base::ToDecimal16(count)});
}

std::u16string CursorPositionText(int32_t x, int32_t y) {
    return u"X: " + base::ToDecimal16(x) + u" Y: " + base::ToDecimal16(y);
}

std::u16string MouseButtonsText(int32_t buttons) {
    return texts::Format(texts::Name::MouseButtons, {base::ToDecimal16(buttons)});
}

std::u16string ScreenResolutionText(float width, float height) {
    const auto w = base::ShortestDecimal(width), h = base::ShortestDecimal(height);
    return texts::Format(texts::Name::ScreenResolution,
                         {std::u16string(w.begin(), w.end()), std::u16string(h.begin(), h.end())});
}

bool HasCoordinateTexts(std::u16string_view x, std::u16string_view y) {
    return !x.empty() && !y.empty();
}

std::optional<Coordinate> ParseCoordinate(std::u16string_view x, std::u16string_view y) {
    const auto cx = base::ParseWholeNumber(x), cy = base::ParseWholeNumber(y);
    if (!cx || !cy) return std::nullopt;
    return Coordinate{*cx, *cy};
}

}  // namespace app
