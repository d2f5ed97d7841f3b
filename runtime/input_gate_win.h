#pragma once
// The one way the program's synthesized presses and releases go out. The gate follows what is held
// down; closing it (every stop, and the end of the process by any path) releases all of that at once,
// and from then until it opens again (a start) no press goes out, only the release of something held,
// on whichever thread it is asked for.

#include <windows.h>

#include "runtime/held_input.h"
#include "runtime/system_win.h"

namespace rt {

class InputGate {
  public:
    // Open, and closed at the process's end.
    InputGate();
    ~InputGate();
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    void Open();
    // Releases every button and key held; refuses presses until Open. Once it returns, no press made
    // through the gate goes out, also one asked for on another thread at the same moment. Nothing in it
    // allocates or can fail.
    void Close() noexcept;
    bool IsOpen() const;
    bool AnyHeld() const;

    // mouse_event through `input` with what of `flags` may go out (nothing at all when that is none).
    void MouseEvent(SystemInput& input, DWORD flags);
    void MouseEvent(DWORD flags) { MouseEvent(Input(), flags); }
    void KeyEvent(SystemInput& input, BYTE key, bool up);
    void KeyEvent(BYTE key, bool up) { KeyEvent(Input(), key, up); }
    // A run's own move of the pointer (a sequence's step, a scattered click): refused while closed.
    void MoveCursor(SystemInput& input, int x, int y);
    void MoveCursor(int x, int y) { MoveCursor(Input(), x, y); }
    // A sequence's wheel turn (`delta` in wheel units, MOUSEEVENTF_WHEEL or MOUSEEVENTF_HWHEEL) and typed
    // character (one or two UTF-16 units): refused while closed; neither holds anything down.
    void Wheel(SystemInput& input, bool horizontal, int delta);
    void Wheel(bool horizontal, int delta) { Wheel(Input(), horizontal, delta); }
    void UnicodeChar(SystemInput& input, const wchar_t* units, size_t count);
    void UnicodeChar(const wchar_t* units, size_t count) { UnicodeChar(Input(), units, count); }

  private:
    class Lock;
    static void CloseAtExit(const void* gate);
    friend void ReleaseHeldInputNow() noexcept;
    void ReleaseHeld(SystemInput& input) noexcept;

    mutable SRWLOCK lock_ = SRWLOCK_INIT;
    HeldInput held_;
    bool open_ = true;
};

// What every gate holds goes up now, without waiting for a lock a stuck thread may hold: for the ends
// of the process that run no clean-up (an unhandled exception, std::terminate).
void ReleaseHeldInputNow() noexcept;
// Installs the unhandled-exception filter that does that before the system's own handling goes on.
void ReleaseHeldInputOnCrash() noexcept;

}  // namespace rt
