#include "hotkeys/form3_win.h"

#include "resources/resource_ids.h"

namespace hotkeys {

namespace {
rt::FormSpec Form3Spec() {
    rt::FormSpec spec;
    spec.caption = L"热键设置";
    spec.clientWidth = 3495;
    spec.clientHeight = 3435;
    spec.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    spec.iconResource = IDI_HOTKEYS;
    return spec;
}
}  // namespace

Form3::Form3(app::Forms& forms) : rt::Form(Form3Spec()), forms_(forms) {}

}  // namespace hotkeys
