#include "runtime/held_key_watch_win.h"

#include "runtime/system_win.h"

namespace rt {

namespace {

// The button a mouse message releases, as a virtual key; 0 for any other message.
UINT ReleasedButton(WPARAM message, const MSLLHOOKSTRUCT& event) {
    if (message == WM_MBUTTONUP) return VK_MBUTTON;
    if (message == WM_XBUTTONUP) return HIWORD(event.mouseData) == XBUTTON1 ? VK_XBUTTON1 : VK_XBUTTON2;
    return 0;
}

}  // namespace

bool KeyIsDown(UINT key) {
    if (IsMouseHotKey(key)) return mouse_hotkeys::Held(key);
    return (GetAsyncKeyState(static_cast<int>(key)) & 0x8000) != 0;
}

bool HeldKeyWatch::Begin(UINT key, HWND window, UINT message) {
    End();
    key_ = key;
    window_ = window;
    message_ = message;
    ++number_;
    posted_ = false;
    watching_ = low_level_hooks::Add(*this, IsMouseHotKey(key) ? low_level_hooks::kMouse : low_level_hooks::kKeyboard);
    // Up before the hook was in: its release went by unseen.
    if (watching_ && !KeyIsDown(key)) Released();
    return watching_;
}

void HeldKeyWatch::End() {
    if (!watching_) return;
    low_level_hooks::Remove(*this);
    watching_ = false;
}

void HeldKeyWatch::Released() {
    if (!posted_.exchange(true)) PostMessageW(window_, message_, number_, 0);
}

bool HeldKeyWatch::OnKey(WPARAM message, const KBDLLHOOKSTRUCT& event) {
    const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    if (up && event.vkCode == key_ && event.dwExtraInfo != kOwnInputMark) Released();
    return false;
}

bool HeldKeyWatch::OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event) {
    if (event.dwExtraInfo != kOwnInputMark && ReleasedButton(message, event) == key_) Released();
    return false;
}

}  // namespace rt
