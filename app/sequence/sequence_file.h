#pragma once
// The sequence file: UTF-8 text (a byte-order mark allowed) or UTF-16 with its mark, one step a line, LF or CRLF, '#'
// to the end of a line a comment, blank lines ignored, words in any case:
//
//   click|double BUTTON POSITION [hold MS] [wait MS]
//   press|release BUTTON POSITION [wait MS]
//   key COMBINATION [hold MS] [wait MS]
//   move POSITION [wait MS]
//   scroll up|down|left|right NOTCHES POSITION [wait MS]
//   type "TEXT" [each MS] [wait MS]
//   until POSITION is|not #RRGGBB [tolerance N] [timeout MS] [else stop|next]
//
// BUTTON is left, right or middle; POSITION is X,Y (32-bit pixels, blanks around the comma allowed) or
// here; COMBINATION is written as the hotkey fields show it ("Ctrl + F5", spaces optional). A wait or hold
// may be a range A~B, drawn at each pass. In TEXT, \" is a quote and \\ a backslash; a '#' inside the
// quotes is the text's, and so is one
// that begins the colour after is or not. A file is taken whole or refused whole, with the line and the fault.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "app/sequence/sequence.h"

namespace sequence {

enum class Fault {
    FileTooLarge,
    TooManySteps,
    LineTooLong,
    NotUtf8,
    UnknownAction,
    MissingButton,
    UnknownButton,
    MissingPosition,
    BadPosition,
    MissingKey,
    UnknownKey,
    MissingNumber,
    BadNumber,
    WaitOutOfRange,
    HoldOutOfRange,
    HoldNotAllowed,
    HoldLongerThanWait,
    RepeatedOption,
    UnexpectedText,
    AlreadyPressed,
    NotPressed,
    NeverReleased,
    MissingDirection,
    UnknownDirection,
    MissingNotches,
    BadNotches,
    MissingText,
    UnterminatedText,
    BadEscape,
    EmptyText,
    TextLongerThanWait,
    MissingCondition,
    BadColor,
    ToleranceOutOfRange,
    TimeoutOutOfRange,
    EachOutOfRange,
    BadElse,
    BadRange,
    OptionNotAllowed,
};

struct ParseError {
    Fault fault;
    int64_t line = 0;     // 1-based; 0 for the file as a whole
    std::string subject;  // the word at fault, cut to a readable length
    bool operator==(const ParseError&) const = default;
};

std::variant<Sequence, ParseError> ParseSequence(std::string_view bytes);

// "第 3 行：未知的动作“jump”", in the interface's language
std::u16string ParseErrorText(const ParseError& error);
// The fault alone: "未知的动作“jump”"
std::u16string FaultText(const ParseError& error);

// The steps as a file that ParseSequence reads back to the same steps: a "# Vorlim sequence" line, then
// one line a step, CRLF. Hold, each and tolerance are written when they are not 0, wait always (but an
// until has none: its timeout and else are written instead).
std::string FormatSequence(const Sequence& steps);
// One step's line, without its end.
std::string FormatStep(const Step& step);
// A text as a type step writes it: in double quotes, a quote and a backslash escaped.
std::string QuotedText(std::u16string_view text);
// A position as the file writes it: "640,400" or "here".
std::string PositionText(const std::optional<Point>& at);

}  // namespace sequence
