#include "controls/mtextbox/mtextbox_win.h"

#include <commctrl.h>

#include <algorithm>

#include "runtime/form_win.h"
#include "runtime/dispatch_guard.h"
#include "runtime/font_win.h"
#include "runtime/input_event_win.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "runtime/window_support_win.h"

namespace mtextbox {

namespace {

constexpr wchar_t kFieldClass[] = L"mTextBox";
constexpr UINT_PTR kEditSubclassId = 0x6D54;

void RegisterFieldClass() {
    rt::RegisterControlClass(kFieldClass, IDC_IBEAM, CS_DBLCLKS);
}

int Dpi(HWND hwnd) {
    return rt::WindowDpi(hwnd);
}

int Scaled(int pixels96, int dpi) {
    return MulDiv(pixels96, dpi, 96);
}

}  // namespace

MTextBox::MTextBox(rt::Form& form, rt::TwipsRect rect, rt::PropertyBag stored)
    : rt::Control(form, rect), stored_(FieldProperties::Load(stored)), timMouse_(form, kHoverPollMs) {
    timMouse_.onTick = [this] { PollPointer(); };
    // The ring cannot be seen on a hidden or minimised form: the polls wait until it shows again.
    timMouse_.RestWhileHidden([this] { return this->form().IsShown(); });
}

MTextBox::~MTextBox() = default;

//--- Properties

std::wstring MTextBox::Text() {
    return rt::WindowText(hwnd() ? edit_ : nullptr);
}

void MTextBox::SetText(std::wstring_view text) {
    if (!hwnd() || !edit_) return;
    const std::wstring t(text);
    // The edit box reports the change, which becomes Change.
    SetWindowTextW(edit_, t.c_str());
}

std::wstring MTextBox::PwdChr() {
    if (!hwnd() || !edit_) return {};
    const auto c = static_cast<wchar_t>(SendMessageW(edit_, EM_GETPASSWORDCHAR, 0, 0));
    return c ? std::wstring(1, c) : std::wstring();
}

void MTextBox::SetPwdChr(std::wstring_view pwdChr) {
    if (!hwnd() || !edit_) return;
    SendMessageW(edit_, EM_SETPASSWORDCHAR, pwdChr.empty() ? 0 : pwdChr.front(), 0);
    InvalidateRect(edit_, nullptr, TRUE);
}

void MTextBox::WriteProperties(rt::PropertyBag& bag) {
    FieldProperties now = stored_;
    if (existingHwnd()) now = FieldProperties{rt::ToU16(Text()), rt::ToU16(PwdChr())};
    now.Save(bag);
}

//--- Window

HWND MTextBox::CreateWindowFor(HWND parent, int id) {
    RegisterFieldClass();
    // The tab order goes into the frame to the edit box, never to the frame itself.
    HWND box = CreateChild(parent, id, kFieldClass, L"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    if (!box) return nullptr;
    const int dpi = Dpi(box);

    font_.reset(rt::CreateFontFor(base::FontDesc{u"Verdana", 9}, dpi));

    edit_ = CreateWindowExW(0, L"EDIT", rt::ToWide(stored_.text).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, Scaled(kTextLeft, dpi),
                            Scaled(kTextTop, dpi), 0, Scaled(kTextHeight, dpi), box, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
    if (edit_) {
        SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        // The frame's white margin is the text's: the edit box keeps none of its own, so a field as narrow
        // as the coordinates' still shows four digits whole.
        SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        if (!stored_.pwdChr.empty()) SendMessageW(edit_, EM_SETPASSWORDCHAR, stored_.pwdChr.front(), 0);
        editSubclass_ = rt::WindowSubclass(edit_, EditProc, kEditSubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
    // The fixed height, whatever the layout asks for; the width lays out the edit box.
    RECT r = PixelRect();
    SetWindowPos(box, nullptr, 0, 0, r.right - r.left, Scaled(kFieldHeight, dpi), SWP_NOMOVE | SWP_NOZORDER);
    Layout(r.right - r.left);
    return box;
}

void MTextBox::OnDestroyed() {
    if (edit_) stored_ = FieldProperties{rt::ToU16(rt::WindowText(edit_)), stored_.pwdChr};
    editSubclass_.reset();
    edit_ = nullptr;
    font_.reset();
    ring_ = HoverRing();
    leftPressed_ = false;
}

void MTextBox::Layout(int width) {
    if (!edit_) return;
    const int dpi = Dpi(existingHwnd());
    // A 6-pixel margin on each side; a field too narrow for it gets an empty text box.
    const int textWidth = width - (Scaled(kTextMargin, dpi) * 2);
    SetWindowPos(edit_, nullptr, 0, 0, std::max(0, textWidth), Scaled(kTextHeight, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MTextBox::Repaint() {
    if (HWND box = existingHwnd()) {
        // Only the frame: the edit box paints itself and keeps its caret.
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void MTextBox::PaintContent(base::PixelSurface& surface, const base::Rect& rect) {
    PaintFrame(surface, rect, ring_.inside());
}

void MTextBox::PointerMoved() {
    // Touching the timer loads its form: never while the form is going.
    if (!form().IsLoaded()) return;
    timMouse_.SetEnabled(true);
    if (ring_.OnMouseMove()) Repaint();
}

void MTextBox::PollPointer() {
    HWND box = existingHwnd();
    if (!box || !form().IsLoaded()) return;  // the form's unload stops the timer
    const POINT p = rt::Input().GetCursorPos();
    RECT r;
    GetWindowRect(box, &r);
    if (ring_.OnPoll(p.x, p.y, rt::ToRect(r))) {
        timMouse_.SetEnabled(false);
        Repaint();
    }
}

bool MTextBox::OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (HandlePaintMessage(existingHwnd(), msg, wp, result)) return true;
    switch (msg) {
        case WM_WINDOWPOSCHANGING: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
            if (!(pos->flags & SWP_NOSIZE)) pos->cy = Scaled(kFieldHeight, Dpi(existingHwnd()));
            return false;
        }
        case WM_SIZE:
            Layout(LOWORD(lp));
            InvalidateRect(existingHwnd(), nullptr, FALSE);
            return false;
        case WM_MOUSEMOVE: PointerMoved(); return false;
        case WM_LBUTTONDOWN:
            // The white margin round the text is part of the field: a click there puts the caret in it.
            if (edit_ && IsWindowEnabled(edit_)) SetFocus(edit_);
            return false;
        case WM_SETFOCUS:
            // Focus given to the frame goes on to the text.
            if (edit_) SetFocus(edit_);
            result = 0;
            return true;
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lp) != edit_ || HIWORD(wp) != EN_CHANGE) return false;
            if (rt::EditTakingItsTextAnew(edit_)) return false;
            rt::ShowEditFromStartIfFits(edit_);
            if (events.Change) events.Change();
            return false;
        case WM_CTLCOLOREDIT:
            SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 255));
            result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
            return true;
        default: return false;
    }
}

//--- Edit box

LRESULT CALLBACK MTextBox::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<MTextBox*>(data);
    if (msg == WM_NCDESTROY) {
        self->editSubclass_.reset();
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    LRESULT result = 0;
    // A failing handler ends here; the edit box then handles the message as usual.
    if (rt::GuardedCall([&] { return self->OnEditMessage(hwnd, msg, wp, lp, result); }, false)) return result;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// True when the message is answered here (result set).
bool MTextBox::OnEditMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (const auto mouse = rt::DecodeMouse(msg, wp, lp)) return OnEditMouse(hwnd, msg, wp, lp, *mouse, result);
    if (msg == rt::FormKeyMessage()) {
        // Tab, Enter or Escape, which the window acts on after the events: the box never sees them.
        auto key = static_cast<int16_t>(wp), shift = static_cast<int16_t>(rt::CurrentShiftState());
        auto ascii = key;  // their characters have the key's code
        if (events.KeyDown) events.KeyDown(key, shift);
        if (events.KeyPress) events.KeyPress(ascii);
        return true;
    }
    switch (msg) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:  // Alt+key, F10
        case WM_SYSKEYUP: {
            auto key = static_cast<int16_t>(wp & 0xFFFF);
            auto shift = static_cast<int16_t>(rt::CurrentShiftState());
            const auto& event = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN ? events.KeyDown : events.KeyUp;
            if (!event) return false;
            event(key, shift);
            // A handler that sets the key code to 0 takes the key away from the edit box.
            result = key ? DefSubclassProc(hwnd, msg, static_cast<WPARAM>(static_cast<uint16_t>(key)), lp) : 0;
            return true;
        }
        case WM_CHAR:
        case WM_SYSCHAR: {
            if (!events.KeyPress) return false;
            auto ascii = static_cast<int16_t>(wp & 0xFFFF);
            events.KeyPress(ascii);
            result = ascii ? DefSubclassProc(hwnd, msg, static_cast<WPARAM>(static_cast<uint16_t>(ascii)), lp) : 0;
            return true;
        }
        case WM_SETFOCUS:
            // Typing replaces the whole text.
            result = DefSubclassProc(hwnd, msg, wp, lp);
            SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return true;
        default: return false;
    }
}

bool MTextBox::OnEditMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const rt::MouseEvent& mouse, LRESULT& result) {
    const bool left = mouse.args.button == rt::kLeftButton;
    switch (mouse.action) {
        case rt::MouseAction::Move:
            rt::RaiseMouse(events.MouseMove, mouse.args);
            PointerMoved();
            return false;
        case rt::MouseAction::Down:
            if (left) leftPressed_ = true;
            rt::RaiseMouse(events.MouseDown, mouse.args);
            return false;
        case rt::MouseAction::Up:
            // The edit box reacts first, then the events run.
            result = DefSubclassProc(hwnd, msg, wp, lp);
            rt::RaiseMouse(events.MouseUp, mouse.args);
            if (left && std::exchange(leftPressed_, false) && events.Click) events.Click();
            return true;
        case rt::MouseAction::DoubleClick:
            if (!left) return false;
            result = DefSubclassProc(hwnd, msg, wp, lp);
            leftPressed_ = false;
            if (events.DblClick) events.DblClick();
            return true;
    }
    return false;
}

}  // namespace mtextbox
