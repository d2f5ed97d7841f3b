#pragma once
// The one way a sequence acts on the system: every move, press, release and key of a run, and every
// release at a stop, goes through PerformAction.

#include "app/sequence/schedule.h"

namespace sequence {

void PerformAction(const Action& action);

}  // namespace sequence
