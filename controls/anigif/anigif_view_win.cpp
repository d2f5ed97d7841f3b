#include "controls/anigif/anigif_view_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "runtime/form_win.h"
#include "runtime/dispatch_guard.h"
#include "runtime/window_support_win.h"

namespace anigif {

namespace {

constexpr wchar_t kViewClass[] = L"VorlimAniGIF";

// A DC of its own: a frame change draws through it without the DC being set up for the window anew
// each time, which under Wine sends the X server a clip for every frame.
void RegisterViewClass() {
    rt::RegisterControlClass(kViewClass, IDC_ARROW, CS_OWNDC);
}

// The system pointer of a MousePointer value; null for the default (0), the custom pointer and unknown values.
const wchar_t* SystemPointer(int16_t pointer) {
    switch (pointer) {
        case 1: return IDC_ARROW;
        case 2: return IDC_CROSS;
        case 3: return IDC_IBEAM;
        case 4: return IDC_ICON;
        case 5: return IDC_SIZEALL;
        case 6: return IDC_SIZENESW;
        case 7: return IDC_SIZENS;
        case 8: return IDC_SIZENWSE;
        case 9: return IDC_SIZEWE;
        case 10: return IDC_UPARROW;
        case 11: return IDC_WAIT;
        case 12: return IDC_NO;
        case 13: return IDC_APPSTARTING;
        case 14: return IDC_HELP;
        case 15: return IDC_SIZEALL;
        default: return nullptr;
    }
}

}  // namespace

std::vector<uint8_t> GifResource(int resource) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return {};
    const HGLOBAL loaded = LoadResource(module, found);
    const auto* data = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    if (!data) return {};
    return std::vector<uint8_t>(data, data + SizeofResource(module, found));
}

ucAniGIF::ucAniGIF(rt::Form& form, rt::TwipsRect rect, rt::PropertyBag stored, Hosting hosting)
    : rt::Control(form, rect),
      stored_(std::move(stored)),
      hosting_(hosting),
      view_(*this, hosting),
      timer_(form, 0, false) {
    timer_.onTick = [this] { OnTick(); };
    remote_.onComplete = [this](std::vector<uint8_t>&& bytes) { OnRemoteRead(std::move(bytes)); };
    remote_.onFailure = [this] {
        remoteBytes_.Reset();
        if (events.RemoteLoadFailure) events.RemoteLoadFailure();
    };
}

ucAniGIF::~ucAniGIF() {
    Teardown();
}

void ucAniGIF::Teardown() {
    remote_.Cancel();
    remoteBytes_.Reset();
    view_.Reset();
    if (subclassedForm_ && IsWindow(subclassedForm_))
        RemoveWindowSubclass(subclassedForm_, FormProc, reinterpret_cast<UINT_PTR>(this));
    subclassedForm_ = nullptr;
}

//--- Windows

HWND ucAniGIF::CreateWindowFor(HWND parent, int id) {
    RegisterViewClass();
    window_ = CreateChild(parent, id, kViewClass, L"", 0);
    if (!window_) return nullptr;
    // The form's showing and hiding reach the view through the form's own window.
    if (SetWindowSubclass(parent, FormProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this)))
        subclassedForm_ = parent;
    LoadStoredProperties();
    return window_;
}

void ucAniGIF::OnDestroyed() {
    Teardown();
    window_ = nullptr;
    customCursor_.reset();
    pressed_ = false;
    minimized_ = false;
    changed_.clear();
}

LRESULT CALLBACK ucAniGIF::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
    auto* self = reinterpret_cast<ucAniGIF*>(data);
    if (msg == WM_SHOWWINDOW && self->window_) {
        rt::GuardedCall([&] {
            if (!wp)
                self->view_.OnHide();
            else if (GetWindowLongW(self->window_, GWL_STYLE) & WS_VISIBLE)
                self->view_.OnShow();
        });
    } else if (msg == WM_SIZE && self->window_) {
        // A minimised form shows nothing either.
        rt::GuardedCall([&] {
            if (wp == SIZE_MINIMIZED) {
                self->minimized_ = true;
                self->view_.OnHide();
            } else if (self->minimized_ && (wp == SIZE_RESTORED || wp == SIZE_MAXIMIZED)) {
                self->minimized_ = false;
                if (IsWindowVisible(self->window_)) self->view_.OnShow();
            }
        });
    } else if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, FormProc, id);
        self->subclassedForm_ = nullptr;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

bool ucAniGIF::OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (HandlePaintMessage(window_, msg, wp, result)) return true;
    switch (msg) {
        case WM_SIZE: view_.OnResize(); return false;
        case WM_SHOWWINDOW:
            if (!wp)
                view_.OnHide();
            else if (IsWindowVisible(GetParent(window_)))
                view_.OnShow();
            return false;
        case WM_NCHITTEST: result = HTCLIENT; return true;  // hit everywhere, over transparent pixels too
        case WM_SETCURSOR:
            if (!SetCursorShape()) return false;
            result = TRUE;
            return true;
        case WM_CAPTURECHANGED: pressed_ = false; return false;
        default:
            if (const auto mouse = rt::DecodeMouse(msg, wp, lp)) return OnMouse(*mouse);
            return false;
    }
}

bool ucAniGIF::OnMouse(const rt::MouseEvent& mouse) {
    const rt::MouseArgs& args = mouse.args;
    const bool left = args.button == rt::kLeftButton;
    // Positions in twips at the form's DPI.
    auto RaiseTwips = [&](const rt::MouseEventHandler& event) {
        rt::RaiseMouse(event, args, form().dpiX(), form().dpiY());
    };
    switch (mouse.action) {
        case rt::MouseAction::Down:
            if (left) {
                pressed_ = true;
                SetCapture(window_);
            }
            RaiseTwips(events.MouseDown);
            break;
        case rt::MouseAction::Move: RaiseTwips(events.MouseMove); break;
        case rt::MouseAction::Up: {
            if (!left) {
                RaiseTwips(events.MouseUp);
                break;
            }
            const bool click = std::exchange(pressed_, false);
            if (GetCapture() == window_) ReleaseCapture();
            RaiseTwips(events.MouseUp);
            RECT client{};
            GetClientRect(window_, &client);
            if (click && PtInRect(&client, POINT{args.x, args.y}) && events.Click) events.Click();
            break;
        }
        case rt::MouseAction::DoubleClick: break;
    }
    return false;
}

bool ucAniGIF::SetCursorShape() {
    if (mousePointer_ == kCustomPointer) {
        if (!customCursor_) return false;
        SetCursor(customCursor_.get());
        return true;
    }
    const wchar_t* shape = SystemPointer(mousePointer_);
    if (!shape) return false;
    SetCursor(LoadCursorW(nullptr, shape));
    return true;
}

void ucAniGIF::PaintContent(base::PixelSurface& surface, const base::Rect& rect) {
    // The form's background unless the host chose another.
    view_.SetBackground(backColor_ ? *backColor_ : SystemColor(COLOR_BTNFACE));
    view_.Paint(surface, rect.width(), rect.height());
}

void ucAniGIF::SetBackColor(base::Pixel color) {
    backColor_ = color;
    if (window_) view_.Refresh();
}

void ucAniGIF::OnTick() {
    // A view nobody can see does not animate: it pauses, and showing it resumes it.
    if (!window_ || !IsWindowVisible(window_) || IsIconic(GetAncestor(window_, GA_ROOT))) {
        view_.OnHide();
        if (form().IsLoaded()) timer_.SetEnabled(false);
        return;
    }
    view_.OnTimer();
}

//--- ViewHost

bool ucAniGIF::StartTimer(int32_t intervalMs) {
    if (!form().IsLoaded()) return false;
    timer_.SetInterval(intervalMs);
    timer_.SetEnabled(true);
    return timer_.Running();
}

void ucAniGIF::StopTimer() {
    // Never through a form that is not loaded: the timer's setters would load it again.
    if (form().IsLoaded()) timer_.SetEnabled(false);
}

void ucAniGIF::Repaint(const base::Rect& area) {
    if (!window_) return;
    RECT client{};
    GetClientRect(window_, &client);
    const base::Rect r = area.Intersect(rt::ToRect(client));
    if (r.empty()) return;
    const RECT update = rt::ToRECT(r);
    if (!IsWindowVisible(window_)) {
        InvalidateRect(window_, &update, FALSE);  // painted when it shows
        return;
    }
    // Drawn at once into the window's DC, without a round through WM_PAINT: one paint per frame change.
    // What the system asked to repaint stays its own: taking it back here would cost a window-server
    // request every frame to spare a second paint that comes only after the window was uncovered.
    rt::WindowDC dc(window_);
    if (!dc.get()) return;
    PaintTo(window_, dc.get(), &update);
}

void ucAniGIF::ClientSize(int32_t& width, int32_t& height) {
    RECT client{};
    if (window_) GetClientRect(window_, &client);
    width = client.right;
    height = client.bottom;
}

void ucAniGIF::ResizeClient(int32_t width, int32_t height) {
    if (window_) SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ucAniGIF::PropertyChanged(std::u16string_view name) {
    changed_.insert(std::wstring(name.begin(), name.end()));
}

base::Pixel ucAniGIF::SystemColor(int32_t index) {
    return base::FromColorRef(GetSysColor(index));
}

void ucAniGIF::RaiseFrameChanged(int32_t& frameNumber, bool& fromTimer) {
    if (events.FrameChanged) events.FrameChanged(frameNumber, fromTimer);
}

void ucAniGIF::RaiseLoopsEnded() {
    if (events.LoopsEnded) events.LoopsEnded();
}

}  // namespace anigif
