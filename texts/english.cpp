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
