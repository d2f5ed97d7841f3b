#pragma once
// A click sequence: steps made one after another, each `waitMs` before the next. A step clicks, double-clicks,
// presses or releases a mouse button at a point (or wherever the pointer is), presses a key or a combination,
// or moves the pointer. Positions are physical screen pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

enum class StepKind : uint8_t { Click, Double, Press, Release, Key, Move };

struct Step {
    StepKind kind = StepKind::Click;
    Button button = Button::Left;  // Click, Double, Press, Release
    std::optional<Point> at;       // mouse steps and Move; none: "here", where the pointer is then
    KeyCombo key;                  // Key
    int32_t holdMs = 0;            // Click, Double (each of its two presses), Key
    int32_t waitMs = 0;            // from this step's start to the next one's
    bool operator==(const Step&) const = default;
};

using Sequence = std::vector<Step>;

Step MouseStep(StepKind kind, Button button, std::optional<Point> at, int32_t holdMs = 0, int32_t waitMs = 0);
Step KeyStep(KeyCombo key, int32_t holdMs = 0, int32_t waitMs = 0);
Step MoveStep(std::optional<Point> at, int32_t waitMs = 0);

// Bounds of the file and of a run.
inline constexpr int32_t kMaxWaitMs = 3'600'000;
inline constexpr int32_t kMaxHoldMs = 1000;
inline constexpr int32_t kMaxRepeat = 100'000'000;                              // 0: until stopped
inline constexpr int32_t kMinSpeed = 10, kMaxSpeed = 1000, kNormalSpeed = 100;  // percent
inline constexpr size_t kMaxSteps = 100'000;
inline constexpr size_t kMaxLineBytes = 4096;
inline constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;

// What a step needs of its wait: the hold, twice over for a double.
int64_t HoldTimeMs(const Step& step);

// "left", "right", "middle" as the file writes them, and the window's names "左键", "右键", "中键".
std::string_view ButtonWord(Button button);
std::u16string_view ButtonLabel(Button button);
std::string_view StepWord(StepKind kind);  // "click", "double", ...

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
