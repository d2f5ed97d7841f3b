#pragma once
// A click sequence: steps made one after another, each `waitMs` before the next. A step clicks, double-clicks,
// presses or releases a mouse button at a point (or wherever the pointer is), presses a key or a combination,
// moves the pointer, turns the wheel, types a text, or waits until a pixel of the screen is (or is no longer)
// a colour. A wait or hold may be a range, drawn afresh at each pass. Positions are physical screen pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/texts.h"

namespace sequence {

enum class Button : uint8_t { Left, Right, Middle };
inline constexpr int kButtonCount = 3;

struct Point {
    int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// The system's hotkey modifier bits, as the hotkey fields keep them.
enum Modifier : uint8_t { kModAlt = 1, kModCtrl = 2, kModShift = 4, kModWin = 8 };

// A virtual key with the modifiers held while it is pressed. A modifier may be the key itself ("Ctrl + Shift").
struct KeyCombo {
    uint8_t vk = 0;
    uint8_t modifiers = 0;  // Modifier bits
    bool operator==(const KeyCombo&) const = default;
};

enum class StepKind : uint8_t { Click, Double, Press, Release, Key, Move, Scroll, Type, Until };

enum class ScrollDirection : uint8_t { Up, Down, Left, Right };

struct Color {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Color&) const = default;
};

// What an `until` step waits for.
struct UntilCondition {
    Color color;
    bool isNot = false;     // until the pixel is no longer the colour
    int32_t tolerance = 0;  // each channel within this of the colour
    int32_t timeoutMs = 10'000;
    bool elseNext = false;  // at the timeout: go on with the next step; else the run stops
    bool operator==(const UntilCondition&) const = default;
};

struct Step {
    StepKind kind = StepKind::Click;
    Button button = Button::Left;  // Click, Double, Press, Release
    std::optional<Point> at;       // mouse steps, Move, Scroll, Until; none: "here", where the pointer is then
    KeyCombo key;                  // Key
    int32_t holdMs = 0;            // Click, Double (each of its two presses), Key
    int32_t waitMs = 0;            // from this step's start to the next one's
    // A range's upper end, drawn from [holdMs, holdMaxMs] at each pass; not above the lower end: no range.
    int32_t holdMaxMs = 0, waitMaxMs = 0;
    ScrollDirection direction = ScrollDirection::Down;  // Scroll
    int32_t notches = 1;                                // Scroll
    std::u16string text;                                // Type
    int32_t eachMs = 0;                                 // Type: from one character to the next
    UntilCondition until;                               // Until
    bool operator==(const Step&) const = default;
};

using Sequence = std::vector<Step>;

Step MouseStep(StepKind kind, Button button, std::optional<Point> at, int32_t holdMs = 0, int32_t waitMs = 0);
Step KeyStep(KeyCombo key, int32_t holdMs = 0, int32_t waitMs = 0);
Step MoveStep(std::optional<Point> at, int32_t waitMs = 0);
Step ScrollStep(ScrollDirection direction, int32_t notches, std::optional<Point> at, int32_t waitMs = 0);
Step TypeStep(std::u16string text, int32_t eachMs = 0, int32_t waitMs = 0);
Step UntilStep(std::optional<Point> at, UntilCondition until);

// Bounds of the file and of a run.
inline constexpr int32_t kMaxWaitMs = 3'600'000;
inline constexpr int32_t kMaxHoldMs = 1000;
inline constexpr int32_t kMaxRepeat = 100'000'000;                              // 0: until stopped
inline constexpr int32_t kMinSpeed = 10, kMaxSpeed = 1000, kNormalSpeed = 100;  // percent
inline constexpr size_t kMaxSteps = 100'000;
inline constexpr size_t kMaxLineBytes = 4096;
inline constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;
inline constexpr int32_t kMinNotches = 1, kMaxNotches = 100;
inline constexpr int32_t kMaxEachMs = 1000;
inline constexpr int32_t kMaxTolerance = 255;
inline constexpr int32_t kMinTimeoutMs = 1, kMaxTimeoutMs = 3'600'000;

// What a step needs of its wait: the hold (twice over for a double) at its longest, or the time from a
// text's first character to its last.
int64_t HoldTimeMs(const Step& step);
// The characters of a text, each a code point (a surrogate pair is one; a lone surrogate stands alone).
std::vector<char32_t> CodePoints(std::u16string_view text);
// Whether the pixel meets the condition's colour, each channel within the tolerance.
bool ColorMatches(Color pixel, const UntilCondition& until);
// The upper end of a step's wait or hold: the value itself when it is no range.
int32_t WaitUpperMs(const Step& step);
int32_t HoldUpperMs(const Step& step);

// "left", "right", "middle" as the file writes them, and the window's names ("左键", "右键", "中键") in the
// interface's language or the one given.
std::string_view ButtonWord(Button button);
std::u16string_view ButtonLabel(Button button);
std::u16string_view ButtonLabel(texts::Language language, Button button);
std::string_view StepWord(StepKind kind);                   // "click", "double", ...
std::string_view DirectionWord(ScrollDirection direction);  // "up", "down", "left", "right"
// "#RRGGBB"
std::string ColorText(Color color);

//--- Keys

// The canonical name of a key ("F5", "Page Up", "Num 1"); "VK 179" for a key without one.
std::string KeyName(uint8_t vk);
// A key by any of its usual names, in any case, spaces optional ("pgup", "Page Up", "Escape", "Num1").
std::optional<uint8_t> KeyFromName(std::string_view name);
// As the hotkey field shows a combination: "Win + Ctrl + Alt + Shift + " in this order, then the key.
std::string ComboText(const KeyCombo& combo);
// A combination written as ComboText writes it, modifiers in any order, spaces optional ("ctrl+f5").
std::optional<KeyCombo> ParseCombo(std::string_view text);

// The virtual keys of the modifiers, in the order ComboText names them.
struct ModifierKey {
    Modifier bit;
    uint8_t vk;
};
inline constexpr ModifierKey kModifierKeys[] = {{kModWin, 0x5B}, {kModCtrl, 0x11}, {kModAlt, 0x12}, {kModShift, 0x10}};

}  // namespace sequence
