#include "app/form6_win.h"

#include "app/click_rules.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"

namespace app {

namespace {
rt::FormSpec Form6Spec() {
    rt::FormSpec spec;
    spec.caption = L"悬浮框";
    spec.clientWidth = 2760;
    spec.clientHeight = 945;
    spec.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    spec.exStyle = WS_EX_TOOLWINDOW;
    spec.centered = false;
    spec.designLeft = 7830;
    spec.designTop = 645;
    return spec;
}
}  // namespace

Form6::Form6(Forms& forms)
    : rt::Form(Form6Spec()),
      Label1(*this, {120, 0, 2175, 375}),
      Label2(*this, {0, 360, 2175, 255}),
      Label3(*this, {1320, 360, 1455, 255}),
      forms_(forms) {}

void Form6::OnLoad() {
    const float w = static_cast<float>(rt::Input().GetSystemMetrics(SM_CXSCREEN));
    const float h = static_cast<float>(rt::Input().GetSystemMetrics(SM_CYSCREEN));
    Label1.SetCaption(rt::ToWide(ScreenResolutionText(w, h)));
    HWND hwnd = existingHwnd();
    const LONG ex = GetWindowLongA(hwnd, GWL_EXSTYLE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, 0, 200, LWA_ALPHA);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Form6::OnUnload() { rt::Process().EndProcess(0); }

}  // namespace app
