#include "app/forms_win.h"

#include "app/click_options_window_win.h"
#include "app/main_window_win.h"
#include "app/sequence_window_win.h"
#include "app/floating_box_win.h"
#include "hotkeys/hotkey_window_win.h"
#include "windows/about_windows_win.h"
#include "windows/sponsor_windows_win.h"

namespace app {

Forms::Forms()
    : form1_(std::make_unique<Form1>(*this)),
      form2_(std::make_unique<windows::Form2>()),
      form3_(std::make_unique<hotkeys::Form3>(*form1_)),
      form5_(std::make_unique<windows::Form5>()),
      form6_(std::make_unique<Form6>(*this)),
      form7_(std::make_unique<windows::Form7>()),
      clickOptions_(std::make_unique<ClickOptionsWindow>(*form1_)),
      sequence_(std::make_unique<SequenceWindow>(*form1_)) {}

// Windows go in the reverse order of creation, without running their unload handlers.
Forms::~Forms() {
    sequence_.reset();
    clickOptions_.reset();
    form7_.reset();
    form6_.reset();
    form5_.reset();
    form3_.reset();
    form2_.reset();
    form1_.reset();
}

}  // namespace app
