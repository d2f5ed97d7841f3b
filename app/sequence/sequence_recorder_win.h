#pragma once
// Recording: low-level mouse and keyboard hooks, only while recording, that keep the user's own button
// presses and releases and key presses. Input made by a program (ours or any other) is left out, and so is
// whatever is done on this program's windows: a mouse button over one of them, a key while one of them
// has the focus. The key that ends the recording (Escape, or the stop hotkey) is never kept; Escape is
// also kept from the window it would reach.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/sequence/recording.h"
#include "runtime/handles_win.h"
#include "runtime/timer_win.h"

namespace sequence {

struct HookTraits {
    static HHOOK Invalid() { return nullptr; }
    static void Close(HHOOK h) { UnhookWindowsHookEx(h); }
};
using UniqueHook = rt::UniqueHandle<HHOOK, HookTraits>;

class SequenceRecorder {
  public:
    // `host` carries the timer that ends a recording after the hook has returned.
    explicit SequenceRecorder(rt::Form& host);
    SequenceRecorder(const SequenceRecorder&) = delete;
    SequenceRecorder& operator=(const SequenceRecorder&) = delete;
    ~SequenceRecorder();

    // Installs the hooks; false when the system refused them (nothing is recorded then).
    bool Start();
    // Removes the hooks and gives the steps of what was recorded, up to now.
    Sequence Stop();
    bool Recording() const { return static_cast<bool>(mouseHook_); }

    // The stop hotkey, whose key ends a recording as Escape does (none: Escape only).
    void SetStopKey(std::optional<KeyCombo> key) { stopKey_ = key; }
    // Escape or the stop key was pressed: the recording has been stopped, `ended` gets its steps.
    std::function<void(Sequence steps)> onEnded;

    // What the hooks do with one event; true when the event is kept from the rest of the system. Tests
    // call them with events of their own.
    bool OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event);
    bool OnKey(WPARAM message, const KBDLLHOOKSTRUCT& event);
    size_t eventCount() const { return events_.size(); }

    // More events than any file could keep are not taken.
    static constexpr size_t kMaxEvents = 4 * kMaxSteps;

  private:
    static LRESULT CALLBACK MouseProc(int code, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp);
    void Add(const RawEvent& event);
    uint8_t HeldModifiers() const;
    void EndSoon();

    UniqueHook mouseHook_, keyboardHook_;
    std::vector<RawEvent> events_;
    std::optional<KeyCombo> stopKey_;
    bool keyDown_[256] = {};  // as the hook saw them, to tell a key's first press from its repeats
    bool escapeTaken_ = false;
    rt::FormTimer endTimer_;
};

// The recording rules of this system: its double-click time and rectangle, and its drag rectangle.
RecordingRules SystemRecordingRules();

}  // namespace sequence
