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

    Count  // not a text: the number of names
};

inline constexpr int kNameCount = static_cast<int>(Name::Count);

}  // namespace texts
