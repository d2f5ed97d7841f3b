#pragma once
// The animated GIF view without its window: loading under a memory budget, the playback state machine with
// its timer modes and loop counting, the composition of the frame on show, and painting onto a pixel surface.
// The Win32 control (anigif_view_win.h) supplies a ViewHost and forwards its messages here.
//
// Frame numbers here are 1-based, as the control's members give them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "base/pixel_surface.h"
#include "controls/anigif/gif_frame_composer.h"
#include "controls/anigif/gif_image.h"
#include "controls/anigif/gif_memory.h"
#include "controls/anigif/gif_scaled_paint.h"

namespace anigif {

// What the view needs of the window that shows it.
class ViewHost {
  public:
    virtual ~ViewHost() = default;
    // The view's timer: fires after intervalMs unless stopped or set again (the view sets it again at every
    // tick, so it may repeat meanwhile). Setting it while it runs restarts the countdown. False when it cannot
    // run.
    virtual bool StartTimer(int32_t intervalMs) = 0;
    virtual void StopTimer() = 0;
    // Repaints `area` (client pixels) at once; the paint calls AniGifView::Paint.
    virtual void Repaint(const base::Rect& area) = 0;
    virtual void ClientSize(int32_t& width, int32_t& height) = 0;
    // Makes the client area this size (the view's resize handler).
    virtual void ResizeClient(int32_t width, int32_t height) = 0;
    virtual void PropertyChanged(std::u16string_view name) = 0;
    // A system colour by index, as an opaque pixel.
    virtual base::Pixel SystemColor(int32_t index) = 0;
    // Events; arguments by reference as the control raises them.
    virtual void RaiseFrameChanged(int32_t& frameNumber, bool& fromTimer) = 0;
    virtual void RaiseLoopsEnded() = 0;
};

enum class Hosting { kRunning, kDesigner };

enum ActionState : int32_t { kStopped = 0, kPlaying = 1, kPaused = 2 };
enum ActionCommand : int32_t { kStop = 0, kPlay = 1, kPause = 2, kStep = 3, kRestart = 4 };

// The limits one view loads under: its own, and the process's ledger it shares with the other views.
struct ViewBudget {
    int64_t view = kViewMemoryBudget;
    MemoryLedger* process = &MemoryLedger::Process();
};

class AniGifView {
  public:
    AniGifView(ViewHost& host, Hosting hosting, ViewBudget budget = {});
    AniGifView(const AniGifView&) = delete;
    AniGifView& operator=(const AniGifView&) = delete;
    ~AniGifView();

    //--- Loading
    // Loads the GIF bytes (LoadGifData): the frame count, 0 when they do not make a usable image within the
    // memory budget (the view is then empty).
    int32_t Load(std::vector<uint8_t> gifData);
    // Loads `size` bytes that `fill` writes into the buffer it is given (false: they could not be had). The image
    // shown now is let go, and the bytes reserved, before the buffer is allocated.
    int32_t Load(size_t size, const std::function<bool(std::span<uint8_t>)>& fill);
    // Loads bytes read elsewhere whose memory `held` has reserved in ledger() already.
    int32_t Load(std::vector<uint8_t> gifData, Reservation held);
    MemoryLedger* ledger() const { return budget_.process; }
    // Stops playback and frees everything (ResetView); the GIF bytes too.
    void Reset();
    // The bytes the image came from: kept at design time, discarded at run time once every frame is decoded.
    const std::vector<uint8_t>& gifData() const { return gifData_; }
    bool designTime() const { return hosting_ == Hosting::kDesigner; }
    const GifImage& image() const { return image_; }
    // Memory this view holds in the process ledger.
    int64_t reservedBytes() const { return gifBytes_.bytes() + held_.bytes(); }

    //--- Playback
    int32_t Action() const { return action_; }
    void SetAction(int32_t command);
    int32_t CurrentFrame() const { return currentFrame_; }
    int32_t FrameCount() const { return image_.FrameCount(); }
    int32_t Loops() const { return loops_; }
    void SetLoops(int32_t loops);
    // Sets Loops without the change notification and reloads the counter (loading from stored properties).
    void LoadLoops(int32_t loops);
    int32_t LoopsRemaining() const;
    int32_t MinFrameDelay() const { return minFrameDelay_; }
    void SetMinFrameDelay(int32_t ms);
    int32_t SteppedDelay() const { return steppedDelay_; }
    void SetSteppedDelay(int32_t ms);
    int32_t DelayAnimation() const { return delayAnimation_; }
    void SetDelayAnimation(int32_t value);
    // The timer fired.
    void OnTimer();
    // The control was hidden or shown.
    void OnHide();
    void OnShow();
    // Whether the remaining frames still wait for the deferred decoding.
    bool decodePending() const { return decodePending_; }

    //--- Drawing
    int32_t Stretch() const { return stretch_; }
    void SetStretch(int32_t stretch);
    int32_t Mirrored() const { return mirrored_; }
    void SetMirrored(int32_t mirrored);
    int32_t OffsetX() const { return offsetX_; }
    int32_t OffsetY() const { return offsetY_; }
    void SetOffsetX(int32_t x);
    void SetOffsetY(int32_t y);
    uint32_t SolidBkgColor() const { return solidBkgColor_; }
    void SetSolidBkgColor(uint32_t color);
    bool SolidBkgColorUsed() const { return solidBkgColorUsed_; }
    void SetSolidBkgColorUsed(bool used);
    // The control's own background, under everything (a host setting, not stored).
    void SetBackground(base::Pixel background) { background_ = background; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    int32_t loadedTable() const { return image_.loadedTable; }
    // The resize handler: the control takes the size the Stretch mode gives it.
    void OnResize();
    // Paints the whole client area (width x height), drawing only inside the surface's clip. It changes nothing:
    // the composite already shows the frame on show.
    void Paint(base::PixelSurface& surface, int32_t clientWidth, int32_t clientHeight) const;
    // Repaints the whole control now.
    void Refresh();

    //--- Colour tables (0 the global table, n the local table of frame n)
    bool GetPalette(int32_t frameIndex, std::vector<uint32_t>& colors);
    bool SetPalette(int32_t frameIndex, std::span<const uint32_t> colors);
    bool CacheColorTables();
    bool RestoreColorTables(bool releaseSnapshot);

    //--- The frame on show as a single-image GIF89a; empty while nothing is loaded or on failure. `held` takes the
    // memory it needs first (in ledger()), and keeps it for as long as the caller holds the picture.
    std::vector<uint8_t> EncodeCurrentFrame(Reservation& held) const;

    // Before a write of a design-time picture: the control takes exactly the image size (Stretch 4 for the
    // moment) at scale 1.
    void FitToImage();

  private:
    enum class TimerMode { kNone, kAnimation, kDeferredDecode };

    bool Running() const { return hosting_ == Hosting::kRunning; }
    bool Loaded() const { return currentFrame_ != 0; }
    bool StartFrameTimer(TimerMode mode);
    void StopFrameTimer();
    int32_t FrameInterval() const;
    void OnFrameTimer();
    void OnDeferredDecodeTimer();
    void DecodeRemaining();
    // How the load goes on once every frame is decoded: as DelayAnimation says, or as a command given meanwhile.
    enum class LoadEnd { kAsLoaded, kLeftToCaller };
    void FinishDecoding(LoadEnd end);
    void EndLoad();
    // Decodes what the deferred decoding still holds; the caller's command decides what follows.
    void FinishPendingDecode();
    // Decodes it and ends the load as DelayAnimation says.
    void CompletePendingLoad();
    // Pauses around a change of the picture; the Action to give afterwards.
    int32_t PauseForChange();
    void RaiseFrameChanged(int32_t frame, bool fromTimer);

    int32_t LoadImage(std::vector<uint8_t>&& gifData, Reservation&& held);
    void Release();
    void DropGifData();
    bool Reserve(int64_t bytes);
    // What this view may still take: its own budget less what it holds, within what the process has left.
    int64_t Room() const;
    void ComputeLayout();

    // Brings the composite to `frame`, which goes on show, and repaints what changed.
    void ShowFrame(int32_t frame);
    // Composes the frame on show again from the frames as they are now, without repainting.
    void RebuildComposite();
    ViewGeometry Geometry(int32_t clientWidth, int32_t clientHeight) const;
    ViewGeometry Geometry() const;

    ViewHost& host_;
    const Hosting hosting_;
    const ViewBudget budget_;

    std::vector<uint8_t> gifData_;
    GifImage image_;
    Reservation gifBytes_;  // the GIF bytes, while held
    Reservation held_;      // everything else of the image

    int32_t action_ = kStopped;
    TimerMode timerMode_ = TimerMode::kNone;
    bool decodePending_ = false;
    bool endsStopped_ = false;  // paused before its load could end stopped (DelayAnimation 2, 3)
    int32_t currentFrame_ = 0;
    FrameComposer composer_;
    int32_t loops_ = 0;
    int32_t counter_ = 0;  // remaining loops
    int32_t minFrameDelay_ = 50;
    int32_t steppedDelay_ = 0;
    int32_t delayAnimation_ = 1;

    int32_t stretch_ = 1;
    int32_t mirrored_ = 0;
    int32_t offsetX_ = 0, offsetY_ = 0;
    uint32_t solidBkgColor_ = 0;
    bool solidBkgColorUsed_ = false;
    base::Pixel background_ = base::Rgb(236, 233, 216);
    float scaleX_ = 0, scaleY_ = 0;
    bool resizing_ = false;
};

}  // namespace anigif
