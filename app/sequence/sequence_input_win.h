#pragma once
// The one way a sequence acts on the system: every move, press, release and key of a run, and every
// release at a stop, goes through PerformAction, its presses, releases and keys through the input gate
// of the stop rule.

#include "app/sequence/schedule.h"

namespace rt {
class InputGate;
}

namespace sequence {

void PerformAction(rt::InputGate& gate, const Action& action);

}  // namespace sequence
