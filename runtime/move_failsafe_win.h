#pragma once
// The failsafe "移动鼠标即停止": while a run goes on, a move of the pointer by the user farther than a
// limit posts a message to the window, which stops everything. Watched on the hook thread; the
// program's own moves (its marked input, and every SetCursorPos of the system seam) never count.

#include <windows.h>

#include <cstdint>

#include "runtime/low_level_hooks_win.h"
#include "runtime/move_trip.h"

namespace rt {

class MoveFailsafe : private LowLevelSink {
  public:
    MoveFailsafe() = default;
    MoveFailsafe(const MoveFailsafe&) = delete;
    MoveFailsafe& operator=(const MoveFailsafe&) = delete;
    ~MoveFailsafe() { End(); }

    // From the pointer's place now; posts `message` to `window` once, with this watch's number as its
    // wParam. False when the system refused the hook. One failsafe watches at a time.
    bool Begin(int32_t limitPx, HWND window, UINT message);
    // Once it returns, nothing is posted any more.
    void End();
    bool Watching() const { return watching_; }
    bool IsCurrent(WPARAM posted) const { return watching_ && posted == number_; }

    // On the hook thread; tests call it with events of their own.
    bool OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event) override;

  private:
    HWND window_ = nullptr;
    UINT message_ = 0;
    WPARAM number_ = 0;
    bool watching_ = false;
};

// The program has put the pointer there (the system seam's SetCursorPos): the failsafe moves with it.
void NoteOwnCursorMove(int x, int y);

}  // namespace rt
