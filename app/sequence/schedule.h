#pragma once
// When a sequence's steps happen. Each step starts at the run's start plus the sum of the waits before it,
// reckoned anew for every step from whole milliseconds, so nothing adds up over a long run or many passes;
// the speed (percent) scales every wait and hold. A step becomes timed actions: pointer moves, button
// presses and releases (a click without hold is one press-and-release, as the plain clicks make it), and
// key presses and releases. Times are microseconds of any steady clock.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/sequence/sequence.h"

namespace sequence {

struct Action {
    // Nothing: a step that acts on nothing (a move to where the pointer is) still starts at its time.
    enum class Kind : uint8_t { Move, Press, Release, Click, KeyDown, KeyUp, Nothing } kind = Kind::Move;
    Button button = Button::Left;  // Press, Release, Click
    Point at;                      // Move
    uint8_t vk = 0;                // KeyDown, KeyUp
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
};

// One pass through the steps, as times from the pass's start in milliseconds at normal speed.
class Schedule {
  public:
    Schedule() = default;
    explicit Schedule(const Sequence& steps);

    struct Planned {
        int64_t atMs;  // from the pass's start, at normal speed
        Action action;
        bool startsStep;  // the first action of its step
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
    // plays, for a sequence without steps.
    bool Start(const Sequence& steps, int32_t repeat, int32_t speed, int64_t nowUs);

    struct Due {
        std::vector<Action> actions;
        uint32_t stepsStarted = 0;
        bool finished = false;  // the run is over: the last pass has ended
        int64_t nextUs = 0;     // when the next action is due (may be now), unless finished
        bool cut = false;       // ended at `maxActions`: more may be due at once
    };
    // Everything due by `nowUs`, in order, at most `maxActions` of it (so that a long stretch of steps
    // without waits is made in parts, between which a stop can come). Each tick begins at most one
    // pass, so a run of passes without waits never turns into a burst; a tick more than kStallUs late
    // moves the rest of the run on by its lateness, as the click timer starts afresh after a stall.
    Due Tick(int64_t nowUs, size_t maxActions = SIZE_MAX);
    // Ends the run: the releases of the buttons and keys still down.
    std::vector<Action> Stop();

    bool playing() const { return playing_; }
    bool ButtonDown(Button button) const { return buttonsDown_ & (1u << static_cast<int>(button)); }
    const std::vector<uint8_t>& keysDown() const { return keysDown_; }
    int64_t stepsMade() const { return stepsMade_; }
    int64_t pass() const { return pass_; }

    static constexpr int64_t kStallUs = 20'000;

  private:
    void Note(const Action& action);

    Schedule schedule_;
    int32_t repeat_ = 0, speed_ = kNormalSpeed;
    int64_t startUs_ = 0;
    int64_t pass_ = 0;
    size_t next_ = 0;
    bool playing_ = false;
    uint8_t buttonsDown_ = 0;
    std::vector<uint8_t> keysDown_;  // in the order they went down
    int64_t stepsMade_ = 0;
};

}  // namespace sequence
