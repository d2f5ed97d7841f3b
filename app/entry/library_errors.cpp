// See README.md here for the toolchain this was checked with and how to drop it.
// The C++ library's reports of misuse (a length beyond max_size(), a position past the end...), as
// exceptions of the program's own. The library's versions build std::length_error and its kin, whose
// reference-counted message strings bring a second string implementation and its dependencies into
// the program: a fifth of its size. These throw the same kinds of failure with the library's fixed
// message; catch them as std::exception (nothing in the program asks for the exact type). Every
// function of the library's set is defined, so its own object file is never linked beside them.

#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryError : public std::exception {
  public:
    explicit LibraryError(const char* message) : message_(message ? message : "C++ library error") {}
    const char* what() const noexcept override { return message_; }

  private:
    const char* message_;
};

}  // namespace

namespace std {

void __throw_bad_exception() {
    throw bad_exception();
}
void __throw_bad_alloc() {
    throw bad_alloc();
}
void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}
void __throw_bad_cast() {
    throw bad_cast();
}
void __throw_bad_typeid() {
    throw bad_typeid();
}
void __throw_logic_error(const char* message) {
    throw LibraryError(message);
}
void __throw_domain_error(const char* message) {
    throw LibraryError(message);
}
void __throw_invalid_argument(const char* message) {
    throw LibraryError(message);
}
void __throw_length_error(const char* message) {
    throw LibraryError(message);
}
void __throw_out_of_range(const char* message) {
    throw LibraryError(message);
}
// The message is a format; its values are left out.
void __throw_out_of_range_fmt(const char* format, ...) {
    throw LibraryError(format);
}
void __throw_runtime_error(const char* message) {
    throw LibraryError(message);
}
void __throw_range_error(const char* message) {
    throw LibraryError(message);
}
void __throw_overflow_error(const char* message) {
    throw LibraryError(message);
}
void __throw_underflow_error(const char* message) {
    throw LibraryError(message);
}

}  // namespace std
