#include "app/forms_win.h"

#include "app/form1_win.h"
#include "app/form6_win.h"

namespace app {

Forms::Forms() : form1_(std::make_unique<Form1>(*this)), form6_(std::make_unique<Form6>(*this)) {}

// Windows go in the reverse order of creation, without running their unload handlers.
Forms::~Forms() {
    form6_.reset();
    form1_.reset();
}

}  // namespace app
