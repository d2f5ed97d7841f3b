// See README.md here for the toolchain this was checked with and how to drop it.
// The program's report of a lock or thread that the system refused (std::mutex, std::thread), in
// place of the C++ library's std::system_error, whose object file brings the library's second string
// implementation. The program only: its tests use streams, which need that object anyway, and two
// definitions cannot be linked together. Code of the program that needs std::error_code or
// std::system_error itself makes the link fail on this function; it then goes.

#include <exception>

namespace {

class SystemRefusal : public std::exception {
  public:
    const char* what() const noexcept override { return "a lock or thread was refused by the system"; }
};

}  // namespace

namespace std {

void __throw_system_error(int) {
    throw SystemRefusal();
}

}  // namespace std
