#include "runtime/own_input_filter_win.h"

#include "runtime/form_win.h"
#include "runtime/system_win.h"

namespace rt {

namespace {

thread_local unsigned long t_dropped = 0;

// Mouse messages carry their extra information to this hook; a nonzero result drops the message.
LRESULT CALLBACK MouseHook(int code, WPARAM wp, LPARAM lp) {
    const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lp);
    if (code >= 0 && mouse->dwExtraInfo == kOwnInputMark && IsProgramWindow(mouse->hwnd)) {
        ++t_dropped;
        return 1;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// The keyboard hook sees the extra information of the message before; the message hook runs once the
// key is taken, when it is the key's own.
LRESULT CALLBACK MessageHook(int code, WPARAM wp, LPARAM lp) {
    auto* msg = reinterpret_cast<MSG*>(lp);
    if (code >= 0 && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
        static_cast<ULONG_PTR>(GetMessageExtraInfo()) == kOwnInputMark && IsProgramWindow(msg->hwnd)) {
        ++t_dropped;
        msg->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

OwnInputFilter::OwnInputFilter()
    : mouse_(SetWindowsHookExW(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId())),
      messages_(SetWindowsHookExW(WH_GETMESSAGE, MessageHook, nullptr, GetCurrentThreadId())) {}

unsigned long OwnInputFilter::Dropped() {
    return t_dropped;
}

}  // namespace rt
