#pragma once
// While it lives, no window of the program's own (rt::IsProgramWindow) acts on the input the program
// synthesized itself (our mark): such mouse messages are dropped as they are taken from the queue, wherever they wait
// in it and by whichever message loop (ours, a message box's, a menu's), and such keys arrive as nothing. The clicks
// still reach every other program: only our own buttons, links, pictures and menus ignore them.
// A press of the user's that the system paired with a dropped click of ours into a double click stays
// a press.

#include "runtime/handles_win.h"

namespace rt {

// The hooks cost every message the thread takes (a few requests to the window server under Wine), so
// they are in only while the program's own input may be on its way: from a start until, after the stop,
// no input waits in the thread's queue any more.
class OwnInputFilter {
  public:
    OwnInputFilter() = default;
    OwnInputFilter(const OwnInputFilter&) = delete;
    OwnInputFilter& operator=(const OwnInputFilter&) = delete;
    ~OwnInputFilter();

    // A run starts: the hooks go in (they stay in if they are).
    void Arm();
    // The run has stopped, so no more of our input comes: the hooks go out once the queue holds no input.
    void DisarmWhenDrained();
    bool Armed() const { return static_cast<bool>(mouse_); }

  private:
    static void CALLBACK CheckDrained(HWND, UINT, UINT_PTR, DWORD);
    void StopWatching();

    UniqueHook mouse_, messages_;
    UINT_PTR drainTimer_ = 0;
};

}  // namespace rt
