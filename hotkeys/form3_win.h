#pragma once
// The hotkey settings window: three hotkey fields, their switches, and the actions they trigger.

#include "runtime/form_win.h"

namespace app {
class Forms;
}

namespace hotkeys {

class Form3 : public rt::Form {
public:
    explicit Form3(app::Forms& forms);

private:
    app::Forms& forms_;
};

}  // namespace hotkeys
