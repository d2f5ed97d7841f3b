#include "hotkeys/rkhotkey_win.h"

#include <commctrl.h>
#include <imm.h>

#include <cmath>

#include "hotkeys/hotkey_store.h"
#include "hotkeys/module5_win.h"
#include "hotkeys/user_settings_win.h"
#include "runtime/form_error.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"

namespace hotkeys {

namespace {

constexpr wchar_t kFieldClass[] = L"VorlimHotKeyField";
constexpr UINT_PTR kEditSubclassId = 0x524B;
constexpr int kHotKeyId = 1;
// The field whose edit box last took the focus (one GUI thread).
RKHotKey* g_focusedField = nullptr;

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

void RegisterFieldClass() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    wc.lpszClassName = kFieldClass;
    RegisterClassExW(&wc);
}

COLORREF ToColorRef(uint32_t colour) {
    // The top bit names a system colour by its index.
    if (colour & 0x80000000u) return GetSysColor(static_cast<int>(colour & 0xFFu));
    return static_cast<COLORREF>(colour & 0xFFFFFFu);
}

int ScreenDpiY() {
    rt::WindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}

rt::FontValue FontFromHandle(HFONT font) {
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof lf, &lf)) return rt::FontValue{u"宋体", 9, FW_NORMAL, GB2312_CHARSET};
    rt::FontValue v;
    v.name = rt::ToU16(lf.lfFaceName);
    // Sizes are kept to a quarter point, as layouts store them.
    v.points = std::round(std::abs(lf.lfHeight) * 72.0 / ScreenDpiY() * 4) / 4;
    v.weight = lf.lfWeight;
    v.charset = lf.lfCharSet;
    v.italic = lf.lfItalic != 0;
    v.underline = lf.lfUnderline != 0;
    v.strikethrough = lf.lfStrikeOut != 0;
    return v;
}

HFONT CreateFontFrom(const rt::FontValue& v) {
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(v.points * ScreenDpiY() / 72.0));
    lf.lfWeight = v.weight;
    lf.lfCharSet = static_cast<BYTE>(v.charset);
    lf.lfItalic = v.italic;
    lf.lfUnderline = v.underline;
    lf.lfStrikeOut = v.strikethrough;
    lf.lfQuality = DEFAULT_QUALITY;
    const std::wstring face = rt::ToWide(v.name).substr(0, LF_FACESIZE - 1);
    wcscpy_s(lf.lfFaceName, face.c_str());
    return CreateFontIndirectW(&lf);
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
    if (edit_) RemoveWindowSubclass(edit_, EditProc, kEditSubclassId);
}

//--- Persisted properties

void RKHotKey::ReadProperties() {
    backColor_ = stored_.Read<uint32_t>(u"BackColor", kWindowBackground);
    foreColor_ = stored_.Read<uint32_t>(u"ForeColor", kWindowText);
    enabled_ = stored_.Read<bool>(u"Enabled", true);
    font_ = stored_.Find<rt::FontValue>(u"Font");
    borderStyle_ = static_cast<int16_t>(stored_.Read<int32_t>(u"BorderStyle", 1));
    appearance_ = static_cast<int16_t>(stored_.Read<int32_t>(u"Appearance", 1));
    toolTipText_ = rt::ToWide(stored_.Read<std::u16string>(u"ToolTipText", u""));
    iniFileName_ = rt::ToWide(stored_.Read<std::u16string>(u"INIFileName", u"set.ini"));
    settingLocation_ = stored_.Read<int32_t>(u"SettingLocation", 0);
    regKeyName_ = rt::ToWide(stored_.Read<std::u16string>(u"RegKeyName", u"RKHotKey"));
    changed_.clear();
}

void RKHotKey::WriteProperties(rt::PropertyBag& bag) const {
    bag.Write<uint32_t>(u"BackColor", backColor_, kWindowBackground);
    bag.Write<uint32_t>(u"ForeColor", foreColor_, kWindowText);
    bag.Write<bool>(u"Enabled", enabled_, true);
    const rt::FontValue ambient = FontFromHandle(form().font());
    bag.Write<rt::FontValue>(u"Font", font_.value_or(ambient), ambient);
    bag.Write<int32_t>(u"BorderStyle", borderStyle_, 1);
    bag.Write<int32_t>(u"Appearance", appearance_, 1);
    bag.Write<std::u16string>(u"ToolTipText", rt::ToU16(toolTipText_), u"");
    bag.Write<std::u16string>(u"INIFileName", rt::ToU16(iniFileName_), u"set.ini");
    bag.Write<int32_t>(u"SettingLocation", settingLocation_, 0);
    bag.Write<std::u16string>(u"RegKeyName", rt::ToU16(regKeyName_), u"RKHotKey");
}

//--- Windows

HWND RKHotKey::CreateWindowFor(HWND parent, int id) {
    RegisterFieldClass();
    ReadProperties();
    HWND box = CreateChild(parent, id, kFieldClass, L"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    if (!box) return nullptr;

    RECT client;
    GetClientRect(box, &client);
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (enabled_ ? 0 : WS_DISABLED), exStyle = 0;
    BorderStyles(borderStyle_, appearance_, style, exStyle);
    edit_ = CreateWindowExW(exStyle, L"EDIT", L"", style, 0, 0, client.right, client.bottom, box, nullptr, Instance(),
                            nullptr);
    if (!edit_) return box;
    // The field reads keys, not characters: no input method composes text in it.
    ImmAssociateContextEx(edit_, nullptr, 0);
    SetWindowSubclass(edit_, EditProc, kEditSubclassId, reinterpret_cast<DWORD_PTR>(this));
    ApplyFont();
    ApplyColours();
    ApplyToolTip();

    if (!Running()) {
        ShowText(stored_.Read<std::u16string>(u"Text", kNoHotKeyText));
        return box;
    }
    hotKeyWindow_.reset(CreateWindowExA(0, "#32770", "", 0, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr));
    if (hotKeyWindow_) hotKeyHook_.emplace(hotKeyWindow_.get(), this);
    editHook_.emplace(edit_);
    LoadSettings();
    return box;
}

void RKHotKey::Teardown() {
    // The registration ends with its window; no separate UnregisterHotKey.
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
            if (edit_ && enabled_) SetFocus(edit_);
            result = 0;
            return true;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            if (!backBrush_) return false;
            const HDC dc = reinterpret_cast<HDC>(wp);
            SetTextColor(dc, ToColorRef(foreColor_));
            SetBkColor(dc, ToColorRef(backColor_));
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
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, EditProc, kEditSubclassId);
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    if (self->OnEditMessage(msg, wp, lp)) return 0;
    switch (msg) {
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            // The edit box reacts first, then the events run.
            const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
            const int16_t button = msg == WM_LBUTTONUP   ? rt::kLeftButton
                                   : msg == WM_RBUTTONUP ? rt::kRightButton
                                                         : rt::kMiddleButton;
            self->RaiseMouse(self->events.MouseUp, button, lp);
            if (msg == WM_LBUTTONUP && std::exchange(self->leftPressed_, false) && self->events.Click)
                self->events.Click();
            return r;
        }
        case WM_LBUTTONDBLCLK: {
            const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
            if (self->events.DblClick) self->events.DblClick();
            return r;
        }
        default: return DefSubclassProc(hwnd, msg, wp, lp);
    }
}

// True when the message is consumed and the edit box must not see it.
bool RKHotKey::OnEditMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // No key keeps its editing or menu meaning here: every key is a key of the combination.
            auto key = static_cast<int16_t>(wp & 0xFFFF);
            auto shift = static_cast<int16_t>(rt::CurrentShiftState());
            field_.KeyDown(key, shift);
            return true;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            auto key = static_cast<int16_t>(wp & 0xFFFF);
            auto shift = static_cast<int16_t>(rt::CurrentShiftState());
            field_.KeyUp(key, shift);
            return true;
        }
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
            return false;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (msg == WM_LBUTTONDOWN) leftPressed_ = true;
            RaiseMouse(events.MouseDown,
                       msg == WM_LBUTTONDOWN   ? rt::kLeftButton
                       : msg == WM_RBUTTONDOWN ? rt::kRightButton
                                               : rt::kMiddleButton,
                       lp);
            return false;
        case WM_LBUTTONDBLCLK: leftPressed_ = false; return false;
        case WM_MOUSEMOVE: {
            int16_t held = 0;
            if (wp & MK_LBUTTON) held |= rt::kLeftButton;
            if (wp & MK_RBUTTON) held |= rt::kRightButton;
            if (wp & MK_MBUTTON) held |= rt::kMiddleButton;
            RaiseMouse(events.MouseMove, held, lp);
            return false;
        }
        default: return false;
    }
}

void RKHotKey::RaiseMouse(const std::function<void(int16_t&, int16_t&, float&, float&)>& event,
                          int16_t button,
                          LPARAM lp) {
    if (!event) return;
    auto shift = static_cast<int16_t>(rt::CurrentShiftState());
    float x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
    event(button, shift, x, y);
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
}

void RKHotKey::RaiseKeyDown(int16_t& keyCode, int16_t& shift) {
    if (events.KeyDown) events.KeyDown(keyCode, shift);
}

void RKHotKey::RaiseKeyUp(int16_t& keyCode, int16_t& shift) {
    if (events.KeyUp) events.KeyUp(keyCode, shift);
}

bool RKHotKey::RegisterHotKey(int32_t modifiers, int32_t keyCode) {
    return ::RegisterHotKey(hotKeyWindow_.get(), kHotKeyId, static_cast<UINT>(modifiers), static_cast<UINT>(keyCode)) !=
           FALSE;
}

void RKHotKey::UnregisterHotKey() {
    ::UnregisterHotKey(hotKeyWindow_.get(), kHotKeyId);
}

void RKHotKey::ShowError(std::u16string_view text, std::u16string_view title) {
    rt::ShowMessage(rt::ToWide(text), rt::ToWide(title), rt::MessageIcon::Error);
}

//--- The combination and its registration

std::wstring RKHotKey::Text() {
    EnsureLoaded();
    HWND edit = edit_;
    if (!edit) return rt::ToWide(field_.text());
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
    iniFileName_ = std::move(name);
    MarkChanged(L"INIFileName");
    Module5::ResolveIniPath(iniFileName_);
}

void RKHotKey::SetSettingLocation(int32_t location) {
    RequireDesigner();
    settingLocation_ = location;
    MarkChanged(L"SettingLocation");
}

void RKHotKey::SetRegKeyName(std::wstring name) {
    RequireDesigner();
    regKeyName_ = std::move(name);
    MarkChanged(L"RegKeyName");
}

void RKHotKey::LoadSettings() {
    const StoredHotKeyKeys keys = KeysFor(rt::ToU16(name_));
    const std::wstring section = rt::ToWide(kSettingsSection);
    const std::wstring none = rt::ToWide(kNoHotKeyText);
    std::wstring text, keyCode, modKeyCode;
    if (settingLocation_ == 0) {
        Module5::ResolveIniPath(iniFileName_);
        text = Module5::ReadIniString(section, rt::ToWide(keys.text), none);
        keyCode = Module5::ReadIniString(section, rt::ToWide(keys.keyCode), L"0");
        modKeyCode = Module5::ReadIniString(section, rt::ToWide(keys.modKeyCode), L"0");
    } else {
        text = UserSettings::GetSetting(regKeyName_, section, rt::ToWide(keys.text), none);
        keyCode = UserSettings::GetSetting(regKeyName_, section, rt::ToWide(keys.keyCode), L"0");
        modKeyCode = UserSettings::GetSetting(regKeyName_, section, rt::ToWide(keys.modKeyCode), L"0");
    }
    field_.Load(ParseStoredHotKey(rt::ToU16(text), rt::ToU16(keyCode), rt::ToU16(modKeyCode)));
}

void RKHotKey::SaveSettings() {
    EnsureLoaded();
    const StoredHotKeyKeys keys = KeysFor(rt::ToU16(name_));
    const std::wstring section = rt::ToWide(kSettingsSection);
    const std::wstring text = rt::ToWide(field_.text());
    const std::wstring keyCode = rt::FromAnsi(StoredNumber(field_.keyCode()));
    const std::wstring modKeyCode = rt::FromAnsi(StoredNumber(field_.modKeyCode()));
    if (settingLocation_ == 0) {
        // A field writes to the file it reads, whichever field resolved the shared path last.
        Module5::ResolveIniPath(iniFileName_);
        Module5::WriteIniString(section, rt::ToWide(keys.text), text);
        Module5::WriteIniString(section, rt::ToWide(keys.keyCode), keyCode);
        Module5::WriteIniString(section, rt::ToWide(keys.modKeyCode), modKeyCode);
    } else {
        UserSettings::SaveSetting(regKeyName_, section, rt::ToWide(keys.text), text);
        UserSettings::SaveSetting(regKeyName_, section, rt::ToWide(keys.keyCode), keyCode);
        UserSettings::SaveSetting(regKeyName_, section, rt::ToWide(keys.modKeyCode), modKeyCode);
    }
}

//--- Appearance

void RKHotKey::SetBackColor(uint32_t colour) {
    EnsureLoaded();
    backColor_ = colour;
    MarkChanged(L"BackColor");
    ApplyColours();
}

void RKHotKey::SetForeColor(uint32_t colour) {
    EnsureLoaded();
    foreColor_ = colour;
    MarkChanged(L"ForeColor");
    ApplyColours();
}

void RKHotKey::SetEnabled(bool enabled) {
    EnsureLoaded();
    enabled_ = enabled;
    MarkChanged(L"Enabled");
    if (edit_) EnableWindow(edit_, enabled ? TRUE : FALSE);
}

rt::FontValue RKHotKey::Font() const {
    return font_.value_or(FontFromHandle(form().font()));
}

void RKHotKey::SetFont(const rt::FontValue& font) {
    EnsureLoaded();
    font_ = font;
    MarkChanged(L"Font");
    ApplyFont();
}

void RKHotKey::SetBorderStyle(int16_t style) {
    EnsureLoaded();
    borderStyle_ = style;
    MarkChanged(L"BorderStyle");
    ApplyBorder();
}

void RKHotKey::SetAppearance(int16_t appearance) {
    EnsureLoaded();
    appearance_ = appearance;
    MarkChanged(L"Appearance");
    ApplyBorder();
}

void RKHotKey::SetToolTipText(std::wstring text) {
    EnsureLoaded();
    toolTipText_ = std::move(text);
    MarkChanged(L"ToolTipText");
    ApplyToolTip();
}

void RKHotKey::ApplyColours() {
    if (!edit_) return;
    backBrush_.reset(CreateSolidBrush(ToColorRef(backColor_)));
    InvalidateRect(edit_, nullptr, TRUE);
}

void RKHotKey::ApplyFont() {
    if (!edit_) return;
    HFONT font = form().font();
    if (font_) {
        fontHandle_.reset(CreateFontFrom(*font_));
        if (fontHandle_) font = fontHandle_.get();
    }
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void RKHotKey::ApplyBorder() {
    if (!edit_) return;
    auto style = static_cast<DWORD>(GetWindowLongPtrW(edit_, GWL_STYLE));
    auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(edit_, GWL_EXSTYLE));
    BorderStyles(borderStyle_, appearance_, style, exStyle);
    SetWindowLongPtrW(edit_, GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowLongPtrW(edit_, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    SetWindowPos(edit_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void RKHotKey::ApplyToolTip() {
    if (!edit_) return;
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetParent(edit_);
    ti.uId = reinterpret_cast<UINT_PTR>(edit_);
    ti.lpszText = const_cast<wchar_t*>(toolTipText_.c_str());
    if (!toolTip_) {
        if (toolTipText_.empty()) return;
        toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   GetAncestor(edit_, GA_ROOT), nullptr, Instance(), nullptr);
        SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        return;
    }
    SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(toolTip_, TTM_ACTIVATE, toolTipText_.empty() ? FALSE : TRUE, 0);
}

}  // namespace hotkeys
