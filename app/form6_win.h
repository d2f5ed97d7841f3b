#pragma once
// The floating box: a small translucent topmost window that mirrors the main window's labels.

#include "runtime/form_win.h"

namespace app {

class Forms;

class Form6 : public rt::Form {
public:
    explicit Form6(Forms& forms);

    rt::Label Label1;  // screen resolution
    rt::Label Label2;  // cursor position
    rt::Label Label3;  // click count

protected:
    void OnLoad() override;
    void OnUnload() override;

private:
    Forms& forms_;
};

}  // namespace app
