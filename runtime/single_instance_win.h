#pragma once
// Whether another copy of the program runs: a named kernel object held for the life of the process.

#include <string>

namespace rt {

// The first call creates the object; every call answers for this process.
bool AnotherInstanceIsRunning();

// Tests use a name of their own and start afresh.
void ResetInstanceCheckForTesting(std::wstring name);

}  // namespace rt
