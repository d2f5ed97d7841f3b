#include "controls/anigif/anigif_view_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "runtime/form_win.h"
#include "controls/anigif/gif_layout.h"
#include "runtime/dispatch_guard.h"
#include "runtime/window_support_win.h"

namespace anigif {

namespace {

constexpr wchar_t kViewClass[] = L"VorlimAniGIF";
constexpr int16_t kCustomPointer = 99;

void RegisterViewClass() {
    rt::RegisterControlClass(kViewClass, IDC_ARROW);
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

bool KnownPointer(int16_t pointer) {
    return (pointer >= 0 && pointer <= 15) || pointer == kCustomPointer;
}

uint16_t Word(const rt::ByteArray& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t Dword(const rt::ByteArray& b, size_t at) {
    return Word(b, at) | (static_cast<uint32_t>(Word(b, at + 2)) << 16);
}

// The first image of a .cur or .ico file as a pointer; null when the bytes are not one.
HCURSOR CursorFromFile(const rt::ByteArray& file) {
    if (file.size() < 22 || Word(file, 0) != 0 || Word(file, 4) == 0) return nullptr;
    const bool cursor = Word(file, 2) == 2;
    if (!cursor && Word(file, 2) != 1) return nullptr;
    const uint32_t size = Dword(file, 14), offset = Dword(file, 18);
    if (offset > file.size() || size > file.size() - offset || size < 40) return nullptr;
    std::vector<BYTE> resource;
    if (cursor) {
        // A cursor resource starts with its hot spot.
        resource = {file[10], file[11], file[12], file[13]};
    }
    resource.insert(resource.end(), file.begin() + offset, file.begin() + offset + size);
    return reinterpret_cast<HCURSOR>(CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()),
                                                              cursor ? FALSE : TRUE, 0x00030000, 0, 0,
                                                              LR_DEFAULTCOLOR));
}

// Pixels to twips at a DPI, rounded down.
int32_t PixelsToTwips(int64_t pixels, int dpi) {
    return static_cast<int32_t>(std::clamp<double>(std::floor(pixels * 1440.0 / (dpi > 0 ? dpi : 96)), 0, INT32_MAX));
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
    switch (mouse.action) {
        case rt::MouseAction::Down:
            if (left) {
                pressed_ = true;
                SetCapture(window_);
            }
            RaiseMouse(events.MouseDown, args);
            break;
        case rt::MouseAction::Move: RaiseMouse(events.MouseMove, args); break;
        case rt::MouseAction::Up: {
            if (!left) {
                RaiseMouse(events.MouseUp, args);
                break;
            }
            const bool click = std::exchange(pressed_, false);
            if (GetCapture() == window_) ReleaseCapture();
            RaiseMouse(events.MouseUp, args);
            RECT client{};
            GetClientRect(window_, &client);
            if (click && PtInRect(&client, POINT{args.x, args.y}) && events.Click) events.Click();
            break;
        }
        case rt::MouseAction::DoubleClick: break;
    }
    return false;
}

void ucAniGIF::RaiseMouse(const std::function<void(int16_t&, int16_t&, float&, float&)>& event,
                          const rt::MouseArgs& args) {
    if (!event) return;
    auto button = static_cast<int16_t>(args.button);
    auto shift = static_cast<int16_t>(args.shift);
    // Twips at the form's DPI.
    float x = static_cast<float>(std::floor(args.x * 1440.0 / form().dpiX()));
    float y = static_cast<float>(std::floor(args.y * 1440.0 / form().dpiY()));
    event(button, shift, x, y);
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
    rt::WindowDC dc(window_);
    if (!dc.get()) return;
    PaintTo(window_, dc.get(), &update);
    ValidateRect(window_, &update);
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

//--- Persisted properties

void ucAniGIF::LoadStoredProperties() {
    std::vector<uint8_t> gif = stored_.Read<rt::ByteArray>(u"GIF", {});
    view_.SetMinFrameDelay(stored_.Read<int32_t>(u"Delay", view_.MinFrameDelay()));
    view_.SetStretch(stored_.Read<int32_t>(u"Stretch", 1));
    const int32_t delayLoad = stored_.Read<int32_t>(u"DelayLoad", 1);
    view_.SetDelayAnimation(delayLoad == -1 ? 1 : delayLoad);
    view_.SetMirrored(stored_.Read<int32_t>(u"Mirror", 0));
    enabled_ = stored_.Read<bool>(u"Enabled", true);
    EnableWindow(window_, enabled_ ? TRUE : FALSE);
    mouseIcon_ = stored_.Read<rt::ByteArray>(u"MouseIcon", {});
    customCursor_.reset(mouseIcon_.empty() ? nullptr : CursorFromFile(mouseIcon_));
    mousePointer_ = static_cast<int16_t>(stored_.Read<int32_t>(u"MousePointer", 0));
    const auto fill = stored_.Find<int32_t>(u"BkgFill");
    view_.SetSolidBkgColor(fill ? static_cast<uint32_t>(*fill) : stored_.Read<uint32_t>(u"BkgFill", 0));
    view_.SetSolidBkgColorUsed(stored_.Read<bool>(u"BkgUsed", false));
    view_.SetSteppedDelay(stored_.Read<int32_t>(u"StepDelay", 0));
    view_.SetOffsetX(stored_.Read<int32_t>(u"OffsetX", 0));
    view_.SetOffsetY(stored_.Read<int32_t>(u"OffsetY", 0));
    if (view_.Load(std::move(gif)) > 0) view_.LoadLoops(stored_.Read<int32_t>(u"Loops", view_.Loops()));
    changed_.clear();
}

void ucAniGIF::WriteProperties(rt::PropertyBag& bag) const {
    bag.Set(u"GIF", rt::ByteArray(view_.gifData()));
    bag.Write<int32_t>(u"Delay", view_.MinFrameDelay(), 50);
    bag.Write<int32_t>(u"Stretch", view_.Stretch(), 1);
    bag.Write<int32_t>(u"Loops", view_.Loops(), 0);
    bag.Write<int32_t>(u"DelayLoad", view_.DelayAnimation(), 1);
    bag.Write<int32_t>(u"Mirror", view_.Mirrored(), 0);
    bag.Write<rt::ByteArray>(u"MouseIcon", mouseIcon_, {});
    bag.Write<int32_t>(u"MousePointer", mousePointer_, 0);
    bag.Write<bool>(u"Enabled", enabled_, true);
    bag.Write<int32_t>(u"OffsetX", view_.OffsetX(), 0);
    bag.Write<int32_t>(u"OffsetY", view_.OffsetY(), 0);
    bag.Write<int32_t>(u"BkgFill", static_cast<int32_t>(view_.SolidBkgColor()), 0);
    bag.Write<bool>(u"BkgUsed", view_.SolidBkgColorUsed(), false);
    bag.Write<int32_t>(u"StepDelay", view_.SteppedDelay(), 0);
}

//--- Properties

GifPicture ucAniGIF::AnimatedGIF() {
    EnsureLoaded();
    Reservation held(view_.ledger());
    std::vector<uint8_t> bytes = view_.EncodeCurrentFrame(held);
    if (bytes.empty()) return {};
    return GifPicture::FromBytes(std::move(bytes), std::move(held));
}

void ucAniGIF::SetAnimatedGIF(const GifPicture* picture) {
    EnsureLoaded();
    if (hosting_ == Hosting::kRunning) return;
    std::vector<uint8_t> bytes;
    if (picture && *picture) bytes = picture->bytes();
    if (view_.Load(std::move(bytes)) > 0) view_.FitToImage();
    view_.Refresh();
    PropertyChanged(u"AnimatedGIF");
}

int32_t ucAniGIF::CurrentFrame() {
    EnsureLoaded();
    return view_.CurrentFrame();
}

int32_t ucAniGIF::FrameCount() {
    EnsureLoaded();
    return view_.FrameCount();
}

int32_t ucAniGIF::ActualWidth() {
    EnsureLoaded();
    return PixelsToTwips(view_.image().overallWidth, form().dpiX());
}

int32_t ucAniGIF::ActualHeight() {
    EnsureLoaded();
    return PixelsToTwips(view_.image().overallHeight, form().dpiY());
}

int32_t ucAniGIF::Stretch() {
    EnsureLoaded();
    return view_.Stretch();
}

void ucAniGIF::SetStretch(int32_t stretch) {
    EnsureLoaded();
    view_.SetStretch(stretch);
}

int32_t ucAniGIF::MinFrameDelay() {
    EnsureLoaded();
    return view_.MinFrameDelay();
}

void ucAniGIF::SetMinFrameDelay(int32_t ms) {
    EnsureLoaded();
    view_.SetMinFrameDelay(ms);
}

int32_t ucAniGIF::Loops() {
    EnsureLoaded();
    return view_.Loops();
}

void ucAniGIF::SetLoops(int32_t loops) {
    EnsureLoaded();
    view_.SetLoops(loops);
}

int32_t ucAniGIF::LoopsRemaining() {
    EnsureLoaded();
    return view_.LoopsRemaining();
}

int32_t ucAniGIF::Mirrored() {
    EnsureLoaded();
    return view_.Mirrored();
}

void ucAniGIF::SetMirrored(int32_t mirrored) {
    EnsureLoaded();
    view_.SetMirrored(mirrored);
}

int32_t ucAniGIF::Action() {
    EnsureLoaded();
    return view_.Action();
}

void ucAniGIF::SetAction(int32_t command) {
    EnsureLoaded();
    view_.SetAction(command);
}

int32_t ucAniGIF::DelayAnimation() {
    EnsureLoaded();
    return view_.DelayAnimation();
}

void ucAniGIF::SetDelayAnimation(int32_t value) {
    EnsureLoaded();
    view_.SetDelayAnimation(value);
}

bool ucAniGIF::Enabled() {
    EnsureLoaded();
    return enabled_;
}

void ucAniGIF::SetEnabled(bool enabled) {
    EnsureLoaded();
    enabled_ = enabled;
    if (window_) EnableWindow(window_, enabled ? TRUE : FALSE);
    PropertyChanged(u"Enabled");
}

int16_t ucAniGIF::MousePointer() {
    EnsureLoaded();
    return mousePointer_;
}

void ucAniGIF::SetMousePointer(int16_t pointer) {
    EnsureLoaded();
    if (KnownPointer(pointer)) mousePointer_ = pointer;
}

void ucAniGIF::SetMouseIcon(rt::ByteArray icon) {
    EnsureLoaded();
    HCURSOR cursor = icon.empty() ? nullptr : CursorFromFile(icon);
    if (!icon.empty() && !cursor) return;  // not a pointer: refused, nothing changes
    customCursor_.reset(cursor);
    mouseIcon_ = std::move(icon);
    if (mouseIcon_.empty()) mousePointer_ = 0;
    PropertyChanged(u"MouseIcon");
}

int32_t ucAniGIF::OffsetX() {
    EnsureLoaded();
    return view_.OffsetX();
}

void ucAniGIF::SetOffsetX(int32_t x) {
    EnsureLoaded();
    view_.SetOffsetX(x);
}

int32_t ucAniGIF::OffsetY() {
    EnsureLoaded();
    return view_.OffsetY();
}

void ucAniGIF::SetOffsetY(int32_t y) {
    EnsureLoaded();
    view_.SetOffsetY(y);
}

int32_t ucAniGIF::SolidBkgColor() {
    EnsureLoaded();
    return static_cast<int32_t>(view_.SolidBkgColor());
}

void ucAniGIF::SetSolidBkgColor(int32_t color) {
    EnsureLoaded();
    view_.SetSolidBkgColor(static_cast<uint32_t>(color));
}

bool ucAniGIF::SolidBkgColorUsed() {
    EnsureLoaded();
    return view_.SolidBkgColorUsed();
}

void ucAniGIF::SetSolidBkgColorUsed(bool used) {
    EnsureLoaded();
    view_.SetSolidBkgColorUsed(used);
}

int32_t ucAniGIF::SteppedDelay() {
    EnsureLoaded();
    return view_.SteppedDelay();
}

void ucAniGIF::SetSteppedDelay(int32_t ms) {
    EnsureLoaded();
    view_.SetSteppedDelay(ms);
}

//--- Methods

void ucAniGIF::ResizeForStretch() {
    const int32_t s = view_.Stretch();
    if (s == kStretchProportional || s == kStretchShrinkOnly || s == kStretchActualSize) view_.OnResize();
}

bool ucAniGIF::Loaded(int32_t frames) {
    if (frames == 0) return false;
    ResizeForStretch();
    return true;
}

bool ucAniGIF::LoadAnimatedGIF_File(const std::wstring& fileName) {
    EnsureLoaded();
    rt::UniqueKernelHandle file(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) file.release();
    LARGE_INTEGER size{};
    // A file larger than a view may hold is not read at all; the view sizes the buffer once it may.
    const size_t bytes =
        file && GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 && size.QuadPart <= kViewMemoryBudget
            ? static_cast<size_t>(size.QuadPart)
            : 0;
    return Loaded(view_.Load(bytes, [&](std::span<uint8_t> out) {
        DWORD got = 0;
        return ReadFile(file.get(), out.data(), static_cast<DWORD>(out.size()), &got, nullptr) && got == out.size();
    }));
}

bool ucAniGIF::LoadAnimatedGIF_Array(std::span<const uint8_t> bytes) {
    EnsureLoaded();
    // The view's own bytes (kept at design time) go with the image they are replaced with: copied first.
    if (!bytes.empty() && bytes.data() == view_.gifData().data())
        return Loaded(view_.Load(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    return Loaded(view_.Load(bytes.size(), [&](std::span<uint8_t> out) {
        std::copy(bytes.begin(), bytes.end(), out.begin());
        return true;
    }));
}

bool ucAniGIF::LoadAnimatedGIF_Array(std::span<const std::byte> bytes) {
    return LoadAnimatedGIF_Array(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void ucAniGIF::LoadAnimatedGIF_Remote(const std::wstring& pathOrAddress) {
    EnsureLoaded();
    if (pathOrAddress.empty()) return;
    // The bytes are counted from the start of the read: the image shown now stays until they have arrived.
    remoteBytes_ = Reservation(view_.ledger());
    const auto admit = [this](size_t size) { return remoteBytes_.Grow(static_cast<int64_t>(size)); };
    if (!remote_.Start(pathOrAddress, static_cast<size_t>(kViewMemoryBudget), admit)) {
        remoteBytes_.Reset();
        if (events.RemoteLoadFailure) events.RemoteLoadFailure();
    }
}

void ucAniGIF::OnRemoteRead(std::vector<uint8_t>&& bytes) {
    auto fail = [this] {
        if (events.RemoteLoadFailure) events.RemoteLoadFailure();
    };
    if (bytes.size() <= 14) return fail();
    char signature[7] = {};
    for (int i = 0; i < 6; ++i)
        signature[i] = static_cast<char>(std::tolower(bytes[static_cast<size_t>(i)]));
    if (std::strcmp(signature, "gif89a") != 0 && std::strcmp(signature, "gif87a") != 0) return fail();
    float width = static_cast<float>(PixelsToTwips(bytes[6] | (bytes[7] << 8), form().dpiX()));
    float height = static_cast<float>(PixelsToTwips(bytes[8] | (bytes[9] << 8), form().dpiY()));
    bool cancel = false;
    if (events.RemoteLoadComplete) events.RemoteLoadComplete(width, height, cancel);
    if (cancel || !window_) {
        remoteBytes_.Reset();
        return;  // the image shown now stays
    }
    Loaded(view_.Load(std::move(bytes), std::move(remoteBytes_)));
}

bool ucAniGIF::GetPalette(int32_t frameIndex, std::vector<uint32_t>& colors) {
    EnsureLoaded();
    return view_.GetPalette(frameIndex, colors);
}

bool ucAniGIF::SetPalette(int32_t frameIndex, std::span<const uint32_t> colors) {
    EnsureLoaded();
    return view_.SetPalette(frameIndex, colors);
}

void ucAniGIF::Refresh() {
    EnsureLoaded();
    view_.Refresh();
}

bool ucAniGIF::CacheColorTables() {
    EnsureLoaded();
    return view_.CacheColorTables();
}

bool ucAniGIF::RestoreColorTables(bool releaseSnapshot) {
    EnsureLoaded();
    return view_.RestoreColorTables(releaseSnapshot);
}

}  // namespace anigif
