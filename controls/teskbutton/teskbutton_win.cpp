#include "controls/teskbutton/teskbutton_win.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "runtime/font_win.h"
#include "runtime/form_win.h"
#include "controls/teskbutton/button_canvas.h"
#include "controls/teskbutton/button_content.h"
#include "controls/teskbutton/button_paint.h"
#include "controls/teskbutton/button_picture_win.h"
#include "controls/teskbutton/tip_lines.h"
#include "runtime/dispatch_guard.h"
#include "runtime/input_event_win.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "runtime/window_support_win.h"

namespace teskbutton {

namespace {

constexpr wchar_t kButtonClass[] = L"teskbutton";
constexpr UINT_PTR kParentSubclassBase = 0x54420000;
constexpr int kMinimumTwips = 220;
constexpr int kTooltipWidth = 240;
constexpr LRESULT kStateHot = 0x0200;  // BST_HOT

// The tip's text in lines broken at its blanks, each within the tip's width in the tip's font.
std::wstring TipText(HWND tip, const std::u16string& text) {
    rt::WindowDC dc(tip);
    rt::SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)));
    return rt::ToWide(BreakAtBlanks(text, kTooltipWidth, [&](std::u16string_view line) {
        const std::wstring wide = rt::ToWide(line);
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
        return static_cast<int>(extent.cx);
    }));
}

// Every live button, for option groups among siblings.
std::vector<TeskButton*>& AllButtons() {
    static std::vector<TeskButton*> buttons;
    return buttons;
}

void RegisterButtonClass() {
    rt::RegisterControlClass(kButtonClass, IDC_ARROW, CS_DBLCLKS);
}

// A stored picture: a bitmap or an icon of the program's resources.
ButtonPicture LoadPicture(int32_t resource) {
    if (resource <= 0 || resource > 0xFFFF) return {};
    const HINSTANCE module = GetModuleHandleW(nullptr);
    if (rt::UniqueBitmap bitmap{static_cast<HBITMAP>(
            LoadImageW(module, MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))})
        return PictureFromBitmap(bitmap.get());
    if (rt::UniqueIcon icon{static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(resource), IMAGE_ICON, 0, 0, 0))})
        return PictureFromIcon(icon.get());
    return {};
}

SystemColors CurrentSystemColors() {
    SystemColors colors;
    for (int i = 0; i < kSystemColorCount; ++i)
        colors.values[i] = GetSysColor(i);
    return colors;
}

}  // namespace

TeskButton::TeskButton(rt::Form& form, rt::TwipsRect rect, rt::PropertyBag stored)
    : rt::Control(form,
                  {rect.left, rect.top, std::max(rect.width, kMinimumTwips), std::max(rect.height, kMinimumTwips)}),
      behavior_(*this, ButtonProperties::Load(stored, rt::kFormFont)) {
    AllButtons().push_back(this);
    ButtonProperties& p = behavior_.properties();
    // Without a theme a stored style 13 falls back to style 2 with its colours.
    if (p.look.style == ButtonStyle::kThemed && !themed_) p.SetButtonStyle(13, false);
}

TeskButton::~TeskButton() {
    Unhook();
    std::erase(AllButtons(), this);
}

//--- Properties

std::wstring TeskButton::Caption() const {
    return rt::ToWide(behavior_.properties().look.caption);
}

void TeskButton::SetCaption(texts::Name name) {
    SetCaption(texts::Wide(name));
    captionName_ = name;
}

void TeskButton::OnLanguageChanged(texts::Language before) {
    if (captionName_ && Caption() == texts::Wide(before, *captionName_)) SetCaption(*captionName_);
}

void TeskButton::SetCaption(std::wstring_view caption) {
    behavior_.SetCaption(rt::ToU16(caption));
    if (HWND h = existingHwnd()) SetWindowTextW(h, std::wstring(caption).c_str());
}

void TeskButton::SetEnabled(bool enabled) {
    behavior_.SetEnabled(enabled);
    if (HWND h = hwnd()) {
        if (!enabled && GetCapture() == h) ReleaseCapture();
        // A disabled window cannot keep the keyboard: hand it to the next control, as a dialog does,
        // so Tab still works (the start button disables itself when it is pressed with Space).
        if (!enabled && GetFocus() == h) {
            const HWND parent = GetParent(h);
            const HWND next = parent ? GetNextDlgTabItem(parent, h, FALSE) : nullptr;
            if (next && next != h) SetFocus(next);
        }
        EnableWindow(h, enabled ? TRUE : FALSE);
    }
}

void TeskButton::SetButtonStyle(int32_t style) {
    behavior_.properties().SetButtonStyle(style, themed_);
    ApplyRegion();
    Redraw();
}

void TeskButton::SetColorScheme(int32_t scheme) {
    behavior_.properties().SetColorScheme(scheme);
    Redraw();
}

void TeskButton::SetBackColor(OleColor color) {
    behavior_.properties().SetBackColor(color);
    Redraw();
}

void TeskButton::SetMode(int32_t mode) {
    behavior_.SetMode(mode);
}

void TeskButton::SetValue(bool value) {
    behavior_.SetValue(value);
}

void TeskButton::SetToolTip(std::wstring_view text, std::wstring_view title, int32_t icon, int32_t type) {
    ButtonProperties& p = behavior_.properties();
    p.toolTip = rt::ToU16(text);
    p.tooltipTitle = rt::ToU16(title);
    p.toolTipIcon = icon;
    p.toolTipType = type;
}

void TeskButton::SetPopupMenu(HMENU menu, int32_t align, uint32_t flags, UINT defaultItem) {
    if (!menu || !IsMenu(menu)) return;
    menu_ = menu, menuAlign_ = align, menuFlags_ = flags, menuDefault_ = defaultItem;
    behavior_.SetPopupMenu(true);
}

void TeskButton::UnsetPopupMenu() {
    menu_ = nullptr;
    menuDefault_ = 0;
    behavior_.SetPopupMenu(false);
}

void TeskButton::SetFont(const base::FontDesc& font) {
    behavior_.properties().look.font = PaintedFont(font);
    Redraw();
}

void TeskButton::SetCaptionAlign(int32_t align) {
    if (align >= 0 && align <= 2) SetLook(&ButtonLook::captionAlign, align);
}

void TeskButton::SetCaptionEffects(int32_t effects) {
    if (effects >= 0 && effects <= 5) SetLook(&ButtonLook::captionEffects, effects);
}

void TeskButton::LoadPictures() {
    ButtonProperties& p = behavior_.properties();
    p.look.pictureNormal = LoadPicture(p.pictureNormal);
    p.look.pictureHot = LoadPicture(p.pictureHot);
    p.look.pictureDown = LoadPicture(p.pictureDown);
}

void TeskButton::SetPictureNormal(int32_t resource) {
    behavior_.properties().SetPictureNormal(resource);
    LoadPictures();
    if (!resource) {
        regionCorner_ = -1;
        ApplyRegion();
    }
    Redraw();
}

void TeskButton::SetPictureHot(int32_t resource) {
    const bool hadNormal = behavior_.properties().pictureNormal != 0;
    behavior_.properties().SetPictureHot(resource);
    LoadPictures();
    if (hadNormal) Redraw();
}

void TeskButton::SetPictureDown(int32_t resource) {
    const bool hadNormal = behavior_.properties().pictureNormal != 0;
    behavior_.properties().SetPictureDown(resource);
    LoadPictures();
    if (hadNormal) Redraw();
}

void TeskButton::SetPictureAlign(int32_t align) {
    if (align < 0 || align > 8) return;
    behavior_.properties().look.pictureAlign = align;
    if (behavior_.properties().pictureNormal) Redraw();
}

void TeskButton::SetUseMaskColor(bool use) {
    behavior_.properties().look.useMaskColor = use;
    if (behavior_.properties().pictureNormal) Redraw();
}

void TeskButton::SetHandPointer(bool hand) {
    ButtonProperties& p = behavior_.properties();
    p.handPointer = hand;
    if (hand) p.mousePointer = 0;
    Redraw();
}

void TeskButton::OpenWebsite(std::wstring_view address) {
    rt::Browsers().OpenDefault(std::wstring(address), rt::BrowserWindow::Normal, existingHwnd());
}

void TeskButton::WriteProperties(rt::PropertyBag& bag) const {
    behavior_.properties().Save(bag, rt::kFormFont);
}

//--- Window

HWND TeskButton::CreateWindowFor(HWND parent, int id) {
    RegisterButtonClass();
    const ButtonProperties& p = behavior_.properties();
    HWND h = CreateChild(parent, id, kButtonClass, Caption(), WS_TABSTOP | (p.enabled ? 0 : WS_DISABLED));
    if (!h) return nullptr;
    LoadPictures();
    // The parent's activation shows and hides the focus look; watched, never consumed.
    parentHook_ = rt::WindowSubclass(parent, ParentProc, kParentSubclassBase + static_cast<UINT_PTR>(id),
                                     reinterpret_cast<DWORD_PTR>(this));
    RECT client;
    GetClientRect(h, &client);
    behavior_.SetSize(client.right, client.bottom);
    behavior_.OnParentActivate(GetActiveWindow() == parent);
    ApplyRegion(h);  // the control does not know its window until this returns
    return h;
}

void TeskButton::Unhook() {
    parentHook_.reset();
}

void TeskButton::OnDestroyed() {
    parentHook_.reset();
    tooltip_.release();  // owned by the button's window, destroyed with it
    regionCorner_ = -1;
    behavior_.OnKillFocus();
    behavior_.OnParentActivate(false);
}

void TeskButton::ApplyRegion(HWND h) {
    if (!h) h = existingHwnd();
    if (!h) return;
    RECT client;
    GetClientRect(h, &client);
    // The theme's own region for style 13 (kept apart from the rounded corners by its key, -2).
    const bool themedRegion = themed_ && behavior_.properties().look.style == ButtonStyle::kThemed;
    const int corner = themedRegion ? -2 : RegionCorner(behavior_.properties().look.style);
    // An unchanged region is not given again, so a repaint never starts another one.
    if (corner == regionCorner_ && client.right == regionSize_.cx && client.bottom == regionSize_.cy) return;
    regionCorner_ = corner;
    regionSize_ = SIZE{client.right, client.bottom};
    HRGN region = themedRegion ? theme_.Region(client.right, client.bottom, 1).release() : nullptr;
    if (!region)
        region = corner > 0 ? CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, corner, corner)
                            : CreateRectRgn(0, 0, client.right, client.bottom);
    // The window owns the region from here on.
    if (region && !SetWindowRgn(h, region, TRUE)) DeleteObject(region);
}

bool TeskButton::CaptionFits() {
    HWND h = existingHwnd();
    if (!h) return true;
    RECT client;
    GetClientRect(h, &client);
    const ButtonLook& look = behavior_.properties().look;
    ButtonVisualState state = behavior_.VisualState();
    state.themeActive = themed_;
    const base::Rect r = LayOutContent(look, state, textPainter(), look.style, client.right, client.bottom).caption;
    // Inside the two-pixel edge every style draws.
    return r.left >= 2 && r.top >= 1 && r.right <= client.right - 2 && r.bottom <= client.bottom - 1;
}

void TeskButton::PaintContent(base::PixelSurface& surface, const base::Rect& rect) {
    ButtonVisualState state = behavior_.VisualState();
    state.system = CurrentSystemColors();
    state.themeActive = themed_;
    theme_.SetTarget(bufferDC());
    state.theme = &theme_;
    PaintButton(surface, rect, behavior_.properties().look, state, textPainter());
}

bool TeskButton::OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    HWND h = existingHwnd();
    if (HandlePaintMessage(h, msg, wp, result)) return true;
    if (const auto mouse = rt::DecodeMouse(msg, wp, lp)) return OnMouse(*mouse);
    if (msg == rt::FormKeyMessage()) {
        // Tab or Escape, which the window acts on after the events.
        const auto key = static_cast<int16_t>(wp);
        behavior_.OnKeyDown(key, static_cast<int16_t>(rt::CurrentShiftState()));
        behavior_.OnKeyPress(key);
        return true;
    }
    if (const auto key = rt::DecodeKey(msg, wp)) {
        key->down ? behavior_.OnKeyDown(key->keyCode, key->shift) : behavior_.OnKeyUp(key->keyCode, key->shift);
        return msg == WM_KEYDOWN || msg == WM_KEYUP;  // system keys go on to the window menu
    }
    switch (msg) {
        case WM_MOUSELEAVE: behavior_.OnMouseLeave(); return true;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lp) != h) behavior_.OnCaptureLost();
            return true;
        case WM_CHAR: behavior_.OnKeyPress(static_cast<int16_t>(wp)); return true;
        case WM_SETFOCUS: behavior_.OnFocus(); return true;
        case WM_KILLFOCUS: behavior_.OnKillFocus(); return true;
        case WM_SIZE:
            behavior_.SetSize(LOWORD(lp), HIWORD(lp));
            ApplyRegion();
            Redraw();
            return false;
        case WM_GETDLGCODE: result = OnGetDlgCode(reinterpret_cast<const MSG*>(lp)); return true;
        case BM_CLICK:
            if (IsWindowEnabled(h)) behavior_.Press();
            return true;
        case BM_GETSTATE: {
            const ButtonBehavior& b = behavior_;
            result = (b.buttonState() == ButtonState::kPressed ? BST_PUSHED : 0) |
                     (b.properties().look.mode != 0 && b.properties().look.value ? BST_CHECKED : 0) |
                     (b.hasFocus() ? BST_FOCUS : 0) | (b.mouseOver() ? kStateHot : 0);
            return true;
        }
        case WM_GETOBJECT: result = AnswerGetObject(h, wp, lp); return result != 0;
        case WM_SETCURSOR:
            if (behavior_.properties().handPointer && LOWORD(lp) == HTCLIENT) {
                ShowHandCursor();
                result = TRUE;
                return true;
            }
            return false;
        case WM_THEMECHANGED:
            theme_.Reset();
            regionCorner_ = -1;
            ApplyRegion();
            Redraw();
            return false;
        case WM_SYSCOLORCHANGE: Redraw(); return false;
        case WM_DESTROY: Unhook(); return false;
        default: return false;
    }
}

bool TeskButton::OnMouse(const rt::MouseEvent& mouse) {
    const auto button = static_cast<int16_t>(mouse.args.button);
    const auto shift = static_cast<int16_t>(mouse.args.shift);
    const auto x = static_cast<float>(mouse.args.x), y = static_cast<float>(mouse.args.y);
    switch (mouse.action) {
        case rt::MouseAction::Move: behavior_.OnMouseMove(button, shift, x, y); break;
        case rt::MouseAction::Down:
            // A press takes the keyboard focus, as a push button's does.
            if (button == kLeft && GetFocus() != existingHwnd()) SetFocus(existingHwnd());
            behavior_.OnMouseDown(button, shift, x, y);
            break;
        case rt::MouseAction::Up: behavior_.OnMouseUp(button, shift, x, y); break;
        case rt::MouseAction::DoubleClick:
            if (button == kLeft) behavior_.OnDoubleClick();
            break;
    }
    return true;
}

LRESULT TeskButton::OnGetDlgCode(const MSG* msg) {
    // Arrows move the focus and Enter clicks: both are the button's keys, not the window's.
    LRESULT code = DLGC_BUTTON | DLGC_WANTARROWS;
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
    return code;
}

LRESULT CALLBACK TeskButton::ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TeskButton*>(data);
    rt::GuardedCall(
        [&] {
            switch (msg) {
                case WM_ACTIVATE: self->behavior_.OnParentActivate(LOWORD(wp) != WA_INACTIVE); break;
                case WM_NCDESTROY: self->parentHook_.reset(); break;
                default: break;
            }
            return 0;
        },
        0);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

//--- What the behaviour asks of the window

void TeskButton::Redraw() {
    if (HWND h = existingHwnd()) InvalidateRect(h, nullptr, FALSE);
}

void TeskButton::CaptureMouse() {
    if (HWND h = existingHwnd()) SetCapture(h);
}

void TeskButton::ReleaseMouse() {
    if (HWND h = existingHwnd(); h && GetCapture() == h) ReleaseCapture();
}

bool TeskButton::HasMouseCapture() {
    HWND h = existingHwnd();
    return h && GetCapture() == h;
}

void TeskButton::TrackMouseLeave() {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, existingHwnd(), 0};
    if (tme.hwndTrack) TrackMouseEvent(&tme);
}

void TeskButton::ShowHandCursor() {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
}

bool TeskButton::PointerOverSelf() {
    POINT p;
    return existingHwnd() && ::GetCursorPos(&p) && WindowFromPoint(p) == existingHwnd();
}

void TeskButton::MoveFocus(bool forward) {
    HWND h = existingHwnd();
    if (!h) return;
    if (HWND next = GetNextDlgTabItem(GetAncestor(h, GA_ROOT), h, forward ? FALSE : TRUE)) SetFocus(next);
}

std::vector<ButtonBehavior*> TeskButton::OptionGroup() {
    std::vector<ButtonBehavior*> group;
    HWND h = existingHwnd();
    if (!h) return group;
    for (TeskButton* b : AllButtons())
        if (b->existingHwnd() && GetParent(b->existingHwnd()) == GetParent(h)) group.push_back(&b->behavior_);
    return group;
}

void TeskButton::ShowTooltip() {
    const ButtonProperties& p = behavior_.properties();
    HWND h = existingHwnd();
    tooltip_.reset();
    // A tip without text never shows: no window for it.
    if (!h || p.toolTip.empty()) return;
    const DWORD style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | (p.toolTipType == 1 ? TTS_BALLOON : 0);
    tooltip_.reset(CreateWindowExW(p.look.rightToLeft ? WS_EX_LAYOUTRTL : 0, TOOLTIPS_CLASSW, nullptr, style,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, h, nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
    if (!tooltip_) return;
    SetClassLongPtrW(tooltip_.get(), GCL_STYLE, GetClassLongPtrW(tooltip_.get(), GCL_STYLE) | CS_DROPSHADOW);
    const std::wstring text = TipText(tooltip_.get(), p.toolTip);
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    ti.hwnd = h;
    ti.uId = reinterpret_cast<UINT_PTR>(h);
    GetClientRect(h, &ti.rect);
    ti.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tooltip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    if (!p.tooltipTitle.empty()) {
        const std::wstring title = rt::ToWide(p.tooltipTitle);
        SendMessageW(tooltip_.get(), TTM_SETTITLEW, static_cast<WPARAM>(p.toolTipIcon),
                     reinterpret_cast<LPARAM>(title.c_str()));
    }
    SendMessageW(tooltip_.get(), TTM_SETMAXTIPWIDTH, 0, kTooltipWidth);
    if (p.tooltipBackColor != 0) {
        SendMessageW(tooltip_.get(), TTM_SETTIPBKCOLOR, TranslateColor(p.tooltipBackColor, CurrentSystemColors()), 0);
    }
}

void TeskButton::ShowPopupMenu() {
    HWND h = existingHwnd();
    if (!h || !menu_) return;
    RECT client;
    GetClientRect(h, &client);
    const auto place = PlaceMenu(menuAlign_, menuFlags_, client.right, client.bottom);
    if (!place) return;
    // The changed flags stay, and apply again next time.
    menuFlags_ = place->flags;
    POINT at{place->x, place->y};
    ClientToScreen(h, &at);
    if (menuDefault_) SetMenuDefaultItem(menu_, menuDefault_, FALSE);
    // The button owns the menu but has no use for its commands: the choice goes to the form, posted so
    // that its handler runs after the press is over (it may unload the form).
    const UINT command =
        static_cast<UINT>(TrackPopupMenuEx(menu_, place->flags | TPM_RETURNCMD, at.x, at.y, h, nullptr));
    if (command) PostMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void TeskButton::ProcessPendingMessages() {
    // The new look reaches the screen before the click handler runs.
    if (HWND h = existingHwnd()) UpdateWindow(h);
}

}  // namespace teskbutton
