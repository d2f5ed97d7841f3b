#pragma once
// Form1, the main window: click engine, cursor tools, window options and the program's lifecycle.

#include <atomic>
#include <cstdint>
#include <string>

#include "app/click_options.h"
#include "app/click_options_window_win.h"
#include "app/option_clicks_win.h"
#include "app/paced_text.h"
#include "app/sequence/sequence_player_win.h"
#include "app/sequence_window_win.h"
#include "app/start_delay_win.h"
#include "controls/mtextbox/mtextbox_win.h"
#include "controls/teskbutton/teskbutton_win.h"
#include "hotkeys/hotkey_actions.h"
#include "runtime/form_win.h"
#include "runtime/held_key_watch_win.h"
#include "runtime/move_failsafe_win.h"
#include "runtime/hotkey_watch_win.h"
#include "runtime/input_gate_win.h"
#include "runtime/standard_controls_win.h"
#include "runtime/timer_win.h"
#include "tray/systray_win.h"

namespace app {

class Forms;
struct CommandLine;

class Form1 : public rt::Form, public hotkeys::HotKeyActions, public SequenceHost {
    // First of the members, so that it outlives every timer whose clicks go through it.
    rt::InputGate gate_;

  public:
    explicit Form1(Forms& forms);

    // Run by the buttons, the floating box and the hotkeys alike.
    void StartClicking() override;
    // A start by the hotkey: while the user still holds its modifiers, the first click waits for their
    // release (else each click would be a Ctrl+click, say, for the target). With the trigger Hold the
    // run lasts while `keyCode` is held (its repeats change nothing), and plays the sequence window's
    // steps while that window is shown.
    void StartClickingByHotKey(int32_t modifiers, int32_t keyCode) override;
    // A run that lasts while its hotkey is held is going on (or waiting for the modifiers' release).
    bool HeldRun() const { return heldRun_; }
    bool WaitingForRelease() const { return releaseWait_.Running(); }
    // A start with a start delay waits meanwhile, showing the seconds left; a stop calls it off.
    StartDelay& startDelay() { return startDelay_; }
    void StopClicking() override;
    void MoveToCoordinate();
    void LockCursor() { LockCursor(*this); }
    // The lock hotkey's variant: the tray notice belongs to `noticeWindow` and shows its icon.
    void LockCursor(rt::Form& noticeWindow) override;
    // A run that sends keys watches the hotkeys in the system's place: that ends with their window.
    void HotKeyWindowUnloading() override { WatchHotKeys(false); }

    // The click options in effect: the saved ones, or a command line's values over them for the run
    // that line starts (without --start: the next run). When that run ends, the saved ones are back.
    const ClickOptions& clickOptions() const { return clicks_.options(); }
    const ClickOptions& savedClickOptions() const { return saved_; }
    // In effect from now (the button, the jitter, the scatter and the hold at the next tick).
    void SetClickOptions(const ClickOptions& options);
    // The options window's "确定" and the menu's buttons: saved to setting.ini and in effect, in place
    // of a command line's values.
    void KeepClickOptions(const ClickOptions& options);
    void ShowClickOptions();
    void ShowSequences();
    // The start button's and the tray icon's menu at a screen point, and what its items do.
    void ShowClickMenu(POINT at, MenuOf of = MenuOf::StartButton);
    void ChooseMenuCommand(UINT command);
    // The interface in the other language, in every window at once, and kept for the next start.
    void SwitchLanguage();
    // Options of a command line, this program's own or handed over by a second start, with the steps of its
    // --sequence file as the start that gave the line read them (none: the file is read here).
    void ApplyCommandLine(const CommandLine& line, const sequence::Sequence& steps = {});

    // A sequence plays instead of clicking (and clicking instead of it); every stop ends it, with the
    // rules of the stop, and the count label counts its steps.
    void PlaySequence(const sequence::Sequence& steps, int32_t repeat, int32_t speed) override;
    void StopSequence() override;
    bool SequencePlaying() override;
    int64_t SequenceStepsMade() override;
    std::pair<size_t, int32_t> SequenceRun() override { return playedRun_; }
    std::optional<sequence::KeyCombo> StopHotKey() override;
    sequence::SequencePlayer& sequencePlayer() { return sequencePlayer_; }
    OptionClicks& optionClicks() { return clicks_; }
    // Every press and release the program makes goes through it; StopClicking closes it.
    rt::InputGate& inputGate() { return gate_; }

    int32_t clickCount() const { return clickCount_; }
    void SetClickCountForTesting(int32_t count) { clickCount_ = count; }

    rt::Image Image1;
    rt::Label Label8, Label1, Label4, Label2;
    mtextbox::MTextBox mTextBox1;
    rt::Label Label3;
    mtextbox::MTextBox mTextBox2;
    teskbutton::TeskButton teskbutton3;
    rt::Image Image3;
    mtextbox::MTextBox mTextBox3;
    rt::Label Label9, Label5, Label6;
    rt::CheckBox Check1, Check2, Check3, Check4, Check5;
    rt::Image Image4;
    teskbutton::TeskButton teskbutton1, teskbutton2;
    rt::Image Image2;
    rt::Label Label7;
    tray::OnSystray OnSystray1;

    rt::FormTimer Timer1;  // clicks; interval = frequency
    rt::FormTimer Timer2;  // coordinate display, 50 ms
    rt::FormTimer Timer3;  // cursor lock, 50 ms
    // Looks whether the start hotkey's modifiers are up yet.
    rt::FormTimer releaseWait_;

  protected:
    void OnLoad() override;
    void OnUnload() override;
    // The close button and Alt+F4: every window goes, unless a changed sequence the user keeps holds them.
    void OnClose() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    void Check2Click();
    void Check3Click();
    void Check4Click();
    void ReturnFromTray();
    // As the window's close, the stop first.
    void Quit();
    // While a recording goes on every start is refused, with the message; true when refused.
    bool RefusedWhileRecording();
    // The frequency field's value, or its message shown and nullopt.
    std::optional<int32_t> CheckedFrequency();
    void StartClickingNow();
    void PlaySequenceNow(const sequence::Sequence& steps, int32_t repeat, int32_t speed);
    // A start from idle while a start delay is set: it waits, and what it starts begins at the end.
    enum class Delayed { Clicks, Sequence };
    void DelayClicking(int32_t modifiers);
    void BeginDelay(Delayed what);
    void StartAfterDelay();
    void ShowCountdown(int32_t secondsLeft);
    void EndCountdownShow();
    // The end of a run however it comes (a stop, the window's unload): no timer clicks any more,
    // nothing stays pressed and nothing is pressed until the next start.
    void EndRun();
    void PlaySequenceFile(const std::u16string& path, int32_t repeat, int32_t speed);
    // The hotkeys go to the watch while a sequence that sends keys plays, and back to the system after.
    void WatchHotKeys(bool wanted);
    void Timer1Tick();
    void OptionTick();
    void CountTick(uint32_t ticks = 1);
    void ChooseClickThread();
    std::optional<Coordinate> LockPoint();
    void StartButtonKey(int16_t keyCode, int16_t shift);
    void SwitchHotKeysAtStart();
    void ReleaseWaitTick();
    void StartHeldRun(int32_t modifiers, int32_t keyCode);
    void StartAfterModifiers(int32_t modifiers);
    void HeldKeyReleased(WPARAM watch);
    // The user's own move is watched from the start of a run or a sequence, with the options in effect.
    void WatchUsersMoves();
    void Timer2Tick();
    void Timer3Tick();
    void Check1Click();
    void ShowWaitingCount();
    void WriteCount(const std::wstring& text);
    struct Shown {
        HWND hwnd = nullptr;
        POINT at{};
    };
    static void WriteIfChanged(rt::Label& label, Shown& shown, POINT at);

    void ShowNextRunTip();

    PacedText countText_;  // the count labels' text
    ClickOptions saved_;
    // Whose run a command line's values are for: none, the next run, or the run going on.
    enum class LineValues { None, ForNextRun, ForThisRun } lineValues_ = LineValues::None;
    Shown shownPosition_, shownBoxPosition_;
    Forms& forms_;
    OptionClicks clicks_;
    sequence::SequencePlayer sequencePlayer_;
    rt::HotKeyWatch hotKeyWatch_;
    StartDelay startDelay_;
    Delayed delayed_ = Delayed::Clicks;
    sequence::Sequence delayedSteps_;
    int32_t delayedRepeat_ = 1, delayedSpeed_ = 100;
    bool countdownShown_ = false;
    int32_t countdownSeconds_ = 0;  // what the countdown shows
    std::wstring boxCountBefore_;   // the floating box's count, back when the countdown ends
    // The start hotkey's release, from the press that started a held run until the key comes up (also
    // when the run was stopped meanwhile: its repeats start nothing).
    rt::HeldKeyWatch heldKey_;
    bool heldRun_ = false;
    rt::MoveFailsafe failsafe_;  // while a run or a sequence goes on with StopOnMove
    int32_t clickCount_ = 0;
    std::atomic<bool> doubleClick_{false};  // Check5 ticked; also read where the timing thread clicks
    int32_t waitedModifiers_ = 0;           // the start hotkey's modifiers, waited for before the first click
    std::pair<size_t, int32_t> playedRun_;  // the steps and passes of the sequence played last
};

}  // namespace app
