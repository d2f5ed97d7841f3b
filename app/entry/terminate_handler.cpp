// See README.md here for the toolchain this was checked with and how to drop it.
// The program's own default for std::terminate, replacing the C++ library's. That one writes the
// type of an uncaught exception to the standard error stream, which a GUI program does not have, and
// brings the library's whole symbol demangler (a tenth of the program) to do it. Ending at once is
// what is left of it.

#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
