#pragma once
// A sequence played on the precise clock: a form timer whose every next interval is aimed at the next
// action's absolute deadline, so lateness never adds up. Every action goes through PerformAction. Stop
// releases whatever the run holds down, and nothing is pressed after it.

#include <cstdint>
#include <functional>

#include "app/sequence/schedule.h"
#include "runtime/input_gate_win.h"
#include "runtime/timer_win.h"

namespace sequence {

class SequencePlayer {
  public:
    // The timer lives on `host`, which must be loaded while the sequence plays; every press goes
    // through `gate`.
    SequencePlayer(rt::Form& host, rt::InputGate& gate);
    SequencePlayer(const SequencePlayer&) = delete;
    SequencePlayer& operator=(const SequencePlayer&) = delete;
    ~SequencePlayer();

    // Plays `repeat` passes (0: until stopped) at `speed` percent; the first step at once. A run already
    // playing is stopped first. False, and nothing plays, for a sequence without steps.
    bool Start(const Sequence& steps, int32_t repeat, int32_t speed);
    // Ends the run; the buttons and keys it holds down go up. Nothing is said of a stop (no onFinished).
    void Stop();
    bool Playing() const { return player_.playing(); }
    int64_t stepsMade() const { return player_.stepsMade(); }

    // The steps each tick started (the count label counts steps), and the run's end by itself.
    std::function<void(uint32_t steps)> onStepsMade;
    std::function<void()> onFinished;

    // Runs a tick as the timer would; tests call it instead of waiting.
    void Tick();
    rt::FormTimer timer;

    // A tick up to this early does what is due by then: the timer counts whole milliseconds.
    static constexpr int64_t kEarlyUs = 500;

  private:
    rt::InputGate& gate_;
    Player player_;
};

}  // namespace sequence
