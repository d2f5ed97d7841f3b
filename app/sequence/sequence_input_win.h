#pragma once
// The one way a sequence acts on the system: every move, press, release and key of a run, and every
// release at a stop, goes through PerformAction, its presses, releases and keys through the input gate
// of the stop rule. Wheel turns go one notch at a time (a program that reads a big delta as one notch would
// scroll short); a typed character goes as Unicode input, whatever the keyboard layout, and is never a key
// combination. An `until` reads the screen through ScreenPixels.

#include "app/sequence/schedule.h"

namespace rt {
class InputGate;
}

namespace sequence {

void PerformAction(rt::InputGate& gate, const Action& action);

// The screen's pixels as a sequence reads them: a screen DC of each read's own, so any thread may read.
// "here" is where the pointer is at that moment.
const PixelSource& ScreenPixels();

}  // namespace sequence
