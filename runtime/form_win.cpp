#include "runtime/form_win.h"

#include <commctrl.h>

#include <algorithm>

#include "runtime/dispatch_guard.h"
#include "runtime/timer_win.h"
#include "runtime/window_support_win.h"

namespace rt {

namespace {

constexpr wchar_t kFormClass[] = L"VorlimForm";
constexpr wchar_t kImageClass[] = L"VorlimImage";
constexpr UINT_PTR kChildSubclassId = 0x564C;  // one subclass per control window

// The window font: SimSun 9 point at the layout's DPI.
HFONT CreateFormFont(int dpiY) {
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(9, dpiY, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    wcscpy_s(lf.lfFaceName, L"宋体");
    return CreateFontIndirectW(&lf);
}

void RegisterClasses(WNDPROC formProc) {
    static bool registered = false;
    if (registered) return;
    registered = true;

    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = formProc;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFormClass;
    RegisterClassExW(&wc);

    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kImageClass;
    RegisterClassExW(&wc);
}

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

UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

HICON LoadIconResource(int resource, int size) {
    return static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
}

bool TranslateFormKeys(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    wchar_t cls[32] = {};
    if (!root || !GetClassNameW(root, cls, 32) || wcscmp(cls, kFormClass) != 0) return false;
    return IsDialogMessageW(root, &msg) != FALSE;
}

//--- Control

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

//--- Form

Form::Form(FormDesign design) : design_(std::move(design)) {}

Form::~Form() {
    // The controls are gone already; the window goes without calling any handler.
    if (window_) SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

HWND Form::hwnd() {
    Load();
    return window_.get();
}

void Form::Load() {
    // A reference while the window is being destroyed must not build a second one behind the unload.
    if (window_ || loading_ || unloading_) return;
    RegisterClasses(&Form::WndProc);
    loading_ = true;

    dpiX_ = ScreenDpi(LOGPIXELSX);
    dpiY_ = ScreenDpi(LOGPIXELSY);
    font_.reset(CreateFormFont(dpiY_));

    RECT r{0, 0, ToPixelsX(design_.clientWidth), ToPixelsY(design_.clientHeight)};
    AdjustWindowRectEx(&r, design_.style, FALSE, design_.exStyle);
    const int w = r.right - r.left, h = r.bottom - r.top;
    int x, y;
    if (design_.centered) {
        x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    } else {
        x = ToPixelsX(design_.designLeft);
        y = ToPixelsY(design_.designTop);
    }
    HWND hwnd = CreateWindowExW(design_.exStyle, kFormClass, design_.caption.c_str(), design_.style & ~WS_VISIBLE, x, y,
                                w, h, nullptr, nullptr, Instance(), this);
    window_.reset(hwnd);
    if (!hwnd) {
        loading_ = false;
        return;
    }
    // A window that opens on a monitor of another scale than the main screen's is laid out at its scale.
    if (const int dpi = WindowDpi(hwnd); dpi != dpiY_) {
        dpiX_ = dpiY_ = dpi;
        font_.reset(CreateFormFont(dpi));
        RECT sized{0, 0, ToPixelsX(design_.clientWidth), ToPixelsY(design_.clientHeight)};
        AdjustWindowRectEx(&sized, design_.style, FALSE, design_.exStyle);
        SetWindowPos(hwnd, nullptr, 0, 0, sized.right - sized.left, sized.bottom - sized.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (design_.iconResource) {
        bigIcon_.reset(LoadIconResource(design_.iconResource, GetSystemMetrics(SM_CXICON)));
        smallIcon_.reset(LoadIconResource(design_.iconResource, GetSystemMetrics(SM_CXSMICON)));
        SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
    }
    CreateControls();
    AddToolTips();
    loading_ = false;
    OnLoad();
}

void Form::CreateControls() {
    int id = 100;
    for (Control* c : controls_)
        c->Attach(c->CreateWindowFor(window_.get(), id++));
    for (FormTimer* t : timers_)
        t->Restart();
}

void Form::AddToolTips() {
    bool any = std::any_of(controls_.begin(), controls_.end(), [](Control* c) { return !c->toolTip().empty(); });
    if (!any) return;
    toolTipWindow_ = CreateToolTipWindow(window_.get());
    for (Control* c : controls_)
        if (!c->toolTip().empty() && c->existingHwnd())
            AddToolTip(toolTipWindow_, window_.get(), c->existingHwnd(), c->toolTip().c_str());
}

void Form::Show() {
    Load();
    if (window_) {
        ShowWindow(window_.get(), SW_SHOW);
        // A window shown again comes forward even where activation alone does not raise it.
        BringWindowToTop(window_.get());
        SetForegroundWindow(window_.get());
    }
}

void Form::Hide() {
    Load();
    if (window_) ShowWindow(window_.get(), SW_HIDE);
}

bool Form::IsVisible() const {
    return window_ && IsWindowVisible(window_.get());
}

void Form::Unload() {
    if (!window_ || unloading_ || loading_) return;
    unloading_ = true;
    OnUnload();
    if (window_) {
        HWND hwnd = window_.release();
        DestroyWindow(hwnd);
    }
    for (Control* c : controls_)
        c->Detach();
    for (FormTimer* t : timers_)
        t->FormDestroyed();
    toolTipWindow_ = nullptr;
    lastFocus_ = nullptr;
    pointers_.clear();
    bigIcon_.reset();
    smallIcon_.reset();
    font_.reset();
    unloading_ = false;
}

Control* Form::ControlFromHwnd(HWND child) const {
    for (Control* c : controls_)
        if (c->existingHwnd() == child) return c;
    return nullptr;
}

bool Form::SetPointerFor(HWND child) {
    Control* c = ControlFromHwnd(child);
    if (!c || !c->pointerResource()) return false;
    auto it =
        std::find_if(pointers_.begin(), pointers_.end(), [&](auto& p) { return p.first == c->pointerResource(); });
    if (it == pointers_.end()) {
        HCURSOR cursor = static_cast<HCURSOR>(
            LoadImageW(Instance(), MAKEINTRESOURCEW(c->pointerResource()), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
        pointers_.emplace_back(c->pointerResource(), UniqueCursor(cursor));
        it = std::prev(pointers_.end());
    }
    if (!it->second) return false;
    SetCursor(it->second.get());
    return true;
}

bool Form::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

LRESULT CALLBACK Form::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return GuardedCall([&] { return self->HandleMessage(hwnd, msg, wp, lp); }, LRESULT{0});
}

LRESULT Form::HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (OnMessage(msg, wp, lp, result)) return result;
    switch (msg) {
        case WM_COMMAND:
            if (lp) return OnCommand(wp, lp);
            break;
        case WM_SETCURSOR:
            if (SetPointerFor(reinterpret_cast<HWND>(wp))) return TRUE;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: return OnMouseUp(hwnd, msg, wp, lp);
        case WM_DPICHANGED: return OnDpiChanged(LOWORD(wp), HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
        case WM_ACTIVATE: return OnActivate(hwnd, msg, wp, lp);
        case WM_CLOSE: OnClose(); return 0;
        case WM_NCDESTROY: SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); break;
        default:
            // Broadcasts reach top-level windows only; controls that own shell state need this one too.
            if (msg == TaskbarCreatedMessage()) BroadcastToControls(msg, wp, lp);
            break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Form::OnActivate(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The keyboard comes back to the control that had it (after a message box, say), as in a dialog.
    if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) lastFocus_ = focus;
    } else if (!HIWORD(wp) && lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd, lastFocus_) &&
               IsWindowEnabled(lastFocus_) && IsWindowVisible(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT Form::OnCommand(WPARAM wp, LPARAM lp) {
    if (Control* c = ControlFromHwnd(reinterpret_cast<HWND>(lp))) c->OnCommand(HIWORD(wp));
    return 0;
}

LRESULT Form::OnMouseUp(HWND, UINT msg, WPARAM wp, LPARAM lp) {
    if (const auto mouse = DecodeMouse(msg, wp, lp); mouse && onMouseUp) onMouseUp(mouse->args);
    return 0;
}

LRESULT Form::OnDpiChanged(int dpiX, int dpiY, const RECT& suggested) {
    dpiX_ = dpiX > 0 ? dpiX : dpiX_;
    dpiY_ = dpiY > 0 ? dpiY : dpiY_;
    // The old font stays alive until every control has taken the new one.
    UniqueFont previous = std::exchange(font_, UniqueFont(CreateFormFont(dpiY_)));
    for (Control* c : controls_)
        c->OnDpiChanged();
    SetWindowPos(window_.get(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void Form::BroadcastToControls(UINT msg, WPARAM wp, LPARAM lp) {
    for (Control* c : controls_)
        if (c->existingHwnd()) SendMessageW(c->existingHwnd(), msg, wp, lp);
}

//--- Label

Label::Label(Form& form, TwipsRect rect, std::wstring caption, DWORD align)
    : Control(form, rect), designCaption_(std::move(caption)), align_(align) {}

HWND Label::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"STATIC", designCaption_, align_ | SS_NOTIFY | SS_NOPREFIX);
}

std::wstring Label::Caption() {
    return WindowText(hwnd());
}

void Label::SetCaption(std::wstring_view caption) {
    HWND h = hwnd();
    if (!h) return;
    const std::wstring text(caption);
    SetWindowTextW(h, text.c_str());
}

void Label::OnCommand(WORD code) {
    if (code == STN_CLICKED && onClick) onClick();
}

//--- CheckBox

CheckBox::CheckBox(Form& form, TwipsRect rect, std::wstring caption)
    : Control(form, rect), caption_(std::move(caption)) {}

HWND CheckBox::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"BUTTON", caption_, BS_AUTOCHECKBOX | WS_TABSTOP);
}

int CheckBox::Value() {
    HWND h = hwnd();
    return h && SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void CheckBox::SetValue(int value) {
    HWND h = hwnd();
    if (!h) return;
    const int v = value ? 1 : 0;
    if (Value() == v) return;
    SendMessageW(h, BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0);
    if (onClick) onClick();
}

std::wstring CheckBox::Caption() {
    return caption_;
}

void CheckBox::OnCommand(WORD code) {
    // BN_CLICKED comes after an auto check box has toggled, by mouse or by the space bar.
    if (code == BN_CLICKED && onClick) onClick();
}

//--- TextBox

TextBox::TextBox(Form& form, TwipsRect rect, DWORD style) : Control(form, rect), style_(style) {}

HWND TextBox::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"EDIT", L"", style_ | WS_TABSTOP, WS_EX_CLIENTEDGE);
}

std::wstring TextBox::Text() {
    return WindowText(hwnd());
}

void TextBox::SetText(std::wstring_view text) {
    HWND h = hwnd();
    if (!h) return;
    const std::wstring t(text);
    SetWindowTextW(h, t.c_str());
}

void TextBox::OnCommand(WORD code) {
    if (code == EN_CHANGE && onChange) onChange();
}

//--- PushButton

PushButton::PushButton(Form& form, TwipsRect rect, std::wstring caption)
    : Control(form, rect), caption_(std::move(caption)) {}

HWND PushButton::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"BUTTON", caption_, BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP);
}

std::wstring PushButton::Caption() {
    return caption_;
}

void PushButton::Click() {
    if (Enabled() && onClick) onClick();
}

void PushButton::OnCommand(WORD code) {
    if (code == BN_CLICKED && onClick) onClick();
}

//--- Image

Image::Image(Form& form, TwipsRect rect, Kind kind, int resource)
    : Control(form, rect), kind_(kind), resource_(resource) {}

HWND Image::CreateWindowFor(HWND parent, int id) {
    const RECT r = PixelRect();
    if (kind_ == Kind::Icon) {
        icon_.reset(LoadIconResource(resource_, std::min(r.right - r.left, r.bottom - r.top)));
    } else {
        bitmap_.reset(static_cast<HBITMAP>(
            LoadImageW(Instance(), MAKEINTRESOURCEW(resource_), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    }
    // The window text is the tip, so accessibility tools read what the picture stands for.
    return CreateChild(parent, id, kImageClass, toolTip(), 0);
}

void Image::OnDestroyed() {
    icon_.reset();
    bitmap_.reset();
    pressed_ = false;
}

void Image::PaintContent(base::PixelSurface& surface, const base::Rect& rect) {
    surface.Fill(rect, base::FromColorRef(GetSysColor(COLOR_BTNFACE)));
    // The picture itself goes through GDI onto the same pixels, which keeps icons' masks and alpha.
    const HDC dc = bufferDC();
    if (icon_) {
        DrawIconEx(dc, 0, 0, icon_.get(), rect.width(), rect.height(), 0, nullptr, DI_NORMAL);
    } else if (bitmap_) {
        BITMAP bm{};
        GetObjectW(bitmap_.get(), sizeof bm, &bm);
        MemoryDC mem(dc);
        SelectedObject keep(mem.get(), bitmap_.get());
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        if (bm.bmBitsPixel == 32)
            AlphaBlend(dc, 0, 0, rect.width(), rect.height(), mem.get(), 0, 0, bm.bmWidth, bm.bmHeight, blend);
        else
            StretchBlt(dc, 0, 0, rect.width(), rect.height(), mem.get(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    }
    GdiFlush();
}

bool Image::OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (HandlePaintMessage(existingHwnd(), msg, wp, result)) return true;
    switch (msg) {
        case WM_LBUTTONDOWN:
            pressed_ = true;
            SetCapture(existingHwnd());
            return false;
        case WM_CAPTURECHANGED:
            // Another window took the mouse mid-press (a message box opened): that press is over.
            if (reinterpret_cast<HWND>(lp) != existingHwnd()) pressed_ = false;
            return false;
        case WM_LBUTTONUP: {
            // A click is a press and a release over the picture.
            const bool wasPressed = std::exchange(pressed_, false);
            if (GetCapture() == existingHwnd()) ReleaseCapture();
            const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            RECT client;
            GetClientRect(existingHwnd(), &client);
            if (wasPressed && PtInRect(&client, p) && onClick) onClick();
            return false;
        }
        default: return false;
    }
}

}  // namespace rt
