#pragma once
// When a sequence's steps happen. Each step starts at the run's start plus the sum of the waits before it,
// reckoned anew for every step from whole milliseconds, so nothing adds up over a long run or many passes;
// the speed (percent) scales every wait and hold. A step becomes timed actions: pointer moves, button
// presses and releases (a click without hold is one press-and-release, as the plain clicks make it), key
// presses and releases, wheel turns and typed characters. A wait or hold that is a range is drawn afresh at
// each pass. An `until` holds the rest of its pass back until the screen shows its colour (or its timeout),
// and the steps after it count from that moment. Times are microseconds of any steady clock.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/sequence/sequence.h"

namespace sequence {

struct Action {
    // Nothing: a step that acts on nothing (a move to where the pointer is) still starts at its time.
    // Until: the player's own, the wait of an `until` step; it never reaches the system.
    enum class Kind : uint8_t {
        Move,
        Press,
        Release,
        Click,
        KeyDown,
        KeyUp,
        Nothing,
        Wheel,
        Char,
        Until
    } kind = Kind::Move;
    Button button = Button::Left;                       // Press, Release, Click
    Point at;                                           // Move
    uint8_t vk = 0;                                     // KeyDown, KeyUp
    ScrollDirection direction = ScrollDirection::Down;  // Wheel
    int32_t notches = 0;                                // Wheel
    char32_t ch = 0;                                    // Char: one character, as Unicode input
    bool operator==(const Action&) const = default;

    static Action None() {
        Action a;
        a.kind = Kind::Nothing;
        return a;
    }
    static Action MoveTo(Point at) {
        Action a;
        a.at = at;
        return a;
    }
    static Action Mouse(Kind kind, Button button) {
        Action a;
        a.kind = kind;
        a.button = button;
        return a;
    }
    static Action Key(Kind kind, uint8_t vk) {
        Action a;
        a.kind = kind;
        a.vk = vk;
        return a;
    }
    static Action Scroll(ScrollDirection direction, int32_t notches) {
        Action a;
        a.kind = Kind::Wheel;
        a.direction = direction;
        a.notches = notches;
        return a;
    }
    static Action Character(char32_t ch) {
        Action a;
        a.kind = Kind::Char;
        a.ch = ch;
        return a;
    }
};

// A whole number from `low` to `high` inclusive, for a range's draw.
class Draw {
  public:
    explicit Draw(uint64_t seed) : state_(seed) {}
    int32_t Between(int32_t low, int32_t high);

  private:
    uint64_t state_;
};

// Where an `until` reads the screen: the colour of the pixel at `at` (none: where the pointer is), or none
// when it cannot be read. Called on whichever thread plays the sequence.
class PixelSource {
  public:
    virtual std::optional<Color> PixelAt(std::optional<Point> at) const = 0;

  protected:
    ~PixelSource() = default;
};
// The source a tick uses when it is handed none (none at first: an `until` is then never met).
void SetDefaultPixelSource(const PixelSource* source);
const PixelSource* DefaultPixelSource();

// One pass through the steps, as times from the pass's start in milliseconds at normal speed.
class Schedule {
  public:
    Schedule() = default;
    // The ranges at their lower ends, or drawn by `draw`.
    explicit Schedule(const Sequence& steps, Draw* draw = nullptr);

    struct Planned {
        int64_t atMs;  // from the pass's start, at normal speed
        Action action;
        bool startsStep;  // the first action of its step
        size_t step = 0;  // its index in the sequence
    };
    const std::vector<Planned>& actions() const { return actions_; }
    // The sum of the waits: the length of a pass at normal speed.
    int64_t passMs() const { return passMs_; }

    // Microseconds from the run's start to the action `index` of pass `pass` (from 0) at `speed` percent;
    // index == actions().size() is the end of that pass. Saturates instead of overflowing.
    int64_t TimeUs(int64_t pass, size_t index, int32_t speed) const;

  private:
    std::vector<Planned> actions_;
    int64_t passMs_ = 0;
};

// Milliseconds at normal speed as microseconds at `speed` percent, rounded down, saturating.
int64_t ScaledUs(int64_t ms, int32_t speed);

struct TimedAction {
    int64_t atUs;
    Action action;
    bool operator==(const TimedAction&) const = default;
};
// Every action of `repeat` passes (at least 1) from `startUs`, in order.
std::vector<TimedAction> Flatten(const Sequence& steps, int32_t repeat, int32_t speed, int64_t startUs);

// A run of a sequence: what is due at each tick, and what is down. After Stop (or the run's end) nothing
// more is pressed; Stop gives the releases of whatever is still down, and nothing else.
class Player {
  public:
    // `repeat` passes (0: until stopped) at `speed` percent (clamped to the bounds). False, and nothing
    // plays, for a sequence without steps. `seed` draws the ranges (0: a seed of its own).
    bool Start(const Sequence& steps, int32_t repeat, int32_t speed, int64_t nowUs, uint64_t seed = 0);

    struct Due {
        std::vector<Action> actions;
        uint32_t stepsStarted = 0;
        bool finished = false;  // the run is over: the last pass has ended, or an `until` stopped it
        int64_t nextUs = 0;     // when the next action is due (may be now), unless finished
        bool cut = false;       // ended at `maxActions`: more may be due at once
        // The `until` step (its index) whose timeout stopped the run; `actions` then ends with the
        // releases of what was down.
        std::optional<size_t> timedOutStep;
    };
    // Everything due by `nowUs`, in order, at most `maxActions` of it (so that a long stretch of steps
    // without waits is made in parts, between which a stop can come). Each tick begins at most one
    // pass, so a run of passes without waits never turns into a burst; a tick more than kStallUs late
    // moves the rest of the run on by its lateness, as the click timer starts afresh after a stall. An
    // `until` reads `pixels` (none: the default source) when it is due and then at least every
    // kUntilPollUs; its timeout is real time, whatever the speed.
    Due Tick(int64_t nowUs, const PixelSource* pixels = nullptr, size_t maxActions = SIZE_MAX);
    // Ends the run: the releases of the buttons and keys still down.
    std::vector<Action> Stop();

    bool playing() const { return playing_; }
    bool ButtonDown(Button button) const { return buttonsDown_ & (1u << static_cast<int>(button)); }
    const std::vector<uint8_t>& keysDown() const { return keysDown_; }
    int64_t stepsMade() const { return stepsMade_; }
    int64_t pass() const { return pass_; }

    bool waitingUntil() const { return untilDeadlineUs_.has_value(); }

    static constexpr int64_t kStallUs = 20'000;
    static constexpr int64_t kUntilPollUs = 4'000;

  private:
    void Note(const Action& action);
    // When the action `index` of the current pass is due.
    int64_t DueUs(size_t index) const;
    // The steps after the current action count from `atUs`.
    void CountFrom(int64_t atUs);
    void NextPass();

    Sequence steps_;
    bool drawn_ = false;  // some wait or hold is a range
    Draw draw_{1};
    Schedule schedule_;
    int32_t repeat_ = 0, speed_ = kNormalSpeed;
    // The current pass starts passMs_ after originMs_ (both at normal speed, since the run's start), and
    // originMs_ is at originUs_: every deadline is reckoned anew from these, so nothing adds up.
    int64_t originUs_ = 0, originMs_ = 0, passMs_ = 0;
    int64_t pass_ = 0;
    size_t next_ = 0;
    std::optional<int64_t> untilDeadlineUs_;  // while the current action is an `until` that waits
    bool playing_ = false;
    uint8_t buttonsDown_ = 0;
    std::vector<uint8_t> keysDown_;  // in the order they went down
    int64_t stepsMade_ = 0;
};

}  // namespace sequence
