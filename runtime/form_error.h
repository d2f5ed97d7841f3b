#pragma once
// Errors of the form runtime that carry the runtime's error number, so a host can tell them apart.

#include <exception>

namespace rt {

// A property that may only be set while the control sits in a form designer.
inline constexpr int kErrorSetNotSupportedAtRunTime = 382;

// A plain std::exception with a fixed text: std::runtime_error's message string would bring the C++
// library's second string implementation into the program.
class FormError : public std::exception {
  public:
    explicit FormError(int number) : number_(number) {}
    int number() const { return number_; }
    const char* what() const noexcept override { return Description(number_); }

  private:
    static const char* Description(int number) {
        return number == kErrorSetNotSupportedAtRunTime ? "Property cannot be set at run time" : "Form runtime error";
    }
    int number_;
};

}  // namespace rt
