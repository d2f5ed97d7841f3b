#pragma once
// The click options: which button a click uses, when a run stops by itself, and how much the interval,
// the point and the press may vary. Kept in the [Click] section of the settings file; every option
// is off by default, and then the clicks are exactly the plain ones.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "texts/text_name.h"

namespace hotkeys {
class SettingsStore;
}

namespace app {

enum class ClickButton { Left, Right, Middle };
// How the start hotkey starts: a press starts (and the stop stops), or the run lasts while it is held.
enum class Trigger { Toggle, Hold };

struct ClickOptions {
    ClickButton button = ClickButton::Left;
    int32_t count = 0;         // stop after this many ticks of a run; 0: no limit
    int32_t seconds = 0;       // stop this long after a run started; 0: no limit
    int32_t jitterMs = 0;      // each interval drawn within +-jitter of the typed one
    int32_t scatterPx = 0;     // while locked, each click within +-scatter pixels of the point
    int32_t holdMs = 0;        // time between press and release
    int32_t startDelayMs = 0;  // a run or sequence starts this long after its start
    Trigger trigger = Trigger::Toggle;
    int32_t stopOnMovePx = 0;  // the user's own move farther than this stops everything; 0: off

    bool IsDefault() const { return *this == ClickOptions{}; }
    // The clicks themselves are the plain ones: what only starts, delays or stops a run does not count.
    bool ClicksArePlain() const;
    friend bool operator==(const ClickOptions&, const ClickOptions&) = default;
};

inline constexpr char16_t kClickSection[] = u"Click";

// The whole-number options, in the order of the options window.
enum class NumberOption { Count, Seconds, Jitter, Scatter, Hold, StartDelay, StopOnMove };
inline constexpr size_t kNumberOptionCount = 6;
struct NumberOptionInfo {
    NumberOption option;
    const char16_t* key;  // in the settings file
    texts::Name label;    // in the options window and its messages
    int32_t min, max;
    int32_t ClickOptions::*field;
};
const std::array<NumberOptionInfo, kNumberOptionCount>& NumberOptions();
// The failsafe's distance, kept and checked as those are (not one of their rows: it is switched on).
const NumberOptionInfo& StopOnMoveOption();
inline constexpr int32_t kStopOnMoveWhenSwitchedOn = 30;

// A stored whole number: blanks around it allowed, no fraction; nullopt outside [min, max].
std::optional<int32_t> ParseOptionNumber(std::u16string_view text, int32_t min, int32_t max);
// "Left", "Right", "Middle" in any case, blanks around allowed.
std::optional<ClickButton> ParseClickButton(std::u16string_view text);
std::u16string_view ClickButtonName(ClickButton button);  // "Left", "Right", "Middle"
// "Toggle", "Hold" in any case, blanks around allowed.
std::optional<Trigger> ParseTrigger(std::u16string_view text);
std::u16string_view TriggerName(Trigger trigger);  // "Toggle", "Hold"

// Every key read anew; a missing, empty, unreadable or overlong value gives that option's default.
ClickOptions LoadClickOptions(hotkeys::SettingsStore& store);
// Every key, as the options window saves them; false when any could not be kept. The options that came
// later (the start delay, the trigger, the failsafe) are written only when they are on or already in
// the store, so that a file of before stays as it was.
bool SaveClickOptions(hotkeys::SettingsStore& store, const ClickOptions& options);

// The options window's check of one typed field, in the manner of the frequency check.
struct FieldProblem {
    std::u16string text, title;
};
std::optional<FieldProblem> CheckOptionField(const NumberOptionInfo& info, std::u16string_view text);

// What the start button's tip says while an option is on ("右键 · 100 次后停止"), in the interface's
// language; empty at defaults.
std::u16string OptionsSummary(const ClickOptions& options);

// The mouse_event flags of a press and of a release of the button.
struct ButtonFlags {
    uint32_t down, up;
};
ButtonFlags FlagsFor(ClickButton button);

}  // namespace app
