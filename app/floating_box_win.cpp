#include "app/floating_box_win.h"

#include <utility>

#include "app/click_rules.h"
#include "app/main_window_win.h"
#include "app/forms_win.h"
#include "resources/resource_ids.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "texts/texts_win.h"

namespace app {

using texts::Name;

namespace {

enum MenuItem : UINT { kMain = 1, kExit = 2 };
constexpr std::pair<MenuItem, Name> kMenuItems[] = {{kMain, Name::FloatingBoxMainItem},
                                                    {kExit, Name::FloatingBoxExitItem}};
constexpr wchar_t kSmallCountFace[] = L"Tahoma";

}  // namespace

Form6::Form6(Forms& forms)
    : rt::Form(rt::FormDesign{.caption = Name::FloatingBoxCaption,
                              .clientWidth = 2760,
                              .clientHeight = 945,
                              .exStyle = WS_EX_TOOLWINDOW,
                              .centered = false,
                              .designLeft = 7830,
                              .designTop = 645}),
      // Centred in its height: a line at its top would lose the top of its characters to the caption.
      Label1(*this, {120, 0, 2175, 375}, {}, SS_LEFT | SS_CENTERIMAGE),
      // The position and count labels overlap; each paints only where the other is not, so a rewrite
      // of one never rubs out the other's text.
      Label2(*this, {0, 360, 2175, 255}, {}, SS_LEFT | WS_CLIPSIBLINGS),
      Label3(*this, {1320, 360, 1455, 255}, {}, SS_LEFT | WS_CLIPSIBLINGS),
      Image1(*this, {600, 600, 240, 300}, rt::Image::Kind::Bitmap, IDB_START),
      Image2(*this, {1800, 600, 240, 300}, rt::Image::Kind::Bitmap, IDB_STOP),
      forms_(forms) {
    // The count outgrows its label after a few digits; it shows whole in a smaller size instead, in a sans
    // face: the form's Song face, made smaller, draws its characters into each other.
    Label3.ShrinkToFit(kSmallCountFace);
    Image1.SetToolTip(Name::FloatingBoxStartTip);
    Image1.SetPointer(IDC_LINK);
    Image2.SetToolTip(Name::FloatingBoxStopTip);
    Image2.SetPointer(IDC_LINK);
    Image1.onClick = [this] { forms_.form1().StartClicking(); };
    Image2.onClick = [this] { forms_.form1().StopClicking(); };
    onMouseUp = [this](const rt::MouseArgs& a) { PopupOnRightButton(a); };
    Label1.onMouseUp = [this](const rt::MouseArgs& a) { PopupOnRightButton(a); };
    Label2.onMouseUp = [this](const rt::MouseArgs& a) { PopupOnRightButton(a); };
}

void Form6::ShowScreenResolution() {
    const float w = static_cast<float>(rt::Input().GetSystemMetrics(SM_CXSCREEN));
    const float h = static_cast<float>(rt::Input().GetSystemMetrics(SM_CYSCREEN));
    Label1.SetCaption(rt::ToWide(ScreenResolutionText(w, h)));
}

void Form6::OnLoad() {
    ShowScreenResolution();
    // The count goes over the position where the two labels meet.
    SetWindowPos(Label3.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND hwnd = existingHwnd();
    const LONG ex = GetWindowLongA(hwnd, GWL_EXSTYLE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, 0, 200, LWA_ALPHA);
    // Loaded hidden by a label write: it must not take the activation from the window in use.
    const UINT hidden = IsWindowVisible(hwnd) ? 0 : SWP_NOACTIVATE;
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | hidden);
    menu_.reset(CreatePopupMenu());
    for (const auto& [item, name] : kMenuItems)
        AppendMenuW(menu_.get(), MF_STRING, item, texts::Wide(name));
}

void Form6::OnLanguageChanged(texts::Language) {
    // The count is the main window's to write.
    if (!IsLoaded()) return;
    ShowScreenResolution();
    for (const auto& [item, name] : kMenuItems)
        ModifyMenuW(menu_.get(), item, MF_BYCOMMAND | MF_STRING, item, texts::Wide(name));
}

void Form6::OnUnload() {
    menu_.reset();
    rt::Process().EndProcess(0);
}

void Form6::PopupOnRightButton(const rt::MouseArgs& args) {
    if (args.button != rt::kRightButton || !menu_) return;
    POINT at;
    GetCursorPos(&at);
    HWND hwnd = existingHwnd();
    // The popup needs its owner in the foreground, or it stays open after a click elsewhere.
    SetForegroundWindow(hwnd);
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu_.get(), TPM_RETURNCMD, at.x, at.y, hwnd, nullptr));
    PostMessageW(hwnd, WM_NULL, 0, 0);
    if (chosen == kMain) MainClick();
    if (chosen == kExit) ExitClick();
}

void Form6::MainClick() {
    Hide();
    forms_.form1().Show();
    forms_.form1().Check4.SetValue(0);
}

void Form6::ExitClick() {
    rt::Process().EndProcess(0);
}

}  // namespace app
