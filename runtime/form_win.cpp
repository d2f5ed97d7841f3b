#include "runtime/form_win.h"

#include <commctrl.h>

#include <algorithm>

#include "runtime/dispatch_guard.h"
#include "runtime/font_win.h"
#include "runtime/window_support_win.h"

namespace rt {

namespace {

constexpr wchar_t kFormClass[] = L"VorlimForm";

// Every form object of the program, loaded or not: a language change reaches them all.
std::vector<Form*>& AllForms() {
    static std::vector<Form*> forms;
    return forms;
}

std::vector<ShownWatcher*>& ShownWatchers() {
    static std::vector<ShownWatcher*> watchers;
    return watchers;
}

// Posted by a form to itself when its tip has gone (wParam: the tool's window).
UINT TipPoppedMessage() {
    static const UINT message = RegisterWindowMessageW(L"VorlimTipPopped");
    return message;
}

void RegisterClasses(WNDPROC formProc) {
    static const bool commonControls = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)commonControls;
    RegisterWindowClass(kFormClass, formProc, IDC_ARROW, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

}  // namespace

UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

void AddShownWatcher(ShownWatcher* watcher) {
    if (std::find(ShownWatchers().begin(), ShownWatchers().end(), watcher) == ShownWatchers().end())
        ShownWatchers().push_back(watcher);
}

void RemoveShownWatcher(ShownWatcher* watcher) {
    std::erase(ShownWatchers(), watcher);
}

HICON LoadIconResource(int resource, int size) {
    return static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
}

bool IsProgramWindow(HWND hwnd) {
    HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    wchar_t cls[32] = {};
    if (!root || !GetClassNameW(root, cls, 32)) return false;
    if (wcscmp(cls, kFormClass) == 0) return true;
    // The menus and message boxes the program opens belong to its own thread.
    const bool menuOrBox = wcscmp(cls, L"#32768") == 0 || wcscmp(cls, L"#32770") == 0;
    return menuOrBox && GetWindowThreadProcessId(root, nullptr) == GetCurrentThreadId();
}

bool TranslateFormKeys(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    wchar_t cls[32] = {};
    if (!root || !GetClassNameW(root, cls, 32) || wcscmp(cls, kFormClass) != 0) return false;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_TAB || msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        const LRESULT code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        const bool taken =
            (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) || (msg.wParam == VK_TAB && (code & DLGC_WANTTAB));
        if (!taken) SendMessageW(msg.hwnd, FormKeyMessage(), msg.wParam, msg.lParam);
        // The handler may have closed the window.
        if (!IsWindow(root)) return true;
    }
    return IsDialogMessageW(root, &msg) != FALSE;
}

UINT FormKeyMessage() {
    static const UINT message = RegisterWindowMessageW(L"VorlimFormKey");
    return message;
}

//--- Form

Form::Form(FormDesign design) : design_(std::move(design)) {
    AllForms().push_back(this);
}

Form::~Form() {
    std::erase(AllForms(), this);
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
    font_.reset(CreateFontFor(kFormFont, dpiY_));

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
    HWND hwnd = CreateWindowExW(design_.exStyle, kFormClass, design_.caption.Get().c_str(), design_.style & ~WS_VISIBLE,
                                x, y, w, h, nullptr, nullptr, Instance(), this);
    window_.reset(hwnd);
    if (!hwnd) {
        loading_ = false;
        return;
    }
    // A window that opens on a monitor of another scale than the main screen's is laid out at its scale.
    if (const int dpi = WindowDpi(hwnd); dpi != dpiY_) {
        dpiX_ = dpiY_ = dpi;
        font_.reset(CreateFontFor(kFormFont, dpi));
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
    for (FormPart* p : parts_)
        p->FormLoaded();
}

void Form::AddToolTips() {
    bool any = std::any_of(controls_.begin(), controls_.end(), [](Control* c) { return !c->toolTip().empty(); });
    if (!any) return;
    toolTipWindow_ = CreateToolTipWindow(window_.get());
    for (Control* c : controls_)
        if (!c->toolTip().empty() && c->existingHwnd())
            AddToolTip(toolTipWindow_, window_.get(), c->existingHwnd(), c->toolTip().c_str());
}

void Form::ApplyLanguage(texts::Language before) {
    if (window_ && design_.caption.named()) SetWindowTextW(window_.get(), design_.caption.Get().c_str());
    OnLanguageChanged(before);    // first: it may give a control a tip of its own making
    for (Control* c : controls_)  // loaded or not: a control may keep its text without a window
        c->OnLanguageChanged(before);
    // The tips are made with their texts: made again, unless they rest (they come back as they are then).
    if (window_ && toolTipWindow_) {
        DestroyWindow(std::exchange(toolTipWindow_, nullptr));
        AddToolTips();
    }
}

void SetInterfaceLanguage(texts::Language language) {
    const texts::Language before = texts::CurrentLanguage();
    if (language == before) return;
    texts::SetLanguage(language);
    // A form may make or destroy another one while it changes its texts.
    const std::vector<Form*> forms = AllForms();
    for (Form* form : forms)
        if (std::find(AllForms().begin(), AllForms().end(), form) != AllForms().end()) form->ApplyLanguage(before);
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

bool Form::IsShown() const {
    return IsVisible() && !IsIconic(window_.get());
}

void Form::NoteShown() {
    const bool shown = IsShown();
    if (shown == shown_) return;
    shown_ = shown;
    // A watcher may show or hide a window itself, and so come back here, or stop watching.
    const std::vector<ShownWatcher*> watchers = ShownWatchers();
    for (ShownWatcher* w : watchers)
        if (std::find(ShownWatchers().begin(), ShownWatchers().end(), w) != ShownWatchers().end())
            w->FormShownChanged();
}

void Form::Unload() {
    if (!window_ || unloading_ || loading_) return;
    unloading_ = true;
    OnUnload();
    if (window_) {
        HWND hwnd = window_.release();
        DestroyWindow(hwnd);
    }
    NoteShown();  // gone, also when it went without being hidden first
    for (Control* c : controls_)
        c->Detach();
    for (FormPart* p : parts_)
        p->FormDestroyed();
    toolTipWindow_ = nullptr;
    restingTip_ = nullptr;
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
    // Showing, hiding, minimising and restoring all end in a change of the window's place.
    if (msg == WM_WINDOWPOSCHANGED && hwnd == window_.get()) NoteShown();
    LRESULT result = 0;
    if (OnMessage(msg, wp, lp, result)) return result;
    switch (msg) {
        case WM_COMMAND:
            if (lp) return OnCommand(wp, lp);
            break;
        case WM_NOTIFY: {
            // Not while the tip's control is taking it down: after it.
            const auto* header = reinterpret_cast<const NMHDR*>(lp);
            if (header && header->hwndFrom == toolTipWindow_ && header->code == TTN_POP)
                PostMessageW(hwnd, TipPoppedMessage(), header->idFrom, 0);
            break;
        }
        case WM_SETCURSOR:
            WakeRestingTip(reinterpret_cast<HWND>(wp));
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
            if (msg == TipPoppedMessage()) RestTip(reinterpret_cast<HWND>(wp));
            break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// Under Wine a tip that has gone by itself (or for a click) goes on asking where the pointer is ten times
// a second for as long as the pointer rests on its control, and only leaving every control stops it. So
// the tips go with their window until the pointer is over something else: a tip does not come back
// before the pointer has left its control anyway.
void Form::RestTip(HWND tool) {
    if (!toolTipWindow_ || restingTip_ || !ControlFromHwnd(tool)) return;
    POINT at{};
    if (!GetCursorPos(&at) || WindowFromPoint(at) != tool) return;  // moved on: the tips go on as they are
    DestroyWindow(std::exchange(toolTipWindow_, nullptr));
    restingTip_ = tool;
}

void Form::WakeRestingTip(HWND underPointer) {
    if (!restingTip_ || underPointer == restingTip_) return;
    restingTip_ = nullptr;
    AddToolTips();
}

LRESULT Form::OnActivate(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The keyboard comes back to the control that had it (after a message box, say), as in a dialog.
    if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) lastFocus_ = focus;
    } else if (!HIWORD(wp)) {
        const bool lastUsable = lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd, lastFocus_) &&
                                IsWindowEnabled(lastFocus_) && IsWindowVisible(lastFocus_);
        if (HWND target = lastUsable ? lastFocus_ : DefaultFocus()) {
            SetFocus(target);
            return 0;
        }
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
    UniqueFont previous = std::exchange(font_, UniqueFont(CreateFontFor(kFormFont, dpiY_)));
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

}  // namespace rt
