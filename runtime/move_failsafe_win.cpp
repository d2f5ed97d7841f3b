#include "runtime/move_failsafe_win.h"

#include "runtime/system_win.h"

namespace rt {

namespace {

// The one failsafe's rule, also reached from the seam on whichever thread moves the pointer.
MoveTrip g_trip;

}  // namespace

void NoteOwnCursorMove(int x, int y) {
    g_trip.OwnMoveTo({x, y});
}

bool MoveFailsafe::Begin(int32_t limitPx, HWND window, UINT message) {
    End();
    window_ = window;
    message_ = message;
    ++number_;
    POINT at{};
    ::GetCursorPos(&at);
    g_trip.Arm(limitPx, {at.x, at.y});
    watching_ = low_level_hooks::Add(*this, low_level_hooks::kMouse);
    return watching_;
}

void MoveFailsafe::End() {
    if (!watching_) return;
    low_level_hooks::Remove(*this);
    watching_ = false;
}

bool MoveFailsafe::OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event) {
    if (message != WM_MOUSEMOVE) return false;
    if (event.dwExtraInfo == kOwnInputMark)
        g_trip.OwnMoveTo({event.pt.x, event.pt.y});
    else if (g_trip.UserAt({event.pt.x, event.pt.y}))
        PostMessageW(window_, message_, number_, 0);
    return false;
}

}  // namespace rt
