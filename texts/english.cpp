// The English interface. Each text fits the control its Chinese text fits: short words first.

#include "texts/texts.h"

namespace texts {

namespace {

constexpr Entry kEnglish[] = {
    {Name::AboutCaption, u"About"},
    {Name::AboutProgramName, u"Program: Vorlim"},
    {Name::AboutVersion, u"Version: 2.0"},
    {Name::AboutFeedbackLink, u"Bugs/feedback"},
    {Name::AboutFeedbackTip, u"Feedback"},
    {Name::AboutSummaryFrame, u"About the program"},
    {Name::AboutSummary,
     u"Vorlim clicks for you wherever a page, a game or a program asks for the same click again and "
     u"again. Set how often it clicks, where, and the hotkeys."},
    {Name::AboutPortable, u"Portable: no setup, small and safe"},
    {Name::AboutSupport, u"Support: Vorlim"},

    {Name::FeedbackCaption, u"Feedback"},
    {Name::FeedbackContentLabel, u"Message:"},
    {Name::FeedbackContactLabel, u"Contact:"},
    {Name::FeedbackSubmit, u"Send"},
    {Name::FeedbackContentDefault, u"Type your feedback"},
    {Name::FeedbackContactDefault, u"Your e-mail"},
    {Name::FeedbackIncomplete, u"Please fill in both fields."},
    {Name::FeedbackTooLong, u"The feedback is too long: please shorten it."},
    {Name::FeedbackNoBrowser, u"The browser could not be started: nothing was sent."},
    {Name::FeedbackThanks, u"Thank you: we will look at it soon."},
    {Name::FeedbackThanksTitle, u"Thanks"},

    {Name::SiteName, u"Vorlim web"},
    {Name::SponsorLine1, u"Free software, daily"},
    {Name::SponsorLine2, u"Every tool you need"},
    {Name::SponsorLine3, u"Come and visit us"},
    {Name::SponsorCloseTip, u"Close"},
    {Name::SponsorVisitTip, u"Visit {0}"},
    {Name::SearchCaption, u"Search"},
    {Name::SearchLabel, u"Search the web from here"},

    {Name::ClickCount, u"Clicks made: {0}"},
    {Name::MouseButtons, u"Mouse buttons: {0}"},
    {Name::ScreenResolution, u"Screen size: {0} * {1}"},

    {Name::SequenceProgress, u"Pass {0} · step {1}/{2}"},

    {Name::ErrorTitle, u"Error"},

    // The main window and the choice of language
    {Name::MainStart, u"Start"},
    {Name::MainStop, u"Stop / Unlock"},
    {Name::MainMoveToPoint, u"Move there"},
    {Name::MainClickAtPoint, u"Click at"},
    {Name::MainInterval, u"Interval"},
    {Name::MainMilliseconds, u"ms"},
    {Name::MainShowPointer, u"Show pointer"},
    {Name::MainOnTop, u"On top"},
    {Name::MainToTray, u"Hide to tray"},
    {Name::MainFloatingBox, u"Floating box"},
    {Name::MainDoubleClick, u"Dbl-click"},
    {Name::MainHotKeysLink, u"Hotkeys"},
    {Name::MainBannerTip, u"Support: Vorlim Studio"},
    {Name::MainLockTip, u"Lock on this point"},
    {Name::MainSearchTip, u"Search"},
    {Name::MainAboutTip, u"About"},
    {Name::MainAlreadyRunning, u"Vorlim is already running!"},
    {Name::MainAlreadyRunningTitle, u"Already running"},
    {Name::MainNeedInterval, u"Please type the click interval!"},
    {Name::MainIntervalRange, u"The interval must be from 1 to 5000 ms!"},
    {Name::MainRangeTitle, u"Out of range"},
    {Name::MainNeedCoordinates, u"Please type the point to click!"},
    {Name::MainLockNotice, u"The pointer is locked. Set your hotkeys, so you can always unlock it!"},
    {Name::MainLockNoticeTitle, u"Note"},
    // (end of the main window's texts)

    // The click options window, the menu, the start delay, the command line
    {Name::OptionsCaption, u"Click options"},
    {Name::OptionsButtonLabel, u"Button"},
    {Name::OptionsLeft, u"Left"},
    {Name::OptionsRight, u"Right"},
    {Name::OptionsMiddle, u"Middle"},
    {Name::OptionsCount, u"Click count"},
    {Name::OptionsSeconds, u"Run time"},
    {Name::OptionsJitter, u"Jitter"},
    {Name::OptionsScatter, u"Scatter"},
    {Name::OptionsHold, u"Hold time"},
    {Name::OptionsStartDelay, u"Start delay"},
    {Name::OptionsStopOnMoveName, u"Move distance"},
    {Name::OptionsCountUnit, u"clicks, then stop (0: none)"},
    {Name::OptionsSecondsUnit, u"seconds, then stop (0: none)"},
    {Name::OptionsJitterUnit, u"ms (± each interval)"},
    {Name::OptionsScatterUnit, u"px (± from a locked point)"},
    {Name::OptionsHoldUnit, u"ms (under the interval)"},
    {Name::OptionsStartDelayUnit, u"ms (wait after a start)"},
    {Name::OptionsTriggerLabel, u"Hotkey"},
    {Name::OptionsTriggerToggle, u"Press to start"},
    {Name::OptionsTriggerHold, u"Click while held"},
    {Name::OptionsStopOnMove, u"Stop on a move of"},
    {Name::OptionsStopOnMoveUnit, u"px or more"},
    {Name::OptionsOk, u"OK"},
    {Name::OptionsCancel, u"Cancel"},
    {Name::OptionsFieldEmpty, u"{0}: please enter a number."},
    {Name::OptionsFieldRange, u"{0} must be from {1} to {2}."},
    {Name::OptionsFieldRangeTitle, u"Out of range"},
    {Name::OptionsTipRight, u"Right button"},
    {Name::OptionsTipMiddle, u"Middle button"},
    {Name::OptionsTipCount, u"stop after {0} clicks"},
    {Name::OptionsTipSeconds, u"stop after {0} s"},
    {Name::OptionsTipJitter, u"interval ±{0} ms"},
    {Name::OptionsTipScatter, u"point ±{0} px"},
    {Name::OptionsTipHold, u"hold {0} ms"},
    {Name::OptionsTipStartDelay, u"start after {0} ms"},
    {Name::OptionsTipHoldTrigger, u"click while the hotkey is held"},
    {Name::OptionsTipStopOnMove, u"stop on a move of {0} px"},
    {Name::StartDelayCountdown, u"Start in {0} s"},
    {Name::ClickMenuShow, u"Show main window"},
    {Name::ClickMenuStop, u"Stop clicking/unlock"},
    {Name::ClickMenuLeft, u"Left click"},
    {Name::ClickMenuRight, u"Right click"},
    {Name::ClickMenuMiddle, u"Middle click"},
    {Name::ClickMenuSequence, u"Click sequence..."},
    {Name::ClickMenuOptions, u"Click options..."},
    {Name::ClickMenuLock, u"Lock mouse"},
    {Name::ClickMenuHotKeys, u"Set hotkeys..."},
    {Name::ClickMenuHotKeysAtStart, u"Hotkeys on at start"},
    {Name::ClickMenuAbout, u"About..."},
    {Name::ClickMenuQuit, u"Quit"},
    {Name::CommandLineUnknown, u"Unknown option: {0}"},
    {Name::CommandLineConflict, u"The option {0} cannot be used with {1}."},
    {Name::CommandLineTakesNoValue, u"The option {0} takes no value."},
    {Name::CommandLineNeeds, u"The option {0} can only be used with {1}."},
    {Name::CommandLineBadValue, u"The option {0} has a missing or wrong value. It takes {1}."},
    {Name::CommandLineSeeHelp, u"For the usage, see vorlim.exe --help"},
    {Name::CommandLineWholeRange, u"a whole number from {0} to {1}"},
    {Name::CommandLineIntervalValues, u"a number of milliseconds from 1 to 5000"},
    {Name::CommandLineButtonValues, u"left, right or middle"},
    {Name::CommandLineTriggerValues, u"toggle or hold"},
    {Name::CommandLinePointValues, u"a point as two whole numbers X,Y, such as 100,200"},
    {Name::CommandLineSequenceValues, u"a click sequence file"},
    {Name::CommandLineLanguageValues, u"en or zh"},
    {Name::CommandLineUsage,
     u"  --interval MS   the click interval, 1-5000 ms\n"
     u"  --button B      the mouse button: left, right or middle\n"
     u"  --double        double clicks; --single single clicks\n"
     u"  --count N       stop after N clicks (0-100000000, 0: no limit)\n"
     u"  --seconds S     stop after S seconds (0-86400, 0: no limit)\n"
     u"  --jitter MS     each interval drawn within ±MS ms (0-1000)\n"
     u"  --scatter PX    while locked, each click within ±PX px of the point (0-100)\n"
     u"  --hold MS       hold each click down for MS ms (0-1000, less than the interval)\n"
     u"  --delay MS      wait MS ms after a start before clicking or playing (0-60000);\n"
     u"                  a stop meanwhile calls it off\n"
     u"  --trigger T     the start hotkey: toggle starts on a press, hold clicks while it is\n"
     u"                  held and stops on its release\n"
     u"  --stop-on-move PX  stop when the mouse moves more than PX px (0-10000, 0: off)\n"
     u"  --lock X,Y      fill in the point and lock the mouse; --move X,Y moves the mouse there once\n"
     u"  --start         start clicking; --stop stops clicking and unlocks\n"
     u"  --tray          minimise to the tray\n"
     u"  --sequence FILE play a click sequence file; --repeat N plays it N times (0-100000000,\n"
     u"                  0: until stopped), --speed P at P percent (10-1000, 100: as recorded)\n"
     u"  --language L    the interface's language: en English, zh Chinese (not saved)\n"
     u"\n"
     u"The options are for the run they start (without --start, for the next run); after it the saved\n"
     u"settings are back, and nothing is written to setting.ini. When Vorlim is already running, the\n"
     u"arguments go to the running copy.\n"},
    {Name::HandOffTooLong, u"The arguments are too long (16384 characters at most) to hand to the running Vorlim."},
    {Name::HandOffRefused, u"The running Vorlim did not take these arguments. Please try again later."},
    // (end of the options' texts)

    // The sequence window, its steps and its files
    // (end of the sequence's texts)

    // The hotkey window and fields, the floating box, the tray icon, the settings file
    {Name::HotKeyWindowCaption, u"Hotkeys"},
    {Name::HotKeyStartLabel, u"Start hotkey"},
    {Name::HotKeyStopLabel, u"Stop/Unlock hotkey"},
    {Name::HotKeyLockLabel, u"Lock hotkey"},
    {Name::HotKeySwitch, u"Enable"},
    {Name::HotKeySave, u"Save"},
    {Name::HotKeyNone, u"None"},
    {Name::HotKeyMiddleButton, u"Mouse3"},
    {Name::HotKeySideButton1, u"Mouse4"},
    {Name::HotKeySideButton2, u"Mouse5"},
    {Name::HotKeyNotSet, u"No hotkey is set."},
    {Name::HotKeyConflict, u"This hotkey is taken: please choose another."},
    {Name::HotKeyMouseButtonRefused, u"The left and right mouse buttons cannot be a hotkey: please choose another."},
    {Name::FloatingBoxCaption, u"Floating box"},
    {Name::FloatingBoxStartTip, u"Start clicking"},
    {Name::FloatingBoxStopTip, u"Stop/Unlock"},
    {Name::FloatingBoxMainItem, u"Back to main window"},
    {Name::FloatingBoxExitItem, u"Exit"},
    {Name::TrayDefaultTip, u"Tray icon"},
    {Name::SettingsNotSaved, u"The settings could not be saved to setting.ini:\n{0}\n\nThey hold for this run only."},
    // (end of the hotkeys' texts)
};

}  // namespace

std::span<const Entry> EnglishTable() {
    return kEnglish;
}

}  // namespace texts
