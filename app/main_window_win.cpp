#include "app/main_window_win.h"

#include <algorithm>
#include <chrono>
#include <variant>

#include "app/click_options_window_win.h"
#include "app/click_rules.h"
#include "app/command_line.h"
#include "app/command_line_win.h"
#include "app/floating_box_win.h"
#include "app/sequence/sequence_file_win.h"
#include "app/sequence/step_fields.h"
#include "app/forms_win.h"
#include "base/number.h"
#include "windows/site_win.h"
#include "hotkeys/hotkey_window_win.h"
#include "hotkeys/settings_file_win.h"
#include "resources/resource_ids.h"
#include "runtime/single_instance_win.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "tray/tray_balloon_win.h"
#include "windows/about_windows_win.h"
#include "windows/sponsor_windows_win.h"

namespace app {

namespace {

constexpr wchar_t kLockNoticeTip[] = L"VorlimV2.0";
using texts::Name;

// The system menu's item for the other language (its low four bits are the system's).
constexpr UINT kSystemMenuLanguage = 0x0110;

// The start hotkey of a held run has come up.
constexpr UINT kHeldKeyUpMessage = WM_APP + 22;
// The user has moved the pointer farther than the failsafe's distance.
constexpr UINT kUserMovedMessage = WM_APP + 23;

// A screen shows about 60 frames a second; a label written more often only costs repaints. A count
// that changes sooner is written by a later tick (the next one comes within the interval, below a
// frame) or when the clicking stops or changes speed.
constexpr int64_t kFrameUs = 16'667;

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

rt::Image& Linked(rt::Image& image, Name tip) {
    image.SetToolTip(tip);
    image.SetPointer(IDC_LINK);
    return image;
}

// The banner's line under the name is in the language of the interface.
int BannerFor(texts::Language language) {
    return language == texts::Language::English ? IDB_BANNER_EN : IDB_BANNER;
}

bool OnAScreen(sequence::Point at) {
    return MonitorFromPoint(POINT{at.x, at.y}, MONITOR_DEFAULTTONULL) != nullptr;
}

sequence::ScreenExtent ScreensExtent() {
    rt::SystemInput& system = rt::Input();
    const int left = system.GetSystemMetrics(SM_XVIRTUALSCREEN), top = system.GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + system.GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1,
            top + system.GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1};
}

}  // namespace

Form1::Form1(Forms& forms)
    : rt::Form(rt::FormDesign{.caption = L"VorlimV2.0",
                              .clientWidth = 4695,
                              .clientHeight = 4950,
                              .iconResource = IDI_VORLIM}),
      Image1(*this, {0, 0, 4650, 975}, rt::Image::Kind::Bitmap, IDB_BANNER),
      Label8(*this, {120, 1200, 1815, 255}),
      Label1(*this, {2520, 1200, 1575, 255}),
      Label4(*this, {0, 1800, 1095, 375}, Name::MainClickAtPoint),
      Label2(*this, {1200, 1800, 135, 255}, L"X"),
      mTextBox1(*this, {1440, 1680, 615, 330}),
      Label3(*this, {2160, 1800, 255, 255}, L"Y"),
      mTextBox2(*this, {2400, 1680, 615, 330}),
      teskbutton3(*this,
                  {3360, 1680, 1095, 375},
                  teskbutton::WindowButtonLayout(std::u16string(texts::Get(Name::MainMoveToPoint)))),
      Image3(*this, {2107, 2160, 480, 480}, rt::Image::Kind::Icon, IDI_LOCK),
      mTextBox3(*this, {1440, 2760, 615, 330}),
      Label9(*this, {2880, 2760, 1815, 255}),
      Label5(*this, {0, 2880, 1215, 255}, Name::MainInterval),
      Label6(*this, {2280, 2880, 495, 255}, Name::MainMilliseconds),
      Check1(*this, {120, 3360, 1455, 180}, Name::MainShowPointer),
      Check2(*this, {1800, 3360, 1095, 180}, Name::MainOnTop),
      Check3(*this, {3000, 3360, 1695, 180}, Name::MainToTray),
      Check4(*this, {120, 3600, 1335, 255}, Name::MainFloatingBox),
      Check5(*this, {1800, 3600, 1095, 375}, Name::MainDoubleClick),
      Image4(*this, {4440, 3840, 240, 240}, rt::Image::Kind::Icon, IDI_SEARCH),
      teskbutton1(*this,
                  {840, 4200, 975, 615},
                  teskbutton::WindowButtonLayout(std::u16string(texts::Get(Name::MainStart)))),
      teskbutton2(*this,
                  {2400, 4200, 975, 615},
                  teskbutton::WindowButtonLayout(std::u16string(texts::Get(Name::MainStop)))),
      Image2(*this, {4440, 4200, 240, 240}, rt::Image::Kind::Icon, IDI_ABOUT),
      Label7(*this, {3600, 4560, 735, 255}, Name::MainHotKeysLink),
      OnSystray1(*this, {5040, 3720, 240, 240}, {{u"Icon", int32_t{IDI_VORLIM}}, {u"ToolTipText", u"Vorlim"}}),
      Timer1(*this, 0, false, rt::TimerClock::Precise),
      Timer2(*this, 50),
      Timer3(*this, 50),
      releaseWait_(*this, 2, false, rt::TimerClock::Precise),
      countText_(kFrameUs),
      forms_(forms),
      clicks_(*this, gate_, [this] { StopClicking(); }),
      sequencePlayer_(*this, gate_),
      startDelay_(*this, NowUs) {
    Linked(Image1, Name::MainBannerTip);
    Linked(Image3, Name::MainLockTip);
    Linked(Image4, Name::MainSearchTip);
    Linked(Image2, Name::MainAboutTip);
    Image1.SetPicture(BannerFor(texts::CurrentLanguage()));
    // Named, so that they follow a change of language.
    teskbutton1.SetCaption(Name::MainStart);
    teskbutton2.SetCaption(Name::MainStop);
    teskbutton3.SetCaption(Name::MainMoveToPoint);
    Label7.SetPointer(IDC_LINK);

    teskbutton1.events().Click = [this] { StartClicking(); };
    teskbutton2.events().Click = [this] { StopClicking(); };
    teskbutton3.events().Click = [this] { MoveToCoordinate(); };
    Image3.onClick = [this] { LockCursor(); };
    Check1.onClick = [this] { Check1Click(); };
    Check2.onClick = [this] { Check2Click(); };
    Check3.onClick = [this] { Check3Click(); };
    Check4.onClick = [this] { Check4Click(); };
    OnSystray1.DoubleClick = [this] { ReturnFromTray(); };
    OnSystray1.RightClick = [this](int16_t&) { ShowClickMenu(rt::Input().GetCursorPos(), MenuOf::TrayIcon); };
    // A user whose pointer is locked cannot reach the icon with it: the keyboard can (Win+B, the arrows).
    OnSystray1.AnswerTheKeyboard();
    OnSystray1.KeySelect = [this] { ReturnFromTray(); };
    OnSystray1.KeyMenu = [this] { ShowClickMenu(rt::Input().GetCursorPos(), MenuOf::TrayIcon); };
    teskbutton1.events().MouseUp = [this](int16_t& button, int16_t&, float&, float&) {
        if (button == teskbutton::kRight) ShowClickMenu(rt::Input().GetCursorPos());
    };
    teskbutton1.events().KeyDown = [this](int16_t& keyCode, int16_t& shift) { StartButtonKey(keyCode, shift); };
    Label7.onClick = [this] { forms_.form3().Show(); };
    Image2.onClick = [this] { forms_.form2().Show(); };
    Image4.onClick = [this] { forms_.form7().Show(); };
    Image1.onClick = [] { windows::OpenInBrowser(windows::SitePage(L"/")); };
    Timer1.onTick = [this] { Timer1Tick(); };
    Timer1.onMadeOffThread = [this](uint32_t ticks) { CountTick(ticks); };
    Timer2.onTick = [this] { Timer2Tick(); };
    // The coordinates show on this window and on the floating box: the display rests while neither is on
    // screen. (Asked only of a running timer, so never while the set of forms is still being made.)
    Timer2.RestWhileHidden([this] { return IsShown() || forms_.form6().IsShown(); });
    // Its phase does not matter: it shares the wake-ups of slower display timers (the GIF pictures').
    Timer2.TickAlongWithSlowerTimers();
    Timer3.onTick = [this] { Timer3Tick(); };
    releaseWait_.onTick = [this] { ReleaseWaitTick(); };
    startDelay_.onSeconds = [this](int32_t secondsLeft) { ShowCountdown(secondsLeft); };
    startDelay_.onOver = [this] { StartAfterDelay(); };
    sequencePlayer_.onStepsMade = [this](uint32_t steps) { CountTick(steps); };
    sequencePlayer_.onFinished = [this] { StopClicking(); };  // as a run that stops by itself
    sequencePlayer_.onTimedOut = [this](size_t step) {
        if (forms_.sequence().IsLoaded()) forms_.sequence().ShowTimedOut(step);
        teskbutton1.SetToolTip(rt::ToWide(sequence::TimedOutText(step)));
    };
    // Asking the box for its state costs a window message; the tick reads what it last reported.
    Check5.onClick = [this] { doubleClick_ = Check5.Value() == 1; };
}

//--- Lifecycle

void Form1::OnLoad() {
    Label8.SetCaption(rt::ToWide(MouseButtonsText(rt::Input().GetSystemMetrics(SM_CMOUSEBUTTONS))));
    forms_.form5().Show();
    if (rt::AnotherInstanceIsRunning()) {
        rt::ShowMessage(texts::Wide(Name::MainAlreadyRunning), texts::Wide(Name::MainAlreadyRunningTitle),
                        rt::MessageIcon::Information);
        rt::Process().EndProcess(0);
        return;
    }
    Timer1.SetEnabled(false);
    Check1.SetValue(1);
    hotkeys::Module5::IniFileStore store(L"setting.ini");
    saved_ = LoadClickOptions(store);
    SetClickOptions(saved_);
    if (hotkeys::LoadOnAtStart(store)) {
        forms_.form3().SetOnAtStart(true);
        forms_.form3().SwitchOnStored();
    }
    MarkForHandOff(existingHwnd());
    if (HMENU system = GetSystemMenu(existingHwnd(), FALSE)) {
        AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(system, MF_STRING, kSystemMenuLanguage, texts::OtherLanguageName());
    }
}

void Form1::OnLanguageChanged(texts::Language) {
    if (HWND hwnd = existingHwnd())
        ModifyMenuW(GetSystemMenu(hwnd, FALSE), kSystemMenuLanguage, MF_BYCOMMAND | MF_STRING, kSystemMenuLanguage,
                    texts::OtherLanguageName());
    Image1.SetPicture(BannerFor(texts::CurrentLanguage()));
    ShowNextRunTip();
    if (!IsLoaded()) return;
    Label8.SetCaption(rt::ToWide(MouseButtonsText(rt::Input().GetSystemMetrics(SM_CMOUSEBUTTONS))));
    // The count and the countdown as they were, in the new words.
    const std::wstring count = rt::ToWide(ClickCountText(clickCount_));
    if (!Label9.Caption().empty()) Label9.SetCaption(count);
    if (countdownShown_) {
        if (!boxCountBefore_.empty()) boxCountBefore_ = count;
        ShowCountdown(countdownSeconds_);
    } else if (!forms_.form6().Label3.Caption().empty()) {
        forms_.form6().Label3.SetCaption(count);
    }
}

void Form1::OnUnload() {
    EndRun();  // before the other windows go: nothing clicks or stays down meanwhile
    heldKey_.End();
    UnmarkForHandOff(existingHwnd());
    doubleClick_ = false;  // the box comes back unticked with the window
    // The floating box ends the process when it goes, so the search popup is only reached when the
    // box was never loaded.
    forms_.form2().Unload();
    forms_.form3().Unload();
    forms_.clickOptions().Unload();
    forms_.sequence().Unload();
    forms_.form5().Unload();
    forms_.form6().Unload();
    forms_.form7().Unload();
    PostQuitMessage(0);
}

bool Form1::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COPYDATA) {
        result = AcceptHandOff(*this, reinterpret_cast<const COPYDATASTRUCT*>(lp)) ? TRUE : FALSE;
        return true;
    }
    if (msg == kHeldKeyUpMessage) {
        HeldKeyReleased(wp);
        result = 0;
        return true;
    }
    if (msg == kUserMovedMessage) {
        if (failsafe_.IsCurrent(wp)) StopClicking();
        result = 0;
        return true;
    }
    if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == kSystemMenuLanguage) {
        SwitchLanguage();
        result = 0;
        return true;
    }
    if (msg == kApplyHandOffMessage) {
        ApplyHandedOver(*this);
        result = 0;
        return true;
    }
    // Windows ending the session shuts down as the close button does; nothing asks or cancels.
    if (msg == WM_QUERYENDSESSION) {
        result = TRUE;
        return true;
    }
    if (msg == WM_ENDSESSION && wp) {  // FALSE: another program cancelled
        Unload();
        // The system may end the process as soon as this returns, before the message loop is left.
        rt::RunExitCleanups();
        result = 0;
        return true;
    }
    return false;
}

//--- Window options

void Form1::Check2Click() {
    HWND hwnd = existingHwnd();
    if (Check2.Value() == 1) SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (Check2.Value() == 0) SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Form1::Check3Click() {
    if (Check3.Value() == 1) {
        Hide();
        OnSystray1.SetVisible(true);
    } else {
        OnSystray1.SetVisible(false);
        Show();
    }
}

void Form1::OnClose() {
    if (forms_.sequence().IsLoaded() && !forms_.sequence().MayDropChanges()) return;
    Unload();
}

void Form1::Quit() {
    StopClicking();
    OnClose();
}

void Form1::ReturnFromTray() {
    Show();
    Check3.SetValue(0);
}

void Form1::Check4Click() {
    if (Check4.Value() == 1) {
        Hide();
        forms_.form6().Show();
        SetWindowPos(forms_.form6().hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    } else {
        Show();
    }
}

//--- Click engine

bool Form1::RefusedWhileRecording() {
    if (!forms_.sequence().Recording()) return false;
    rt::ShowMessage(texts::Wide(Name::SequenceRefusedWhileRecording), texts::Wide(Name::ErrorTitle),
                    rt::MessageIcon::Information);
    return true;
}

namespace {

bool AnyModifierDown(int32_t modifiers) {
    const auto down = [](int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; };
    return ((modifiers & MOD_CONTROL) && down(VK_CONTROL)) || ((modifiers & MOD_ALT) && down(VK_MENU)) ||
           ((modifiers & MOD_SHIFT) && down(VK_SHIFT)) || ((modifiers & MOD_WIN) && (down(VK_LWIN) || down(VK_RWIN)));
}

}  // namespace

std::optional<int32_t> Form1::CheckedFrequency() {
    const auto checked = CheckFrequency(rt::ToU16(mTextBox3.Text()));
    if (const auto* error = std::get_if<FrequencyError>(&checked)) {
        if (*error == FrequencyError::Empty)
            rt::ShowMessage(texts::Wide(Name::MainNeedInterval), texts::Wide(Name::ErrorTitle),
                            rt::MessageIcon::Information);
        else
            rt::ShowMessage(texts::Wide(Name::MainIntervalRange), texts::Wide(Name::MainRangeTitle),
                            rt::MessageIcon::Information);
        return std::nullopt;
    }
    return std::get<int32_t>(checked);
}

void Form1::StartClicking() {
    if (RefusedWhileRecording()) return;
    if (!Timer1.Enabled() && clickOptions().startDelayMs > 0) return DelayClicking(0);
    StartClickingNow();
}

void Form1::StartClickingNow() {
    if (RefusedWhileRecording()) return;
    releaseWait_.SetEnabled(false);
    const auto interval = CheckedFrequency();
    if (!interval) return;
    const bool newRun = !Timer1.Enabled();
    sequencePlayer_.Stop();  // never both
    WatchHotKeys(false);
    forms_.ownInput().Arm();
    gate_.Open();
    if (newRun) WatchUsersMoves();
    Timer1.SetEnabled(true);
    Timer1.SetInterval(clicks_.Started(newRun, *interval, NowUs()));
    ChooseClickThread();
    ShowWaitingCount();  // a much longer interval would leave it waiting for the next tick
    teskbutton1.SetEnabled(false);
    if (lineValues_ == LineValues::ForNextRun) {
        lineValues_ = LineValues::ForThisRun;
        ShowNextRunTip();
    }
}

//--- The start delay

// The frequency is checked at once, as without a delay; a start while the clicks wait changes nothing.
void Form1::DelayClicking(int32_t modifiers) {
    if (startDelay_.Pending() && delayed_ == Delayed::Clicks) return;
    if (!CheckedFrequency()) return;
    waitedModifiers_ = modifiers;
    BeginDelay(Delayed::Clicks);
}

// Nothing is pressed and the gate stays closed while it waits: a stop then has nothing to let go of.
void Form1::BeginDelay(Delayed what) {
    if (Timer1.Enabled() || sequencePlayer_.Playing() || startDelay_.Pending()) EndRun();  // one thing at a time
    releaseWait_.SetEnabled(false);
    delayed_ = what;
    boxCountBefore_ = forms_.form6().Label3.Caption();
    countdownShown_ = true;
    teskbutton1.SetEnabled(false);
    if (lineValues_ == LineValues::ForNextRun) {
        lineValues_ = LineValues::ForThisRun;
        ShowNextRunTip();
    }
    startDelay_.Begin(clickOptions().startDelayMs);
}

void Form1::StartAfterDelay() {
    EndCountdownShow();
    if (delayed_ == Delayed::Sequence) return PlaySequenceNow(delayedSteps_, delayedRepeat_, delayedSpeed_);
    if (AnyModifierDown(waitedModifiers_)) {
        releaseWait_.SetEnabled(true);  // the hotkey's Ctrl still down: as without a delay
        return;
    }
    StartClickingNow();
    if (Timer1.Enabled()) Timer1Tick();  // the first click at the end, then the run's interval
}

void Form1::ShowCountdown(int32_t secondsLeft) {
    countdownSeconds_ = secondsLeft;
    const std::wstring text = rt::ToWide(CountdownText(secondsLeft));
    teskbutton1.SetCaption(text);
    forms_.form6().Label3.SetCaption(text);
}

void Form1::EndCountdownShow() {
    if (!countdownShown_) return;
    countdownShown_ = false;
    teskbutton1.SetCaption(Name::MainStart);
    forms_.form6().Label3.SetCaption(boxCountBefore_);
}

void Form1::StartClickingByHotKey(int32_t modifiers, int32_t keyCode) {
    if (clickOptions().trigger == Trigger::Hold) return StartHeldRun(modifiers, keyCode);
    StartAfterModifiers(modifiers);
}

void Form1::StartAfterModifiers(int32_t modifiers) {
    // A run going on only takes the new interval; what is down then is the user's alone once a
    // sequence has let go of its own keys.
    if (Timer1.Enabled()) return StartClickingNow();
    if (clickOptions().startDelayMs > 0) {
        if (RefusedWhileRecording()) return;
        return DelayClicking(modifiers);
    }
    if (sequencePlayer_.Playing()) EndRun();
    if (!AnyModifierDown(modifiers) || forms_.sequence().Recording() ||
        !std::holds_alternative<int32_t>(CheckFrequency(rt::ToU16(mTextBox3.Text()))))
        return StartClicking();  // at once, or its message at once
    waitedModifiers_ = modifiers;
    teskbutton1.SetEnabled(false);
    releaseWait_.SetEnabled(true);
}

void Form1::StartHeldRun(int32_t modifiers, int32_t keyCode) {
    // The key's auto-repeat, also after a stop while it is held; a watch whose release went unseen ends.
    if (heldKey_.Watching() && rt::KeyIsDown(static_cast<UINT>(keyCode))) return;
    heldKey_.End();
    SequenceWindow& sequence = forms_.sequence();
    if (sequence.IsLoaded() && sequence.IsShown() && !sequence.steps().empty()) {
        if (Timer1.Enabled() || sequencePlayer_.Playing()) EndRun();
        sequence.PlayClick();  // its fields' checks and messages, as its button
        if (!sequencePlayer_.Playing()) return;
    } else {
        if (Timer1.Enabled()) EndRun();  // a held run starts afresh, with its own count and limits
        StartAfterModifiers(modifiers);
        if (!Timer1.Enabled() && !releaseWait_.Running()) return;  // refused, with its message
    }
    // Its release stops the run as the stop button does; any other stop meanwhile also ends it.
    heldRun_ = heldKey_.Begin(static_cast<UINT>(keyCode), hwnd(), kHeldKeyUpMessage);
}

void Form1::WatchUsersMoves() {
    if (const int32_t limit = clickOptions().stopOnMovePx)
        failsafe_.Begin(limit, hwnd(), kUserMovedMessage);
    else
        failsafe_.End();
}

void Form1::HeldKeyReleased(WPARAM watch) {
    if (!heldKey_.IsCurrent(watch)) return;
    heldKey_.End();
    if (heldRun_) StopClicking();
}

void Form1::ReleaseWaitTick() {
    if (AnyModifierDown(waitedModifiers_)) return;
    releaseWait_.SetEnabled(false);
    StartClickingNow();  // its interval counts from here
}

// A plain run's clicks are made by the timing thread itself, at the deadline, while the pointer is over
// no window of ours: the GUI thread then only counts them, once a frame. A run with options, or a
// stand-in for the input that is not made for that thread, clicks from each tick on the GUI thread.
void Form1::ChooseClickThread() {
    rt::SystemInput& input = rt::Input();
    if (!clicks_.plain() || !input.CallableFromAnyThread()) return Timer1.SetOffThreadTick({});
    Timer1.SetOffThreadTick([&gate = gate_, &input, &doubleClick = doubleClick_] {
        constexpr DWORD kLeftClick = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;
        gate.MouseEvent(input, kLeftClick);
        if (doubleClick.load(std::memory_order_relaxed)) gate.MouseEvent(input, kLeftClick);
    });
}

void Form1::StopClicking() {
    releaseWait_.SetEnabled(false);  // a start still waiting for the hotkey's release is called off
    EndRun();
    Timer3.SetEnabled(false);
    if (forms_.sequence().Recording()) forms_.sequence().StopRecording();
    rt::DropOwnQueuedClicks();
    teskbutton1.SetEnabled(true);
    ShowWaitingCount();
}

void Form1::EndRun() {
    startDelay_.Cancel();
    EndCountdownShow();
    Timer1.SetEnabled(false);  // also takes back the timing thread's clicks: none runs once this returns
    clicks_.Stopped();
    sequencePlayer_.Stop();
    gate_.Close();
    heldRun_ = false;  // its key's watch stays until the release, so that its repeats start nothing
    failsafe_.End();
    WatchHotKeys(false);
    forms_.ownInput().DisarmWhenDrained();
    // A command line's values were for this run only, however it ended (a sequence may have ended by
    // itself before its stop).
    if (lineValues_ == LineValues::ForThisRun) {
        lineValues_ = LineValues::None;
        SetClickOptions(saved_);
    }
}

void Form1::Timer1Tick() {
    if (!clicks_.plain()) return OptionTick();
    constexpr DWORD kLeftClick = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;
    gate_.MouseEvent(kLeftClick);
    if (doubleClick_) gate_.MouseEvent(kLeftClick);
    CountTick();
}

void Form1::OptionTick() {
    const OptionClicks::TickResult tick = clicks_.Tick(doubleClick_, LockPoint(), NowUs());
    if (!tick.clicked) return StopClicking();  // the run's time is up
    CountTick();
    if (tick.last)
        StopClicking();
    else if (tick.nextInterval)
        Timer1.SetInterval(tick.nextInterval);
}

std::optional<Coordinate> Form1::LockPoint() {
    if (clicks_.options().scatterPx == 0 || !Timer3.Running()) return std::nullopt;
    return ParseCoordinate(rt::ToU16(mTextBox1.Text()), rt::ToU16(mTextBox2.Text()));
}

void Form1::CountTick(uint32_t ticks) {
    clickCount_ = AddedClickCount(clickCount_, ticks);
    // Every tick counts; the labels show the count at most once per frame.
    const std::u16string text = ClickCountText(clickCount_);
    if (countText_.Offer(text, NowUs())) WriteCount(rt::ToWide(text));
}

void Form1::ShowWaitingCount() {
    if (countText_.waiting()) WriteCount(rt::ToWide(countText_.TakeWaiting(NowUs())));
}

void Form1::WriteCount(const std::wstring& text) {
    Label9.SetCaption(text);
    forms_.form6().Label3.SetCaption(text);
}

//--- Click options

void Form1::SetClickOptions(const ClickOptions& options) {
    const bool wasJittered = clicks_.options().jitterMs > 0;
    clicks_.SetOptions(options);
    // A run that no longer varies goes back to its typed interval.
    if (wasJittered && options.jitterMs == 0 && Timer1.Running()) Timer1.SetInterval(clicks_.runInterval());
    if (Timer1.Running()) ChooseClickThread();
    ShowNextRunTip();
}

// The start button's tip tells what the next run will do: while a command line's run goes on, that is
// the saved options again.
void Form1::ShowNextRunTip() {
    const ClickOptions& next = lineValues_ == LineValues::ForThisRun ? saved_ : clickOptions();
    // The tip is left alone at the defaults, so a user who never sets an option sees today's button.
    if (!next.IsDefault() || !teskbutton1.properties().toolTip.empty())
        teskbutton1.SetToolTip(rt::ToWide(OptionsSummary(next)));
}

void Form1::KeepClickOptions(const ClickOptions& options) {
    hotkeys::Module5::IniFileStore store(L"setting.ini");
    const bool saved = SaveClickOptions(store, options);
    saved_ = options;
    lineValues_ = LineValues::None;
    SetClickOptions(options);  // in effect for this run either way
    if (!saved) hotkeys::Module5::ShowSaveFailure();
}

void Form1::ShowClickOptions() {
    forms_.clickOptions().Show();
    SetForegroundWindow(forms_.clickOptions().hwnd());
}

void Form1::ShowSequences() {
    forms_.sequence().Show();
    SetForegroundWindow(forms_.sequence().hwnd());
}

void Form1::ShowClickMenu(POINT at, MenuOf of) {
    const rt::UniqueMenu menu = MakeClickMenu(clickOptions().button, of, forms_.form3().OnAtStart());
    if (!menu) return;
    HWND hwnd = this->hwnd();
    SetForegroundWindow(hwnd);  // else a menu of the tray icon would not close when clicked beside
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, hwnd, nullptr));
    PostMessageW(hwnd, WM_NULL, 0, 0);
    ChooseMenuCommand(command);
}

void Form1::ChooseMenuCommand(UINT command) {
    if (command == kMenuOptions) return ShowClickOptions();
    if (command == kMenuSequence) return ShowSequences();
    if (command == kMenuStop) return StopClicking();
    if (command == kMenuShow) return ReturnFromTray();
    if (command == kMenuQuit) return Quit();
    // The lock picture's, the "设置热键" label's and the About picture's commands.
    if (command == kMenuLock) return LockCursor();
    if (command == kMenuHotKeys) return forms_.form3().Show();
    if (command == kMenuAbout) return forms_.form2().Show();
    if (command == kMenuHotKeysAtStart) return SwitchHotKeysAtStart();
    if (command == kMenuLanguage) return SwitchLanguage();
    if (command < kMenuLeft || command > kMenuMiddle) return;
    // Picking a button is a setting of its own: it is kept, the other saved options are left as they are.
    ClickOptions options = saved_;
    options.button = static_cast<ClickButton>(command - kMenuLeft);
    hotkeys::Module5::IniFileStore store(L"setting.ini");
    const bool saved = store.Write(kClickSection, u"Button", ClickButtonName(options.button));
    saved_ = options;
    lineValues_ = LineValues::None;
    SetClickOptions(options);
    if (!saved) hotkeys::Module5::ShowSaveFailure();
}

// Kept for the next start; the close button of the hotkey window follows it at once.
void Form1::SwitchHotKeysAtStart() {
    hotkeys::Form3& form3 = forms_.form3();
    form3.SetOnAtStart(!form3.OnAtStart());
    hotkeys::Module5::IniFileStore store(L"setting.ini");
    if (!hotkeys::SaveOnAtStart(store, form3.OnAtStart())) hotkeys::Module5::ShowSaveFailure();
}

void Form1::SwitchLanguage() {
    const texts::Language chosen =
        texts::CurrentLanguage() == texts::Language::English ? texts::Language::Chinese : texts::Language::English;
    rt::SetInterfaceLanguage(chosen);
    hotkeys::Module5::IniFileStore store(L"setting.ini");
    if (!hotkeys::SaveLanguage(store, chosen)) hotkeys::Module5::ShowSaveFailure();
}

void Form1::StartButtonKey(int16_t keyCode, int16_t shift) {
    if (keyCode != VK_APPS && !(keyCode == VK_F10 && shift == teskbutton::kShift)) return;
    RECT r{};
    GetWindowRect(teskbutton1.hwnd(), &r);
    ShowClickMenu({r.left, r.bottom});
}

void Form1::ApplyCommandLine(const CommandLine& line, const sequence::Sequence& steps) {
    if (line.language) rt::SetInterfaceLanguage(*line.language);  // not kept: a choice of this run
    if (line.interval) mTextBox3.SetText(rt::ToWide(*line.interval));
    if (line.doubleClick) Check5.SetValue(*line.doubleClick ? 1 : 0);
    // Its values, over the saved ones, for the run it starts or the next one; a line without any leaves
    // the values of one before as they are.
    if (line.HasClickOptions()) {
        lineValues_ = LineValues::ForNextRun;
        SetClickOptions(line.Over(saved_));
    }
    if (line.move) rt::Input().SetCursorPos(line.move->x, line.move->y);
    if (line.lock) {
        mTextBox1.SetText(rt::ToWide(base::ToDecimal16(line.lock->x)));
        mTextBox2.SetText(rt::ToWide(base::ToDecimal16(line.lock->y)));
        LockCursor();
    }
    if (line.tray) {
        // The tray and the floating box each stand in for the main window: never both at once.
        if (Check4.Value() == 1) forms_.form6().MainClick();
        Check3.SetValue(1);
    }
    if (line.sequenceFile && !steps.empty())
        return PlaySequence(steps, line.repeat.value_or(1), line.speed.value_or(100));
    if (line.sequenceFile)
        return PlaySequenceFile(*line.sequenceFile, line.repeat.value_or(1), line.speed.value_or(100));
    if (line.action == CommandLine::Action::Start) StartClicking();
    if (line.action == CommandLine::Action::Stop) StopClicking();
}

void Form1::PlaySequenceFile(const std::u16string& path, int32_t repeat, int32_t speed) {
    const auto loaded = sequence::LoadSequenceFile(rt::ToWide(path));
    if (const auto* message = std::get_if<std::wstring>(&loaded))
        return rt::ShowMessage(*message, texts::Wide(Name::ErrorTitle), rt::MessageIcon::Information);
    PlaySequence(std::get<sequence::Sequence>(loaded), repeat, speed);
}

//--- Sequences

void Form1::PlaySequence(const sequence::Sequence& steps, int32_t repeat, int32_t speed) {
    if (steps.empty() || RefusedWhileRecording()) return;
    // A point on no screen would play into the nearest corner: nothing plays, nor waits to.
    if (const auto off = sequence::FirstStepOffScreen(steps, OnAScreen)) {
        const sequence::FieldProblem problem = sequence::OffScreenProblem(steps, *off, ScreensExtent());
        return rt::ShowMessage(rt::ToWide(problem.text), rt::ToWide(problem.title), rt::MessageIcon::Information);
    }
    if (clickOptions().startDelayMs == 0) return PlaySequenceNow(steps, repeat, speed);
    sequence::Sequence copy = steps;  // BeginDelay may end what `steps` belongs to
    BeginDelay(Delayed::Sequence);
    delayedSteps_ = std::move(copy);
    delayedRepeat_ = repeat;
    delayedSpeed_ = speed;
    // Shown as playing meanwhile, so that its window's "停止" calls the wait off.
    if (forms_.sequence().IsLoaded()) forms_.sequence().ShowPlaying(delayedSteps_.size(), repeat);
}

void Form1::PlaySequenceNow(const sequence::Sequence& steps, int32_t repeat, int32_t speed) {
    if (Timer1.Enabled()) EndRun();  // the sequence runs instead
    const bool sendsKeys = std::any_of(steps.begin(), steps.end(),
                                       [](const sequence::Step& s) { return s.kind == sequence::StepKind::Key; });
    WatchHotKeys(sendsKeys);
    forms_.ownInput().Arm();
    gate_.Open();
    WatchUsersMoves();
    // A pass of steps without waits may end within the start; its end enabled the button again.
    if (sequencePlayer_.Start(steps, repeat, speed) && sequencePlayer_.Playing()) teskbutton1.SetEnabled(false);
    playedRun_ = {steps.size(), repeat};
    if (sequencePlayer_.Playing() && forms_.sequence().IsLoaded()) forms_.sequence().ShowPlaying(steps.size(), repeat);
}

void Form1::StopSequence() {
    StopClicking();
}

bool Form1::SequencePlaying() {
    return sequencePlayer_.Playing() || (startDelay_.Pending() && delayed_ == Delayed::Sequence);
}

int64_t Form1::SequenceStepsMade() {
    if (startDelay_.Pending() && delayed_ == Delayed::Sequence) return 0;  // not the run before's
    return sequencePlayer_.stepsMade();
}

void Form1::WatchHotKeys(bool wanted) {
    if (wanted == hotKeyWatch_.Watching()) return;
    hotkeys::Form3& form3 = forms_.form3();
    if (!wanted) {
        hotKeyWatch_.End();
        if (form3.IsLoaded()) form3.TakeHotKeysBack();
        return;
    }
    if (!form3.IsLoaded()) return;  // no hotkey exists before its window was opened
    std::vector<rt::HotKeyWatch::HotKey> hotKeys = form3.LeaveHotKeysToWatch();
    if (!hotKeys.empty() && !hotKeyWatch_.Begin(std::move(hotKeys))) form3.TakeHotKeysBack();
}

std::optional<sequence::KeyCombo> Form1::StopHotKey() {
    // The hotkeys exist only once their window was opened, and work only while switched on.
    hotkeys::Form3& form3 = forms_.form3();
    if (!form3.IsLoaded() || !form3.RKHotKey2.HotKeyEnabled() || form3.RKHotKey2.KeyCode() == 0) return std::nullopt;
    return sequence::KeyCombo{static_cast<uint8_t>(form3.RKHotKey2.KeyCode()),
                              static_cast<uint8_t>(form3.RKHotKey2.ModKeyCode())};
}

//--- Cursor tools

void Form1::Check1Click() {
    const bool on = Check1.Value() == 1;
    Timer2.SetEnabled(on);
    Label1.SetVisible(on);
}

void Form1::Timer2Tick() {
    const POINT p = rt::Input().GetCursorPos();
    WriteIfChanged(Label1, shownPosition_, p);
    WriteIfChanged(forms_.form6().Label2, shownBoxPosition_, p);
}

// The display ticks with the pointer still most of the time: nothing is formatted nor rewritten then. (A
// label made afresh is a new window, so it is written whatever the position.)
void Form1::WriteIfChanged(rt::Label& label, Shown& shown, POINT at) {
    const HWND hwnd = label.hwnd();  // a write loads the form, so this does too
    if (hwnd == shown.hwnd && at.x == shown.at.x && at.y == shown.at.y) return;
    label.SetCaption(rt::ToWide(CursorPositionText(at.x, at.y)));
    shown = {hwnd, at};
}

void Form1::MoveToCoordinate() {
    const std::u16string x = rt::ToU16(mTextBox1.Text()), y = rt::ToU16(mTextBox2.Text());
    // A text that is not a whole 32-bit number gets the same message as an empty one.
    const auto target = HasCoordinateTexts(x, y) ? ParseCoordinate(x, y) : std::nullopt;
    if (!target) {
        rt::ShowMessage(texts::Wide(Name::MainNeedCoordinates), texts::Wide(Name::ErrorTitle),
                        rt::MessageIcon::Information);
        return;
    }
    rt::Input().SetCursorPos(target->x, target->y);
}

void Form1::LockCursor(rt::Form& noticeWindow) {
    if (!HasCoordinateTexts(rt::ToU16(mTextBox1.Text()), rt::ToU16(mTextBox2.Text()))) {
        rt::ShowMessage(texts::Wide(Name::MainNeedCoordinates), texts::Wide(Name::ErrorTitle),
                        rt::MessageIcon::Information);
        return;
    }
    Timer3.SetEnabled(true);
    tray::Module6::ShowTrayBalloon(noticeWindow, texts::Wide(Name::MainLockNotice),
                                   texts::Wide(Name::MainLockNoticeTitle), kLockNoticeTip);
}

void Form1::Timer3Tick() {
    // The fields are read afresh each time; while one is not a number the cursor stays free.
    if (const auto target = ParseCoordinate(rt::ToU16(mTextBox1.Text()), rt::ToU16(mTextBox2.Text())))
        rt::Input().SetCursorPos(target->x, target->y);
}

}  // namespace app
