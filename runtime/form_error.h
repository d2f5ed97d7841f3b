#pragma once
// Errors of the form runtime that carry the runtime's error number, so a host can tell them apart.

#include <stdexcept>

namespace rt {

// A property that may only be set while the control sits in a form designer.
inline constexpr int kErrorSetNotSupportedAtRunTime = 382;

class FormError : public std::runtime_error {
  public:
    explicit FormError(int number) : std::runtime_error(Description(number)), number_(number) {}
    int number() const { return number_; }

  private:
    static const char* Description(int number) {
        return number == kErrorSetNotSupportedAtRunTime ? "Property cannot be set at run time" : "Form runtime error";
    }
    int number_;
};

}  // namespace rt
