#pragma once
// Recording: low-level mouse and keyboard hooks on the hook thread, only while recording, that keep the
// user's own button presses and releases, wheel turns and key presses. Should the system take the hooks away all the
// same, the recording ends within a second, keeps what it has and says so. Input made by a program (ours or any other)
// is left out, and so is whatever is done on this program's windows: a mouse button over one of them, a key while one
// of them has the focus. The key that ends the recording (Escape, with any modifiers or none, or the stop hotkey)
// is never kept; Escape is also kept from the window it would reach. Every time is the event's own stamp, not
// when the hook ran, so a busy machine does not shorten the waits.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "app/sequence/recording.h"
#include "runtime/handles_win.h"
#include "runtime/low_level_hooks_win.h"
#include "runtime/timer_win.h"

namespace sequence {

class SequenceRecorder : public rt::LowLevelSink {
  public:
    // `host` carries the timer that looks after the hooks while recording.
    explicit SequenceRecorder(rt::Form& host);
    SequenceRecorder(const SequenceRecorder&) = delete;
    SequenceRecorder& operator=(const SequenceRecorder&) = delete;
    ~SequenceRecorder();

    // Installs the hooks; false when the system refused them (nothing is recorded then).
    bool Start();
    // Removes the hooks and gives the steps of what was recorded, up to now.
    Sequence Stop();
    bool Recording() const { return recording_.load(std::memory_order_acquire); }
    // The recording last stopped was cut at a bound: of its events (it ended there by itself, as by Escape) or
    // of its steps (the first ones were kept, ending where no button is held).
    bool cut() const { return cut_; }

    // The stop hotkey, whose key ends a recording as Escape does (none: Escape only).
    void SetStopKey(std::optional<KeyCombo> key);
    // Escape or the stop key was pressed: the recording has been stopped, `ended` gets its steps.
    std::function<void(Sequence steps)> onEnded;
    // The system took the hooks away: the recording has ended as above (`onEnded` first), with what it had.
    std::function<void()> onHooksLost;

    // What the hooks do with one event, on the hook thread; true when the event is kept from the rest of
    // the system. Tests call them with events of their own.
    bool OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event) override;
    bool OnKey(WPARAM message, const KBDLLHOOKSTRUCT& event) override;
    size_t eventCount() const;

    // More events than any file could keep are not taken: the recording ends there.
    static constexpr size_t kMaxEvents = 4 * kMaxSteps;

    // How often the hooks are looked after while recording.
    static constexpr int kHookCheckMs = 500;

  private:
    static LRESULT CALLBACK NoticeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void Add(const RawEvent& event);
    uint8_t HeldModifiers() const;
    void EndAt(int64_t ms);
    void EndSoon();
    void End();
    void CheckHooks();
    void Unhook();

    std::atomic<bool> recording_{false};
    bool hooked_ = false;  // GUI thread: the sink is in (also a moment after the recording, see Stop)
    bool cut_ = false;     // GUI thread
    // Shared with the hook thread, which holds it only for a moment.
    mutable std::mutex lock_;
    std::vector<RawEvent> events_;
    std::optional<KeyCombo> stopKey_;
    bool keyDown_[256] = {};  // as the hook saw them, to tell a key's first press from its repeats
    bool escapeTaken_ = false;
    bool eventsCut_ = false;
    StampClock clock_;              // the events' own stamps, the times of the recording
    std::optional<int64_t> endMs_;  // ended by a key: its stamp
    std::atomic<bool> endAsked_{false};
    rt::UniqueWindow notices_;  // the hook thread tells the GUI thread of the end through it
    rt::FormTimer hookCheck_;
};

// The recording rules of this system: its double-click time and rectangle, and its drag rectangle.
RecordingRules SystemRecordingRules();

}  // namespace sequence
