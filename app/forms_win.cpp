#include "app/forms_win.h"

#include "app/form1_win.h"
#include "app/form6_win.h"
#include "hotkeys/form3_win.h"
#include "windows/side_windows_win.h"

namespace app {

Forms::Forms()
    : form1_(std::make_unique<Form1>(*this)),
      form2_(std::make_unique<side::Form2>()),
      form3_(std::make_unique<hotkeys::Form3>(*form1_)),
      form5_(std::make_unique<side::Form5>()),
      form6_(std::make_unique<Form6>(*this)),
      form7_(std::make_unique<side::Form7>()) {}

// Windows go in the reverse order of creation, without running their unload handlers.
Forms::~Forms() {
    form7_.reset();
    form6_.reset();
    form5_.reset();
    form3_.reset();
    form2_.reset();
    form1_.reset();
}

}  // namespace app
