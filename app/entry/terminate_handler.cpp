// See README.md here for the toolchain this was checked with and how to drop it.
// The program's own default for std::terminate, replacing the C++ library's. That one writes the
// type of an uncaught exception to the standard error stream, which a GUI program does not have, and
// brings the library's whole symbol demangler (a tenth of the program) to do it. Ending at once is
// what is left of it, once every button and key the program holds down has gone up: an end that runs
// no clean-up must not leave them down.

#include <cstdlib>
#include <exception>

#include "runtime/input_gate_win.h"

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    rt::ReleaseHeldInputNow();
    std::abort();
}

}  // namespace __gnu_cxx
