#pragma once
// A sequence played on the precise clock, each step at its absolute deadline, so lateness never adds
// up. While the GUI thread answers, the timing thread makes the steps itself at their deadlines, as it
// makes a plain run's clicks; otherwise (the pointer over a window of ours, the GUI thread not
// answering for a quarter second, a stand-in for the input that is not made for that thread) a form
// timer aimed at the next deadline makes them on the GUI thread. Every action goes through
// PerformAction. Stop releases whatever the run holds down, and nothing is pressed after it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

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
    // Once it returns, no step is made on either thread.
    void Stop();
    bool Playing() const;
    int64_t stepsMade() const;

    // The steps started (the count label counts steps), and the run's end by itself; both on the GUI
    // thread, for the steps the timing thread made about once a frame.
    std::function<void(uint32_t steps)> onStepsMade;
    std::function<void()> onFinished;
    // Before onFinished, when an `until` step (its index) timed out and stopped the run.
    std::function<void(size_t step)> onTimedOut;

    // Runs a tick as the timer would on the GUI thread; tests call it instead of waiting.
    void Tick();
    rt::FormTimer timer;

    // A tick on the GUI thread up to this early does what is due by then: the timer counts whole
    // milliseconds. The timing thread wakes at the deadline itself, so it takes less.
    static constexpr int64_t kEarlyUs = 500;
    static constexpr int64_t kTimingThreadEarlyUs = 100;
    // The most actions made at once, and the longest a stretch of them may take, before a stop may
    // come between.
    static constexpr size_t kActionsAtOnce = 16;
    static constexpr int64_t kStretchUs = 1000;

  private:
    struct Made {
        uint32_t steps = 0;
        bool finished = false;
        bool more = false;     // more is due at once (the stretch ended first)
        bool newPass = false;  // the next pass is due at once, but a pass begins only once a tick
        int64_t nextUs = 0;    // unless finished
        std::optional<size_t> timedOutStep;
    };
    // Makes what is due by `nowUs` + `earlyUs`, within one stretch. Under lock_.
    Made MakeDue(int64_t earlyUs);
    int64_t ActOnTimingThread();
    void TellMadeOffThread();

    rt::InputGate& gate_;
    mutable std::mutex lock_;  // the run, shared by the two threads; taken before the gate's
    Player player_;
    std::optional<Point> lastMove_;      // under lock_
    std::atomic<bool> stopping_{false};  // a stop is under way: no more steps on either thread
    std::atomic<uint32_t> untoldSteps_{0};
    std::atomic<bool> untoldEnd_{false};
    static constexpr size_t kNoStep = SIZE_MAX;
    std::atomic<size_t> untoldTimedOut_{kNoStep};
};

}  // namespace sequence
