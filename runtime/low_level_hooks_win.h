#pragma once
// The program's low-level keyboard and mouse hooks, on a thread of their own that does nothing else,
// and in only while some sink wants them. The system calls such a hook for every input of the desktop
// and, without a word, removes one that has not answered in time: a thread that also runs windows, or
// waits on a lock that a click in progress holds, cannot promise that. Sinks run on the hook thread and
// must never wait on the GUI thread or the input gate.

#include <windows.h>

#include <cstdint>

namespace rt {

class LowLevelSink {
  public:
    // On the hook thread. True: the event is kept from the rest of the system.
    virtual bool OnKey(WPARAM message, const KBDLLHOOKSTRUCT& event);
    virtual bool OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event);

  protected:
    virtual ~LowLevelSink() = default;
};

namespace low_level_hooks {

enum Kinds : unsigned { kKeyboard = 1, kMouse = 2 };

// Any thread but the hook thread. The sink is called from now on for the kinds asked for; false, and
// nothing added, when the system refused a hook.
bool Add(LowLevelSink& sink, unsigned kinds);
// Once it returns, the sink is never called again. The hooks go with the last sink, the thread with them.
void Remove(LowLevelSink& sink);

// Whether the system still calls the hooks: each call sends a marked event of each kind in through them
// (the hooks keep it from everyone else) and tells whether those of the call before came back. False
// once a hook has been removed behind the program's back.
bool StillCalled();

// Tests: takes the hooks away without a word, as the system does with a hook that answers too late.
void DropHooksForTesting();

// The mark of those events.
inline constexpr ULONG_PTR kProbeMark = 0x566f'7270;

}  // namespace low_level_hooks

}  // namespace rt
