#pragma once
// What a recording keeps of the user's input, turned into steps: a press and a release at one point make a
// click (a hold over kMaxHoldMs stays a press and a release), two quick clicks at one point a double, a press
// and a release apart a drag (a press, then a release at its own point), a key press with its modifiers a key
// step, wheel turns one way a scroll step: turns without other input between them, each within 250 ms of the
// one before and where the first was (the pointer not moved), their notches added up and rounded to the nearest
// whole one (a high-resolution wheel's parts of a notch add up; half a notch left over counts as one, less is
// dropped). Each wait is the time from its step's start to the next one's, in whole milliseconds; the last one
// runs to the end of the recording.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/sequence/sequence.h"

namespace sequence {

struct RawEvent {
    enum class Kind : uint8_t { ButtonDown, ButtonUp, Key, Wheel } kind = Kind::ButtonDown;
    int64_t timeUs = 0;
    Button button = Button::Left;  // ButtonDown, ButtonUp
    Point at;                      // ButtonDown, ButtonUp, Wheel
    KeyCombo key;                  // Key
    int32_t delta = 0;             // Wheel: as the wheel's messages have it, 120 a notch, up and right positive
    bool horizontal = false;       // Wheel
};

// The system's input stamps (milliseconds in 32 bits, which wrap every 49.7 days) as a count that does not
// wrap: each stamp is read against the one before, so a recording of any length keeps its times as long as
// its stamps come within 24 days of each other.
class StampClock {
  public:
    int64_t Ms(uint32_t stamp);

  private:
    bool started_ = false;
    uint32_t last_ = 0;
    int64_t lastMs_ = 0;
};

// The system's settings that decide what counts as one point and as a double click. The rectangles are those
// of 96 DPI, scaled for the monitor the press is on, since the points are physical pixels.
struct RecordingRules {
    int32_t doubleClickMs = 500;                          // from the first press to the second, less than this
    int32_t doubleClickWidth = 4, doubleClickHeight = 4;  // a rectangle centred on the first press
    int32_t dragWidth = 4, dragHeight = 4;                // a release inside it is at the press's point
    std::function<uint32_t(Point)> dpiAt;                 // of the monitor a point is on; none: 96 everywhere
};

struct RecordedSteps {
    Sequence steps;
    // There were more than the bound: the first ones are kept, up to a step where no button is held.
    bool cut = false;
};

// A release without its press, or a press never released, is left out. At most `maxSteps` steps.
RecordedSteps StepsFromRecording(const std::vector<RawEvent>& events,
                                 int64_t endUs,
                                 const RecordingRules& rules,
                                 size_t maxSteps = kMaxSteps);

}  // namespace sequence
