#pragma once
// The program's command line: options for this run (nothing is saved), the usage text, and the form in
// which a second start hands its arguments to the running copy.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/click_options.h"
#include "app/click_rules.h"
#include "app/sequence/sequence.h"
#include "texts/texts.h"

namespace app {

struct CommandLine {
    bool help = false;
    std::optional<std::u16string> interval;  // the frequency text, already checked
    std::optional<ClickButton> button;
    std::optional<Trigger> trigger;
    std::optional<bool> doubleClick;
    std::optional<int32_t> count, seconds, jitterMs, scatterPx, holdMs, startDelayMs, stopOnMovePx;
    std::optional<Coordinate> lock, move;
    enum class Action { None, Start, Stop } action = Action::None;
    bool tray = false;
    std::optional<std::u16string> sequenceFile;  // a click sequence to play, as given
    std::optional<int32_t> repeat, speed;        // its passes (0: until stopped) and speed in percent
    std::optional<texts::Language> language;     // the interface's, for this run of the program

    // The options in effect: the saved ones with this command line's values over them.
    ClickOptions Over(ClickOptions saved) const;
    // Stops and does nothing else (no lock, move or tray): with no copy running there is nothing to do.
    bool OnlyStops() const;
    // Any of the click options (the interval, the double clicks, the point and the actions aside).
    bool HasClickOptions() const;
};

// An unknown option, or a missing or wrong value: which option, and what it accepts.
struct CommandLineError {
    enum class Kind { Unknown, BadValue, Conflict, TakesNoValue, Needs } kind;
    std::u16string option;
    std::u16string detail;  // BadValue: what it accepts; Conflict: the other option; Needs: the one it needs
    // What its message reads in: the line's own --language when it has a good one, else the interface's.
    texts::Language language = texts::CurrentLanguage();
};

// The arguments after the program's name. "--name value" and "--name=value"; names in any case.
std::variant<CommandLine, CommandLineError> ParseCommandLine(const std::vector<std::u16string>& args);
// The language a line's --language chooses (the last one given), read as the parse reads the line; nullopt
// when it has none or a wrong one.
std::optional<texts::Language> LanguageOfLine(const std::vector<std::u16string>& args);

// The arguments with the value of --sequence replaced by `file` (in whichever form it was given).
std::vector<std::u16string> WithSequenceFile(std::vector<std::u16string> args, const std::u16string& file);

// The message for a refused command line, in the error's language.
std::u16string CommandLineErrorText(const CommandLineError& error);
std::u16string UsageText(texts::Language language = texts::CurrentLanguage());

// WM_COPYDATA's dwData for handed-over arguments ("VLM1").
inline constexpr uint32_t kHandOffTag = 0x564C4D31;
// Whether a block of that many UTF-16 units is one that DecodeHandOff takes.
bool FitsHandOff(size_t units);
// Each argument followed by a NUL, as UTF-16.
std::vector<char16_t> EncodeHandOff(const std::vector<std::u16string>& args);
// The arguments back, or nullopt for anything not made by EncodeHandOff (odd size, no final NUL,
// too long or too many arguments).
std::optional<std::vector<std::u16string>> DecodeHandOff(const void* data, size_t bytes);

}  // namespace app
