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
    {Name::MouseButtons, u"Your mouse has {0} buttons"},
    {Name::ScreenResolution, u"Screen size: {0} * {1}"},

    {Name::SequenceProgress, u"Pass {0} · step {1}/{2}"},

    {Name::ErrorTitle, u"Error"},

    // The main window and the choice of language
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
    // (end of the options' texts)

    // The sequence window, its steps and its files
    // (end of the sequence's texts)

    // The hotkey window and fields, the floating box, the tray icon, the settings file
    // (end of the hotkeys' texts)
};

}  // namespace

std::span<const Entry> EnglishTable() {
    return kEnglish;
}

}  // namespace texts
