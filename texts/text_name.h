#pragma once
// The names of the interface's texts. Each table (chinese.cpp, english.cpp) gives every name its text.

#include <cstdint>

namespace texts {

enum class Name : uint16_t {
    // The About window
    AboutCaption,
    AboutProgramName,
    AboutVersion,
    AboutFeedbackLink,
    AboutFeedbackTip,
    AboutSummaryFrame,
    AboutSummary,
    AboutPortable,
    AboutSupport,

    // The feedback window
    FeedbackCaption,
    FeedbackContentLabel,
    FeedbackContactLabel,
    FeedbackSubmit,
    FeedbackContentDefault,
    FeedbackContactDefault,
    FeedbackIncomplete,
    FeedbackTooLong,
    FeedbackNoBrowser,
    FeedbackThanks,
    FeedbackThanksTitle,

    // The sponsor popup and the web search window
    SiteName,
    SponsorLine1,
    SponsorLine2,
    SponsorLine3,
    SponsorCloseTip,
    SponsorVisitTip,
    SearchCaption,
    SearchLabel,

    // The main window
    ClickCount,
    MouseButtons,
    ScreenResolution,

    // The sequence window
    SequenceProgress,

    // Shared
    ErrorTitle,

    // The main window and the choice of language
    MainStart,
    MainStop,
    MainMoveToPoint,
    MainClickAtPoint,
    MainInterval,
    MainMilliseconds,
    MainShowPointer,
    MainOnTop,
    MainToTray,
    MainFloatingBox,
    MainDoubleClick,
    MainHotKeysLink,
    MainBannerTip,
    MainLockTip,
    MainSearchTip,
    MainAboutTip,
    MainAlreadyRunning,
    MainAlreadyRunningTitle,
    MainNeedInterval,
    MainIntervalRange,
    MainRangeTitle,
    MainNeedCoordinates,
    MainLockNotice,
    MainLockNoticeTitle,
    // (end of the main window's texts)

    // The click options window, the start button's and tray icon's menu, the start delay, the command line
    // The click options window
    OptionsCaption,
    OptionsButtonLabel,
    OptionsLeft,
    OptionsRight,
    OptionsMiddle,
    OptionsCount,
    OptionsSeconds,
    OptionsJitter,
    OptionsScatter,
    OptionsHold,
    OptionsStartDelay,
    OptionsStopOnMoveName,
    OptionsCountUnit,
    OptionsSecondsUnit,
    OptionsJitterUnit,
    OptionsScatterUnit,
    OptionsHoldUnit,
    OptionsStartDelayUnit,
    OptionsTriggerLabel,
    OptionsTriggerToggle,
    OptionsTriggerHold,
    OptionsStopOnMove,
    OptionsStopOnMoveUnit,
    OptionsOk,
    OptionsCancel,
    OptionsFieldEmpty,
    OptionsFieldRange,
    OptionsFieldRangeTitle,
    // The start button's tip while an option is on, and its countdown
    OptionsTipRight,
    OptionsTipMiddle,
    OptionsTipCount,
    OptionsTipSeconds,
    OptionsTipJitter,
    OptionsTipScatter,
    OptionsTipHold,
    OptionsTipStartDelay,
    OptionsTipHoldTrigger,
    OptionsTipStopOnMove,
    StartDelayCountdown,
    // The start button's and the tray icon's menu
    ClickMenuShow,
    ClickMenuStop,
    ClickMenuLeft,
    ClickMenuRight,
    ClickMenuMiddle,
    ClickMenuSequence,
    ClickMenuOptions,
    ClickMenuLock,
    ClickMenuHotKeys,
    ClickMenuHotKeysAtStart,
    ClickMenuAbout,
    ClickMenuQuit,
    // The command line
    CommandLineUnknown,
    CommandLineConflict,
    CommandLineTakesNoValue,
    CommandLineNeeds,
    CommandLineBadValue,
    CommandLineSeeHelp,
    CommandLineWholeRange,
    CommandLineIntervalValues,
    CommandLineButtonValues,
    CommandLineTriggerValues,
    CommandLinePointValues,
    CommandLineSequenceValues,
    CommandLineLanguageValues,
    CommandLineUsage,
    HandOffTooLong,
    HandOffRefused,
    // (end of the options' texts)

    // The sequence window, its steps and its files
    // (end of the sequence's texts)

    // The hotkey window and fields, the floating box, the tray icon, the settings file
    HotKeyWindowCaption,
    HotKeyStartLabel,
    HotKeyStopLabel,
    HotKeyLockLabel,
    HotKeySwitch,
    HotKeySave,
    HotKeyNone,
    HotKeyMiddleButton,
    HotKeySideButton1,
    HotKeySideButton2,
    HotKeyNotSet,
    HotKeyConflict,
    HotKeyMouseButtonRefused,
    FloatingBoxCaption,
    FloatingBoxStartTip,
    FloatingBoxStopTip,
    FloatingBoxMainItem,
    FloatingBoxExitItem,
    TrayDefaultTip,
    SettingsNotSaved,
    // (end of the hotkeys' texts)

    Count  // not a text: the number of names
};

inline constexpr int kNameCount = static_cast<int>(Name::Count);

}  // namespace texts
