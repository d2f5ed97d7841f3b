// ucAniGIF as its form sees it: the stored properties, the public properties and the methods that load an
// image. The window, its messages and the view's host are in anigif_view_win.cpp.

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/anigif/anigif_view_win.h"
#include "controls/anigif/cursor_file.h"
#include "controls/anigif/gif_layout.h"
#include "controls/anigif/gif_reader.h"
#include "runtime/form_win.h"

namespace anigif {

namespace {

bool KnownPointer(int16_t pointer) {
    return (pointer >= 0 && pointer <= 15) || pointer == ucAniGIF::kCustomPointer;
}

// The first image of a .cur or .ico file as a pointer; null when the bytes are not one.
HCURSOR CursorFromFile(const rt::ByteArray& file) {
    auto resource = ReadCursorFile(file);
    if (!resource) return nullptr;
    std::vector<uint8_t>& bytes = resource->bytes;
    return reinterpret_cast<HCURSOR>(CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()),
                                                              resource->cursor ? FALSE : TRUE, 0x00030000, 0, 0,
                                                              LR_DEFAULTCOLOR));
}

// Pixels to twips at a DPI, rounded down.
int32_t PixelsToTwips(int64_t pixels, int dpi) {
    return static_cast<int32_t>(std::clamp<double>(std::floor(pixels * 1440.0 / (dpi > 0 ? dpi : 96)), 0, INT32_MAX));
}

}  // namespace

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
    const auto screen = ReadGifHeader(bytes);
    if (!screen) return fail();
    float width = static_cast<float>(PixelsToTwips(screen->width, form().dpiX()));
    float height = static_cast<float>(PixelsToTwips(screen->height, form().dpiY()));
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
