#include "hotkeys/rkhotkey_win.h"

#include <commctrl.h>
#include <imm.h>

#include <cmath>
#include <utility>

#include "runtime/font_win.h"
#include "runtime/form_win.h"
#include "hotkeys/hotkey_store.h"
#include "hotkeys/settings_file_win.h"
#include "hotkeys/user_settings_win.h"
#include "runtime/dispatch_guard.h"
#include "runtime/form_error.h"
#include "runtime/mouse_hotkeys_win.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "runtime/window_support_win.h"

namespace hotkeys {

namespace {

constexpr wchar_t kFieldClass[] = L"VorlimHotKeyField";
constexpr UINT_PTR kEditSubclassId = 0x524B;
constexpr int kHotKeyId = 1;
// The field whose edit box last took the focus (one GUI thread).
RKHotKey* g_focusedField = nullptr;

void RegisterFieldClass() {
    rt::RegisterControlClass(kFieldClass, IDC_IBEAM);
}

COLORREF ToColorRef(uint32_t colour) {
    // The top bit names a system colour by its index.
    if (colour & 0x80000000u) return GetSysColor(static_cast<int>(colour & 0xFFu));
    return static_cast<COLORREF>(colour & 0xFFFFFFu);
}

// Border and look of the edit box: none, a flat line, or the sunken edge.
void BorderStyles(int16_t borderStyle, int16_t appearance, DWORD& style, DWORD& exStyle) {
    style &= ~static_cast<DWORD>(WS_BORDER);
    exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    if (borderStyle == 0) return;
    if (appearance == 0)
        style |= WS_BORDER;
    else
        exStyle |= WS_EX_CLIENTEDGE;
}

}  // namespace

RKHotKey::RKHotKey(rt::Form& form, rt::TwipsRect rect, std::wstring name, rt::PropertyBag stored, Hosting hosting)
    : rt::Control(form, rect), name_(std::move(name)), stored_(std::move(stored)), hosting_(hosting) {
    ReadProperties();
}

RKHotKey::~RKHotKey() {
    if (g_focusedField == this) g_focusedField = nullptr;
    // A form object that goes while its window still exists: unhook before this object is gone.
    Teardown();
    editSubclass_.reset();
}

//--- Persisted properties

void RKHotKey::ReadProperties() {
    props_ = ReadFieldProperties(stored_);
    changed_.clear();
}

void RKHotKey::WriteProperties(rt::PropertyBag& bag) const {
    WriteFieldProperties(props_, rt::DescribeFont(form().font(), form().dpiY()), bag);
}

//--- Windows

HWND RKHotKey::CreateWindowFor(HWND parent, int id) {
    RegisterFieldClass();
    ReadProperties();
    HWND box = CreateChild(parent, id, kFieldClass, L"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    if (!box) return nullptr;

    RECT client;
    GetClientRect(box, &client);
    // A tab stop of its own: the box only holds it, and the dialog manager looks inside the box for it.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | (props_.enabled ? 0 : WS_DISABLED), exStyle = 0;
    BorderStyles(props_.borderStyle, props_.appearance, style, exStyle);
    edit_ = CreateWindowExW(exStyle, L"EDIT", L"", style, 0, 0, client.right, client.bottom, box, nullptr,
                            rt::Instance(), nullptr);
    if (!edit_) return box;
    // The field reads keys, not characters: no input method composes text in it.
    ImmAssociateContextEx(edit_, nullptr, 0);
    editSubclass_ = rt::WindowSubclass(edit_, EditProc, kEditSubclassId, reinterpret_cast<DWORD_PTR>(this));
    ApplyFont();
    ApplyColours();
    ApplyToolTip();

    if (!Running()) {
        ShowDesignText();
        return box;
    }
    hotKeyWindow_.reset(CreateWindowExA(0, "#32770", "", 0, 0, 0, 0, 0, nullptr, nullptr, rt::Instance(), nullptr));
    if (hotKeyWindow_) hotKeyHook_.emplace(hotKeyWindow_.get(), this);
    editHook_.emplace(edit_);
    LoadSettings();
    return box;
}

void RKHotKey::ShowDesignText() {
    ShowText(
        ShownHotKeyText(stored_.Read<std::u16string>(u"Text", std::u16string(StoredWords(texts::Name::HotKeyNone)))));
}

void RKHotKey::OnLanguageChanged(texts::Language) {
    if (!edit_) return;
    // What the field holds is kept as stored; only the words shown change.
    Running() ? field_.Show() : ShowDesignText();
}

void RKHotKey::Teardown() {
    // The system's registration ends with its window; a mouse hotkey's is ours to end.
    if (hotKeyWindow_) rt::mouse_hotkeys::Unregister(hotKeyWindow_.get(), kHotKeyId);
    hotKeyHook_.reset();
    editHook_.reset();
    hotKeyWindow_.reset();
}

void RKHotKey::OnDestroyed() {
    Teardown();
    if (g_focusedField == this) g_focusedField = nullptr;
    edit_ = nullptr;
    toolTip_ = nullptr;
    leftPressed_ = false;
    fontHandle_.reset();
    backBrush_.reset();
    field_.Reset();
}

bool RKHotKey::OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_SIZE:
            // The edit box fills the control.
            if (edit_) MoveWindow(edit_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
            return false;
        case WM_SETFOCUS:
            if (edit_ && props_.enabled) SetFocus(edit_);
            result = 0;
            return true;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            if (!backBrush_) return false;
            const HDC dc = reinterpret_cast<HDC>(wp);
            SetTextColor(dc, ToColorRef(props_.foreColor));
            SetBkColor(dc, ToColorRef(props_.backColor));
            result = reinterpret_cast<LRESULT>(backBrush_.get());
            return true;
        }
        case WM_DESTROY:
            // Before the edit box goes, so that its procedure is put back while it still exists.
            Teardown();
            return false;
        default: return false;
    }
}

//--- Edit box input

LRESULT CALLBACK RKHotKey::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<RKHotKey*>(data);
    return rt::GuardedCall([&] { return self->HandleEditMessage(hwnd, msg, wp, lp); }, LRESULT{0});
}

LRESULT RKHotKey::HandleEditMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCDESTROY) {
        editSubclass_.reset();
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    if (const auto key = rt::DecodeKey(msg, wp)) return OnEditKey(*key);
    if (msg == WM_XBUTTONDOWN) {
        OnEditButton(HIWORD(wp) == XBUTTON1 ? kVkSideButton1 : kVkSideButton2);
        return TRUE;
    }
    if (msg == WM_MBUTTONDOWN) OnEditButton(kVkMiddleButton);
    if (msg == WM_RBUTTONDOWN) OnEditButton(kVkRightButton);
    // A left click alone is how the field is reached; with a modifier it asks for a hotkey.
    if (msg == WM_LBUTTONDOWN && rt::CurrentShiftState() != 0) OnEditButton(kVkLeftButton);
    if (const auto mouse = rt::DecodeMouse(msg, wp, lp)) return OnEditMouse(hwnd, msg, wp, lp, *mouse);
    if (OnEditMessage(msg)) return 0;
    // Enter and Escape are keys of the combination too, not the window's navigation; Tab and Shift+Tab
    // still move on, or a keyboard user could never leave the field.
    if (msg == WM_GETDLGCODE) {
        const auto* asked = reinterpret_cast<const MSG*>(lp);
        const bool tab =
            asked && (asked->message == WM_KEYDOWN || asked->message == WM_CHAR) && asked->wParam == VK_TAB;
        const LRESULT code = DefSubclassProc(hwnd, msg, wp, lp);
        return tab ? code & ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTALLKEYS) : code | DLGC_WANTALLKEYS;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT RKHotKey::OnEditKey(rt::KeyEvent key) {
    // No key keeps its editing or menu meaning here: every key is a key of the combination.
    if (key.down)
        field_.KeyDown(key.keyCode, key.shift);
    else
        field_.KeyUp(key.keyCode, key.shift);
    return 0;
}

void RKHotKey::OnEditButton(int32_t button) {
    if (IsMouseButtonKey(button) && GetFocus() != edit_) SetFocus(edit_);
    field_.MouseButtonDown(button, static_cast<int16_t>(rt::CurrentShiftState()));
}

LRESULT RKHotKey::OnEditMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const rt::MouseEvent& mouse) {
    const bool left = mouse.args.button == rt::kLeftButton;
    switch (mouse.action) {
        case rt::MouseAction::Down:
            if (left) leftPressed_ = true;
            rt::RaiseMouse(events.MouseDown, mouse.args);
            break;
        case rt::MouseAction::Move: rt::RaiseMouse(events.MouseMove, mouse.args); break;
        case rt::MouseAction::Up: {
            // The edit box reacts first, then the events run.
            const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
            rt::RaiseMouse(events.MouseUp, mouse.args);
            if (left && std::exchange(leftPressed_, false) && events.Click) events.Click();
            return r;
        }
        case rt::MouseAction::DoubleClick: {
            if (!left) break;
            leftPressed_ = false;
            const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
            if (events.DblClick) events.DblClick();
            return r;
        }
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// True when the message is consumed and the edit box must not see it.
bool RKHotKey::OnEditMessage(UINT msg) {
    switch (msg) {
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR:
        case WM_IME_CHAR:
            // Typed characters never reach the box.
            return true;
        case WM_SETFOCUS: g_focusedField = this; return false;
        case WM_KILLFOCUS:
            if (g_focusedField == this) g_focusedField = nullptr;
            field_.FocusLost();
            rt::ShowEditFromStart(edit_);
            return false;
        default: return false;
    }
}

//--- HotKeyFieldHost

std::u16string RKHotKey::KeyName(int32_t virtualKey) {
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
    char buffer[255] = {};
    const int n = GetKeyNameTextA(KeyNameRequest(virtualKey, scan), buffer, 255);
    return rt::ToU16(rt::FromAnsi(std::string_view(buffer, static_cast<size_t>(n > 0 ? n : 0))));
}

void RKHotKey::ShowText(std::u16string_view text) {
    if (!edit_) return;
    const std::wstring t = rt::ToWide(text);
    SetWindowTextW(edit_, t.c_str());
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit_));
    SendMessageW(edit_, EM_SETSEL, end, static_cast<LPARAM>(end));
    // A combination longer than the box shows its end while it is being captured, its start otherwise.
    GetFocus() == edit_ ? rt::ShowEditFromStartIfFits(edit_) : rt::ShowEditFromStart(edit_);
}

void RKHotKey::RaiseKeyDown(int16_t& keyCode, int16_t& shift) {
    if (events.KeyDown) events.KeyDown(keyCode, shift);
}

void RKHotKey::RaiseKeyUp(int16_t& keyCode, int16_t& shift) {
    if (events.KeyUp) events.KeyUp(keyCode, shift);
}

bool RKHotKey::RegisterHotKey(int32_t modifiers, int32_t keyCode) {
    if (watched_) return true;  // registered when the watch gives it back
    if (IsMouseButtonKey(keyCode))
        return rt::mouse_hotkeys::Register(static_cast<UINT>(modifiers), static_cast<UINT>(keyCode),
                                           hotKeyWindow_.get(), kHotKeyId);
    return ::RegisterHotKey(hotKeyWindow_.get(), kHotKeyId, static_cast<UINT>(modifiers), static_cast<UINT>(keyCode)) !=
           FALSE;
}

void RKHotKey::UnregisterHotKey() {
    ::UnregisterHotKey(hotKeyWindow_.get(), kHotKeyId);
    rt::mouse_hotkeys::Unregister(hotKeyWindow_.get(), kHotKeyId);
}

std::optional<rt::HotKeyWatch::HotKey> RKHotKey::LeaveToWatch() {
    // A mouse hotkey is watched on the hook thread already, whatever keys the run sends.
    if (watched_ || !HotKeyEnabled() || field_.keyCode() == 0 || IsMouseButtonKey(field_.keyCode()) || !hotKeyWindow_)
        return std::nullopt;
    ::UnregisterHotKey(hotKeyWindow_.get(), kHotKeyId);
    watched_ = true;
    return rt::HotKeyWatch::HotKey{static_cast<UINT>(field_.modKeyCode()), static_cast<UINT>(field_.keyCode()),
                                   hotKeyWindow_.get(), kHotKeyId};
}

void RKHotKey::TakeBackFromWatch() {
    if (!std::exchange(watched_, false)) return;
    if (field_.hotKeyEnabled() && !RegisterHotKey(field_.modKeyCode(), field_.keyCode()))
        field_.SetHotKeyEnabled(false);
}

void RKHotKey::ShowError(std::u16string_view text, std::u16string_view title) {
    rt::ShowMessage(rt::ToWide(text), rt::ToWide(title), rt::MessageIcon::Error);
}

//--- The combination and its registration

std::wstring RKHotKey::Text() {
    EnsureLoaded();
    HWND edit = edit_;
    if (!edit) return rt::ToWide(ShownHotKeyText(field_.text()));
    return rt::WindowText(edit);
}

int32_t RKHotKey::KeyCode() {
    EnsureLoaded();
    return field_.keyCode();
}

int32_t RKHotKey::ModKeyCode() {
    EnsureLoaded();
    return field_.modKeyCode();
}

bool RKHotKey::HotKeyEnabled() {
    EnsureLoaded();
    return field_.hotKeyEnabled();
}

void RKHotKey::SetHotKeyEnabled(bool enabled) {
    EnsureLoaded();
    // Without its window (a designer) there is nothing to register on.
    if (!hotKeyWindow_) return;
    field_.SetHotKeyEnabled(enabled);
}

void RKHotKey::RaiseEvents() {
    // The system took the keys as this hotkey, so a field capturing them never sees the main key.
    if (RKHotKey* capturing = FieldWithFocus()) capturing->field_.CaptureInterrupted();
    if (events.HotKeyPressed) events.HotKeyPressed();
}

RKHotKey* RKHotKey::FieldWithFocus() {
    RKHotKey* field = g_focusedField;
    return field && field->edit_ && field->edit_ == GetFocus() ? field : nullptr;
}

//--- Store

void RKHotKey::RequireDesigner() const {
    if (Running()) throw rt::FormError(rt::kErrorSetNotSupportedAtRunTime);
}

void RKHotKey::SetINIFileName(std::wstring name) {
    RequireDesigner();
    props_.iniFileName = rt::ToU16(name);
    MarkChanged(L"INIFileName");
    Module5::ResolveIniPath(name);
}

void RKHotKey::SetSettingLocation(int32_t location) {
    RequireDesigner();
    props_.settingLocation = location;
    MarkChanged(L"SettingLocation");
}

void RKHotKey::SetRegKeyName(std::wstring name) {
    RequireDesigner();
    props_.regKeyName = rt::ToU16(name);
    MarkChanged(L"RegKeyName");
}

std::unique_ptr<SettingsStore> RKHotKey::Store() const {
    // A field reads and writes the file it names, whichever field resolved the shared path last.
    if (props_.settingLocation == 0) return std::make_unique<Module5::IniFileStore>(rt::ToWide(props_.iniFileName));
    return std::make_unique<UserSettings::Store>(rt::ToWide(props_.regKeyName));
}

void RKHotKey::LoadSettings() {
    field_.Load(LoadHotKey(*Store(), rt::ToU16(name_)));
}

bool RKHotKey::SaveSettings() {
    EnsureLoaded();
    return SaveHotKey(*Store(), rt::ToU16(name_), field_.combination());
}

//--- Appearance

void RKHotKey::SetBackColor(uint32_t colour) {
    EnsureLoaded();
    props_.backColor = colour;
    MarkChanged(L"BackColor");
    ApplyColours();
}

void RKHotKey::SetForeColor(uint32_t colour) {
    EnsureLoaded();
    props_.foreColor = colour;
    MarkChanged(L"ForeColor");
    ApplyColours();
}

void RKHotKey::SetEnabled(bool enabled) {
    EnsureLoaded();
    props_.enabled = enabled;
    MarkChanged(L"Enabled");
    if (edit_) EnableWindow(edit_, enabled ? TRUE : FALSE);
}

base::FontDesc RKHotKey::Font() const {
    return props_.font.value_or(rt::DescribeFont(form().font(), form().dpiY()));
}

void RKHotKey::SetFont(const base::FontDesc& font) {
    EnsureLoaded();
    props_.font = font;
    MarkChanged(L"Font");
    ApplyFont();
}

void RKHotKey::SetBorderStyle(int16_t style) {
    EnsureLoaded();
    props_.borderStyle = style;
    MarkChanged(L"BorderStyle");
    ApplyBorder();
}

void RKHotKey::SetAppearance(int16_t appearance) {
    EnsureLoaded();
    props_.appearance = appearance;
    MarkChanged(L"Appearance");
    ApplyBorder();
}

void RKHotKey::SetToolTipText(std::wstring text) {
    EnsureLoaded();
    props_.toolTipText = rt::ToU16(text);
    MarkChanged(L"ToolTipText");
    ApplyToolTip();
}

void RKHotKey::ApplyColours() {
    if (!edit_) return;
    backBrush_.reset(CreateSolidBrush(ToColorRef(props_.backColor)));
    InvalidateRect(edit_, nullptr, TRUE);
}

void RKHotKey::OnDpiChanged() {
    // The box takes its new rectangle (its WM_SIZE fits the edit box to it); the font follows the DPI.
    rt::Control::OnDpiChanged();
    ApplyFont();
}

void RKHotKey::ApplyFont() {
    if (!edit_) return;
    HFONT font = form().font();
    if (props_.font) {
        fontHandle_.reset(rt::CreateFontFor(*props_.font, form().dpiY()));
        if (fontHandle_) font = fontHandle_.get();
    }
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void RKHotKey::ApplyBorder() {
    if (!edit_) return;
    auto style = static_cast<DWORD>(GetWindowLongPtrW(edit_, GWL_STYLE));
    auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(edit_, GWL_EXSTYLE));
    BorderStyles(props_.borderStyle, props_.appearance, style, exStyle);
    SetWindowLongPtrW(edit_, GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowLongPtrW(edit_, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    SetWindowPos(edit_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void RKHotKey::ApplyToolTip() {
    if (!edit_) return;
    std::wstring text = rt::ToWide(props_.toolTipText);
    if (!toolTip_) {
        if (text.empty()) return;
        toolTip_ = rt::CreateToolTipWindow(GetAncestor(edit_, GA_ROOT));
        rt::AddToolTip(toolTip_, GetParent(edit_), edit_, text.c_str());
        return;
    }
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetParent(edit_);
    ti.uId = reinterpret_cast<UINT_PTR>(edit_);
    ti.lpszText = text.data();
    SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(toolTip_, TTM_ACTIVATE, text.empty() ? FALSE : TRUE, 0);
}

}  // namespace hotkeys
