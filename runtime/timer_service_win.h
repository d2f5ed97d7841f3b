#pragma once
// The clock behind the form timers: periodic ticks delivered on the GUI thread.

#include <functional>

namespace rt::timing {

// Starts periodic ticks for `key`, or restarts them with a new interval (the countdown starts anew).
void Start(const void* key, int intervalMs, std::function<void()> tick);
// Stops the ticks of `key`; no tick of it runs afterwards.
void Stop(const void* key);

}  // namespace rt::timing
