#pragma once
// Form timers: Enabled and Interval (ms). A new interval restarts the countdown (the same one set again in a
// tick of the system clock changes nothing: its periods keep their phase, so the countdown began at that
// tick's deadline); ticks run on the GUI thread, also inside modal message boxes and menus. A tick never
// runs inside a tick of the same timer.
// A timer that only keeps a display up to date may rest while nothing it draws is on screen.

#include <cstdint>
#include <functional>

#include "runtime/form_win.h"

namespace rt {

// How a timer keeps time. Only the click timer needs the precise clock, whose timing thread wakes the
// GUI thread at each deadline; a timer that drives a display takes the system's window timer, which
// wakes the GUI thread alone, at the system's granularity (10 ms at least).
enum class TimerClock { System, Precise };

class FormTimer final : private FormPart, private ShownWatcher {
  public:
    FormTimer(Form& form, int interval, bool enabled = false, TimerClock clock = TimerClock::System);
    FormTimer(const FormTimer&) = delete;
    FormTimer& operator=(const FormTimer&) = delete;
    ~FormTimer();

    bool Enabled();
    void SetEnabled(bool enabled);
    int Interval();
    void SetInterval(int milliseconds);

    // Runs the tick handler as the timer would; tests call it instead of waiting.
    void Tick();
    std::function<void()> onTick;

    // A tick that the timing thread may carry out itself at the deadline, in place of `onTick` (precise
    // clock only; see timing::OffThreadTicks for when): `act` must touch only what is safe on that
    // thread. `onMadeOffThread(n)` then tells the GUI thread of n of them, about once a frame, and at
    // once when the timer stops or takes another interval. Empty: every tick runs `onTick`. Once this
    // returns, no `act` given before runs any more. A stop (Enabled false, Interval 0, the form's
    // unload) ends it too: only a later call arms it again, so no start runs the act of a run before.
    void SetOffThreadTick(std::function<void()> act);
    // The same for a tick that keeps a schedule of its own (see timing::OffThreadTicks): `act` returns the
    // microseconds to its next deadline. Its ticks on the GUI thread start the timer anew (SetInterval),
    // aimed at that deadline, and the act takes over from there.
    void SetPacedOffThreadTick(std::function<int64_t()> act);
    std::function<void(uint32_t)> onMadeOffThread;

    // True while the timer runs: enabled with an interval above 0, on a loaded form (also while it rests).
    bool Running() const { return running_; }
    TimerClock Clock() const { return clock_; }

    // Makes this a display timer that rests while `shown` is false: its clock is stopped meanwhile, Enabled
    // and Running stay as they are. `shown` is asked whenever a form comes on screen or leaves it. When the
    // display comes back the clock starts again, with a tick at once if it has ticked since it was switched
    // on, so that nothing stale shows; else the first tick comes an interval later, as at a start.
    void RestWhileHidden(std::function<bool()> shown);
    // True while running but resting: no tick comes until the display is shown.
    bool Resting() const { return resting_; }

    // Lets a display timer whose ticks may come at any phase tick together with a slower timer (one at
    // least twice its interval) on the system clock: when that one ticks, this one ticks right after it
    // (early, or at its own deadline if that has just come) and counts its next interval from there. So
    // both come in the same wake-up of the program instead of two.
    void TickAlongWithSlowerTimers();

  private:
    void FormLoaded() override { Restart(); }
    void FormDestroyed() override;  // back to the design values
    void FormShownChanged() override;
    void Restart();
    uint32_t StartClock();
    void ClockTick();
    static void TickAlong(const void* waking, int wakingInterval);
    void Stop(bool tellMade = true);
    void OffThreadToService();
    void MadeOffThread(uint32_t ticks);

    Form& form_;
    const int designInterval_;
    const bool designEnabled_;
    const TimerClock clock_;
    bool enabled_;
    int interval_;
    bool running_ = false;
    bool inTick_ = false;
    std::function<void()> offThreadAct_;
    std::function<int64_t()> pacedAct_;
    std::function<bool()> shown_;  // empty: never rests
    bool resting_ = false;
    bool tickedSinceOn_ = false;
    bool alongSlower_ = false;
    bool tickedAlong_ = false;  // since its last tick of its own
    int64_t nextDeadline_ = 0;  // of the system clock, as counted from its start (performance counter)
};

}  // namespace rt
