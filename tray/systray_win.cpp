#include "tray/systray_win.h"

#include <utility>

#include "runtime/form_win.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "runtime/window_support_win.h"

namespace tray {

namespace {

#if defined(_WIN32) && !defined(_WIN64)
static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "the ANSI record is 88 bytes on 32-bit Windows");
#endif

constexpr wchar_t kClass[] = L"OnSystray";
OnSystray::NotifyFunction g_notify = Shell_NotifyIconA;

// The first form of the record has a 64-byte tip; the headers declare the later, longer field.
constexpr size_t kTipBytes = 64;
constexpr int kPictureSize = 16;

}  // namespace

OnSystray::NotifyFunction OnSystray::SetNotifyFunctionForTesting(NotifyFunction function) {
    const NotifyFunction previous = g_notify;
    g_notify = function ? function : Shell_NotifyIconA;
    return previous;
}

OnSystray::OnSystray(rt::Form& form, rt::TwipsRect rect, rt::PropertyBag stored)
    : rt::Control(form, rect), stored_(std::move(stored)) {
    record_.cbSize = NOTIFYICONDATAA_V1_SIZE;
}

void OnSystray::WriteProperties(rt::PropertyBag& bag) const {
    WriteTrayProperties({.icon = iconResource_, .toolTipText = rt::ToU16(toolTip_), .visible = visible_}, bag);
}

OnSystray::~OnSystray() {
    // The form's window may be gone already; the icon goes with the instance in any case.
    if (existingHwnd()) Delete();
    rt::RemoveExitCleanup(this);
}

HWND OnSystray::CreateWindowFor(HWND parent, int id) {
    rt::RegisterControlClass(kClass, nullptr);
    // Straight into the fields: a stored Visible adds nothing until the property changes.
    const TrayProperties stored = ReadTrayProperties(stored_);
    iconResource_ = stored.icon;
    toolTip_ = rt::ToWide(stored.toolTipText);
    visible_ = stored.visible;
    if (iconResource_) ownIcon_.reset(rt::LoadIconResource(iconResource_, 32));
    icon_ = ownIcon_.get();
    // The window is as large as its 16 x 16 design picture, wherever the form puts it.
    const RECT r = PixelRect();
    HWND h = CreateWindowExW(0, kClass, toolTip_.c_str(), WS_CHILD, r.left, r.top, kPictureSize, kPictureSize, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), rt::Instance(), nullptr);
    record_.hWnd = h;
    return h;
}

void OnSystray::OnDestroyed() {
    Delete();
    rt::RemoveExitCleanup(this);
    icon_ = nullptr;
    ownIcon_.reset();
}

void OnSystray::OnDpiChanged() {
    // Placed anew; still the size of its design picture.
    const RECT r = PixelRect();
    if (existingHwnd())
        SetWindowPos(existingHwnd(), nullptr, r.left, r.top, kPictureSize, kPictureSize, SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnSystray::OnLanguageChanged(texts::Language before) {
    // The default tip reads in the interface's language as long as no other was given; before the
    // window is made the layout is read in the new one anyway.
    if (!existingHwnd() || rt::ToU16(toolTip_) != texts::Get(before, texts::Name::TrayDefaultTip)) return;
    toolTip_ = rt::ToWide(DefaultTrayTip());
    if (!visible_) return;
    record_.uFlags = NIF_TIP;
    FillTip();
    Notify(NIM_MODIFY);
}

void OnSystray::SetIcon(HICON icon) {
    EnsureLoaded();
    icon_ = icon;
    if (icon != ownIcon_.get()) iconResource_ = 0;  // no longer the stored picture
    if (!icon) {
        SetVisible(false);
    } else if (visible_) {
        record_.uFlags = NIF_ICON;
        record_.hIcon = icon;
        Notify(NIM_MODIFY);
    }
}

void OnSystray::SetToolTipText(std::wstring_view text) {
    EnsureLoaded();
    toolTip_ = rt::ToWide(TrimBlanks(rt::ToU16(text)));
    record_.uFlags = NIF_TIP;
    FillTip();
    // Sent whether or not the icon is present; the shell refuses it when it is not.
    Notify(NIM_MODIFY);
}

void OnSystray::SetVisible(bool visible) {
    EnsureLoaded();
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        record_.cbSize = NOTIFYICONDATAA_V1_SIZE;
        record_.hWnd = existingHwnd();
        record_.uID = ids_.Next();
        Add();
        // Ending the process at once must not leave a ghost icon behind.
        rt::AddExitCleanup(this, DeleteAtExit);
    } else {
        Delete();
        rt::RemoveExitCleanup(this);
    }
}

void OnSystray::Add() {
    record_.uFlags = NIF_MESSAGE;
    if (icon_) {
        record_.uFlags |= NIF_ICON;
        record_.hIcon = icon_;
    }
    if (!toolTip_.empty()) {
        record_.uFlags |= NIF_TIP;
        FillTip();
    }
    record_.uCallbackMessage = kCallbackMessage;
    Notify(NIM_ADD);
    if (keyboard_) AskForKeyboardNotices();
}

void OnSystray::AnswerTheKeyboard() {
    if (keyboard_) return;
    keyboard_ = true;
    if (visible_) AskForKeyboardNotices();
}

// The version travels in a longer record, a copy of the icon's own (which keeps its first form).
void OnSystray::AskForKeyboardNotices() {
    NOTIFYICONDATAA version = record_;
    version.cbSize = NOTIFYICONDATAA_V2_SIZE;
    version.uVersion = NOTIFYICON_VERSION;
    g_notify(NIM_SETVERSION, &version);
}

void OnSystray::FillTip() {
    FillNotifyText(rt::ToAnsi(toolTip_), reinterpret_cast<uint8_t*>(record_.szTip), kTipBytes, rt::IsAnsiLeadByte);
}

void OnSystray::Notify(DWORD message) {
    g_notify(message, &record_);
}

void OnSystray::Delete() {
    if (record_.hWnd) Notify(NIM_DELETE);
}

void OnSystray::DeleteAtExit(const void* self) {
    auto* tray = const_cast<OnSystray*>(static_cast<const OnSystray*>(self));
    tray->Delete();
}

bool OnSystray::OnChildMessage(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
    // The callback shares its number with the mouse-move message; the mouse message rides in lParam.
    if (msg == kCallbackMessage && keyboard_ && OnKeyboardNotice(LOWORD(lp))) {
        result = 0;
        return true;
    }
    if (msg == kCallbackMessage) return OnCallback(DecodeTrayMouse(LOWORD(lp)), result);
    if (msg == rt::TaskbarCreatedMessage() && visible_) {
        // The shell restarted: put the icon back whole, under its number; the last modify left only
        // its own flag in the record.
        Add();
    }
    return false;
}

bool OnSystray::OnKeyboardNotice(UINT notice) {
    constexpr UINT kSelect = NINF_KEY | NIN_SELECT;  // NIN_KEYSELECT: Enter or Space
    if (notice == WM_RBUTTONUP) {
        menuAfterRightClick_ = true;
        return false;  // the right click itself, as before
    }
    if (notice == WM_CONTEXTMENU) {
        // The menu key, Shift+F10, or the notice that follows a right click, which has its menu already.
        if (!std::exchange(menuAfterRightClick_, false) && KeyMenu) KeyMenu();
        return true;
    }
    if (notice != WM_MOUSEMOVE) menuAfterRightClick_ = false;
    if (notice == kSelect) {
        if (KeySelect) KeySelect();
        return true;
    }
    return notice == NIN_SELECT;  // a single click does nothing, as before
}

bool OnSystray::OnCallback(TrayMouse mouse, LRESULT& result) {
    switch (mouse) {
        case TrayMouse::DoubleClick:
            if (DoubleClick) DoubleClick();
            break;
        case TrayMouse::RightClick:
            if (RightClick) {
                int16_t button = 2;
                RightClick(button);
            }
            break;
        case TrayMouse::MouseMove:
            if (IconMouseMove) IconMouseMove();
            break;
        case TrayMouse::None: break;
    }
    result = 0;
    return true;
}

}  // namespace tray
