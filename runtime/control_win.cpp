#include "runtime/control_win.h"

#include "runtime/dispatch_guard.h"
#include "runtime/form_win.h"
#include "runtime/window_support_win.h"

namespace rt {

namespace {

constexpr UINT_PTR kChildSubclassId = 0x564C;  // one subclass per control window

}  // namespace

double TwipsPerPixelX() {
    return 1440.0 / ScreenDpi(LOGPIXELSX);
}
double TwipsPerPixelY() {
    return 1440.0 / ScreenDpi(LOGPIXELSY);
}
int TwipsToPixelsX(int twips) {
    return MulDiv(twips, ScreenDpi(LOGPIXELSX), 1440);
}
int TwipsToPixelsY(int twips) {
    return MulDiv(twips, ScreenDpi(LOGPIXELSY), 1440);
}

std::wstring WindowText(HWND hwnd) {
    if (!hwnd) return {};
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

Control::Control(Form& form, TwipsRect rect) : form_(form), rect_(rect) {
    form.AddControl(this);
}

Control::~Control() {
    // Members of a form die before the form's window: unhook so the window no longer calls back.
    subclass_.reset();
    form_.RemoveControl(this);
}

void Control::EnsureLoaded() {
    form_.Load();
}

HWND Control::hwnd() {
    EnsureLoaded();
    return hwnd_;
}

RECT Control::PixelRect() const {
    const int l = form_.ToPixelsX(rect_.left), t = form_.ToPixelsY(rect_.top);
    return RECT{l, t, l + form_.ToPixelsX(rect_.width), t + form_.ToPixelsY(rect_.height)};
}

bool Control::Visible() {
    HWND h = hwnd();
    return h ? (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0 : false;
}

void Control::SetVisible(bool visible) {
    if (HWND h = hwnd()) ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::Enabled() {
    HWND h = hwnd();
    return h ? IsWindowEnabled(h) != FALSE : false;
}

void Control::SetEnabled(bool enabled) {
    if (HWND h = hwnd()) EnableWindow(h, enabled ? TRUE : FALSE);
}

HWND Control::CreateChild(HWND parent,
                          int id,
                          const wchar_t* cls,
                          const std::wstring& text,
                          DWORD style,
                          DWORD exStyle) {
    const RECT r = PixelRect();
    style |= WS_VISIBLE;  // every control starts shown and enabled
    HWND h =
        CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    if (h && form_.font()) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(form_.font()), FALSE);
    return h;
}

void Control::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    subclass_ = WindowSubclass(hwnd, ChildProc, kChildSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void Control::Detach() {
    subclass_.reset();
    hwnd_ = nullptr;
    OnDestroyed();
}

bool Control::OnChildMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

void Control::OnDpiChanged() {
    if (!hwnd_) return;
    const RECT r = PixelRect();
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(form_.font()), TRUE);
}

LRESULT CALLBACK Control::ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<Control*>(data);
    return GuardedCall([&] { return self->HandleChildMessage(hwnd, msg, wp, lp); }, LRESULT{0});
}

LRESULT Control::HandleChildMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (OnChildMessage(msg, wp, lp, result)) return result;
    if (msg == WM_NCDESTROY) {
        subclass_.reset();
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    if (const auto mouse = DecodeMouse(msg, wp, lp)) return OnMouse(hwnd, msg, wp, lp, *mouse);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT Control::OnMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const MouseEvent& event) {
    switch (event.action) {
        case MouseAction::Down:
            if (onMouseDown) onMouseDown(event.args);
            break;
        case MouseAction::Move:
            if (onMouseMove) onMouseMove(event.args);
            break;
        case MouseAction::Up: {
            // The control reacts first (a check box has toggled by now), then the handler runs.
            const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
            if (onMouseUp && hwnd_ == hwnd) onMouseUp(event.args);
            return r;
        }
        case MouseAction::DoubleClick: break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace rt
