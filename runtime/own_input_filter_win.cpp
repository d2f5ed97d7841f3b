#include "runtime/own_input_filter_win.h"

#include <cstdlib>

#include "runtime/form_win.h"
#include "runtime/system_win.h"

namespace rt {

namespace {

// The system pairs two presses into a double click before any hook sees them, also when the first was
// one of ours that the mouse hook then dropped: a window would take the user's press for the second half
// of a double click it never had. So a double click is a double click only after a press that reached
// the window.
struct DeliveredPress {
    HWND hwnd = nullptr;
    DWORD time = 0;
    POINT at{};
    bool valid = false;
};
thread_local DeliveredPress t_press[3];  // left, right, middle

struct PressMessages {
    UINT down, doubleClick;
};
constexpr PressMessages kPresses[] = {{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK},     {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK},
                                      {WM_MBUTTONDOWN, WM_MBUTTONDBLCLK},     {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK},
                                      {WM_NCRBUTTONDOWN, WM_NCRBUTTONDBLCLK}, {WM_NCMBUTTONDOWN, WM_NCMBUTTONDBLCLK}};

bool PairsWith(const DeliveredPress& press, const MSG& msg) {
    return press.valid && press.hwnd == msg.hwnd && msg.time - press.time <= GetDoubleClickTime() &&
           std::abs(msg.pt.x - press.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(msg.pt.y - press.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// A press of the user's on our windows: a double click without the press it pairs with becomes a press.
void KeepPressesWhole(MSG& msg, bool removed) {
    for (size_t i = 0; i < std::size(kPresses); ++i) {
        DeliveredPress& press = t_press[i % 3];
        if (msg.message == kPresses[i].doubleClick && !PairsWith(press, msg)) msg.message = kPresses[i].down;
        if (!removed) continue;
        if (msg.message == kPresses[i].down) press = {msg.hwnd, msg.time, msg.pt, true};
        if (msg.message == kPresses[i].doubleClick) press.valid = false;  // a third press starts anew
    }
}

// Mouse messages carry their extra information to this hook; a nonzero result drops the message.
LRESULT CALLBACK MouseHook(int code, WPARAM wp, LPARAM lp) {
    const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lp);
    if (code >= 0 && mouse->dwExtraInfo == kOwnInputMark && IsProgramWindow(mouse->hwnd)) return 1;
    return CallNextHookEx(nullptr, code, wp, lp);
}

bool IsKey(UINT msg) {
    return msg >= WM_KEYFIRST && msg <= WM_KEYLAST;
}
bool IsPress(UINT msg) {
    for (const PressMessages& p : kPresses)
        if (msg == p.down || msg == p.doubleClick) return true;
    return false;
}

// The keyboard hook sees the extra information of the message before; the message hook runs once the
// key is taken, when it is the key's own.
LRESULT CALLBACK MessageHook(int code, WPARAM wp, LPARAM lp) {
    auto* msg = reinterpret_cast<MSG*>(lp);
    if (code >= 0 && (IsKey(msg->message) || IsPress(msg->message)) && IsProgramWindow(msg->hwnd)) {
        if (IsKey(msg->message) && static_cast<ULONG_PTR>(GetMessageExtraInfo()) == kOwnInputMark)
            msg->message = WM_NULL;
        else
            KeepPressesWhole(*msg, (wp & PM_REMOVE) != 0);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The thread's filter waiting for its queue to drain (a thread timer's procedure gets no object).
thread_local OwnInputFilter* t_draining = nullptr;
constexpr UINT kDrainCheckMs = 50;

}  // namespace

OwnInputFilter::~OwnInputFilter() {
    StopWatching();
}

void OwnInputFilter::Arm() {
    StopWatching();
    if (!mouse_) mouse_.reset(SetWindowsHookExW(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId()));
    if (!messages_) messages_.reset(SetWindowsHookExW(WH_GETMESSAGE, MessageHook, nullptr, GetCurrentThreadId()));
}

void OwnInputFilter::DisarmWhenDrained() {
    if (!Armed() || drainTimer_) return;
    drainTimer_ = SetTimer(nullptr, 0, kDrainCheckMs, CheckDrained);
    t_draining = this;
}

void CALLBACK OwnInputFilter::CheckDrained(HWND, UINT, UINT_PTR, DWORD) {
    OwnInputFilter* self = t_draining;
    if (!self) return;
    // Our input that landed on our windows is in the queue by now; until it has all been taken, it waits.
    if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) return;
    self->StopWatching();
    self->messages_.reset();
    self->mouse_.reset();
}

void OwnInputFilter::StopWatching() {
    if (drainTimer_) KillTimer(nullptr, drainTimer_);
    drainTimer_ = 0;
    if (t_draining == this) t_draining = nullptr;
}

}  // namespace rt
