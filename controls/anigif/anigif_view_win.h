#pragma once
// ucAniGIF: the animated GIF view as a control on a form.
//
// Placing one on a window:
//
//     anigif::ucAniGIF ucAniGIF1{*this, {1417, 0, 2190, 495},
//                                rt::PropertyBag{{u"GIF", anigif::GifResource(IDR_GIF_FEEDBACK)}}};
//
// The stored properties are read when the form loads: the GIF under "GIF" (the file's bytes), and "Stretch",
// "Delay", "Loops", "DelayLoad", "Mirror", "Enabled", "MousePointer", "MouseIcon", "OffsetX", "OffsetY",
// "BkgFill", "BkgUsed", "StepDelay" when they differ from their defaults. The image then appears and plays
// by itself; a hidden form or control pauses it and showing it again resumes it. Code may also load an
// image (LoadAnimatedGIF_File, _Array, _Remote), drive playback through SetAction (0 stop, 1 play, 2 pause,
// 3 step, 4 restart) and listen to `events`. The view paints over the form's background colour, unless a
// host sets another one with SetBackColor.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/anigif/anigif_view.h"
#include "controls/anigif/gif_picture_win.h"
#include "runtime/async_read_win.h"
#include "runtime/control_win.h"
#include "runtime/handles_win.h"
#include "runtime/painted_control_win.h"
#include "runtime/property_bag.h"
#include "runtime/timer_win.h"

namespace anigif {

// Events of the view, in the order the host numbers them. Every argument is passed by reference.
struct ucAniGIFEvents {
    std::function<void()> Click;
    // Buttons and shift state as the form runtime reports them; x and y in twips of the control.
    rt::MouseEventHandler MouseDown, MouseUp, MouseMove;
    std::function<void()> LoopsEnded;
    std::function<void(int32_t& frameNumber, bool& fromTimer)> FrameChanged;
    // A download looks like a GIF: its logical screen in twips; setting `cancel` keeps the image shown now.
    std::function<void(float& width, float& height, bool& cancel)> RemoteLoadComplete;
    std::function<void()> RemoteLoadFailure;
};

// The bytes of an RCDATA resource of the program (the stored pictures); empty when it does not exist.
std::vector<uint8_t> GifResource(int resource);

class ucAniGIF : public rt::Control, public rt::PaintedWindow, private ViewHost {
  public:
    // The MousePointer value of the custom pointer (MouseIcon).
    static constexpr int16_t kCustomPointer = 99;

    ucAniGIF(rt::Form& form, rt::TwipsRect rect, rt::PropertyBag stored = {}, Hosting hosting = Hosting::kRunning);
    ~ucAniGIF() override;

    //--- Properties
    // The frame on show as a still picture; empty while nothing is loaded.
    GifPicture AnimatedGIF();
    // Design time only (ignored at run time): loads the GIF the picture was made from, or empties the view.
    void SetAnimatedGIF(const GifPicture* picture);
    int32_t CurrentFrame();
    int32_t FrameCount();
    void SetFrameCount(int32_t) {}  // accepted and ignored
    // The image size in twips.
    int32_t ActualWidth();
    int32_t ActualHeight();
    int32_t Stretch();
    void SetStretch(int32_t stretch);
    int32_t MinFrameDelay();
    void SetMinFrameDelay(int32_t ms);
    int32_t Loops();
    void SetLoops(int32_t loops);
    int32_t LoopsRemaining();
    int32_t Mirrored();
    void SetMirrored(int32_t mirrored);
    int32_t Action();
    void SetAction(int32_t command);
    int32_t DelayAnimation();
    void SetDelayAnimation(int32_t value);
    bool Enabled();
    void SetEnabled(bool enabled);
    int16_t MousePointer();
    void SetMousePointer(int16_t pointer);
    // The custom pointer as the bytes of a .cur or .ico file; empty for none.
    const rt::ByteArray& MouseIcon() const { return mouseIcon_; }
    void SetMouseIcon(rt::ByteArray icon);
    int32_t OffsetX();
    void SetOffsetX(int32_t x);
    int32_t OffsetY();
    void SetOffsetY(int32_t y);
    int32_t SolidBkgColor();
    void SetSolidBkgColor(int32_t color);
    bool SolidBkgColorUsed();
    void SetSolidBkgColorUsed(bool used);
    int32_t SteppedDelay();
    void SetSteppedDelay(int32_t ms);

    //--- Methods
    bool LoadAnimatedGIF_File(const std::wstring& fileName);
    bool LoadAnimatedGIF_Array(std::span<const uint8_t> bytes);
    // Any array of plain values: its raw bytes.
    template <typename T>
    requires std::is_trivially_copyable_v<T>
    bool LoadAnimatedGIF_Array(std::span<const T> values) { return LoadAnimatedGIF_Array(std::as_bytes(values)); }
    bool LoadAnimatedGIF_Array(std::span<const std::byte> bytes);
    // A file path or a file: address, read in the background; the outcome comes as RemoteLoadComplete or
    // RemoteLoadFailure.
    void LoadAnimatedGIF_Remote(const std::wstring& pathOrAddress);
    bool GetPalette(int32_t frameIndex, std::vector<uint32_t>& colors);
    bool SetPalette(int32_t frameIndex, std::span<const uint32_t> colors);
    void Refresh();
    bool CacheColorTables();
    bool RestoreColorTables(bool releaseSnapshot);

    //--- Persistence
    void WriteProperties(rt::PropertyBag& bag) const;
    // Properties whose change the view reported to its host since the form loaded.
    const std::set<std::wstring>& changedProperties() const { return changed_; }

    //--- For hosts and tests
    void SetBackColor(base::Pixel color);
    AniGifView& view() { return view_; }
    rt::FormTimer& timer() { return timer_; }
    void PaintContent(base::PixelSurface& surface, const base::Rect& rect) override;

    ucAniGIFEvents events;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    // ViewHost
    bool StartTimer(int32_t intervalMs) override;
    void StopTimer() override;
    void Repaint(const base::Rect& area) override;
    void ClientSize(int32_t& width, int32_t& height) override;
    void ResizeClient(int32_t width, int32_t height) override;
    void PropertyChanged(std::u16string_view name) override;
    base::Pixel SystemColor(int32_t index) override;
    void RaiseFrameChanged(int32_t& frameNumber, bool& fromTimer) override;
    void RaiseLoopsEnded() override;

    static LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void LoadStoredProperties();
    void ResizeForStretch();
    // After a load by a method: whether it loaded; the control takes the image's size as Stretch says.
    bool Loaded(int32_t frames);
    void OnTick();
    void OnRemoteRead(std::vector<uint8_t>&& bytes);
    bool OnMouse(const rt::MouseEvent& mouse);
    bool SetCursorShape();
    void Teardown();

    const rt::PropertyBag stored_;
    const Hosting hosting_;
    AniGifView view_;
    rt::FormTimer timer_;
    rt::AsyncRead remote_;
    Reservation remoteBytes_;  // the bytes of the read in progress
    HWND window_ = nullptr;
    HWND subclassedForm_ = nullptr;
    bool enabled_ = true;
    int16_t mousePointer_ = 0;
    rt::ByteArray mouseIcon_;
    rt::UniqueCursor customCursor_;
    bool pressed_ = false;
    bool minimized_ = false;  // the form, as its last WM_SIZE said
    std::optional<base::Pixel> backColor_;
    std::set<std::wstring> changed_;
};

}  // namespace anigif
