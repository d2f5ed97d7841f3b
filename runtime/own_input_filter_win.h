#pragma once
// While it lives, no window of the program's own (rt::IsProgramWindow) acts on the input the program
// synthesized itself (our mark): such mouse messages are dropped as they are taken from the queue, wherever they wait
// in it and by whichever message loop (ours, a message box's, a menu's), and such keys arrive as nothing. The clicks
// still reach every other program: only our own buttons, links, pictures and menus ignore them.

#include "runtime/handles_win.h"

namespace rt {

class OwnInputFilter {
  public:
    OwnInputFilter();
    OwnInputFilter(const OwnInputFilter&) = delete;
    OwnInputFilter& operator=(const OwnInputFilter&) = delete;

  private:
    UniqueHook mouse_, messages_;
};

}  // namespace rt
