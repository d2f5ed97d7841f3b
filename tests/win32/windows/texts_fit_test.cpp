// The About, feedback, sponsor and search windows show every text whole in either language, at 96 and at
// 144 DPI: each text measured with its control's own font against its control.

#include <gtest/gtest.h>

#include <functional>

#include "texts/texts.h"
#include "text_fit.h"
#include "win32_test_support.h"
#include "windows/about_windows_win.h"
#include "windows/sponsor_windows_win.h"

namespace {

using namespace testing_support;
using texts::Language;

class LanguageFor {
  public:
    explicit LanguageFor(Language language) { texts::SetLanguage(language); }
    ~LanguageFor() { texts::SetLanguage(Language::Chinese); }
};

// The window laid out again at `dpi`, as when it moves to a monitor of that scale.
void LayOutAt(rt::Form& form, int dpi) {
    if (form.dpiY() == dpi) return;
    RECT suggested;
    GetWindowRect(form.hwnd(), &suggested);
    suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, dpi, form.dpiX());
    suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, dpi, form.dpiY());
    SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

void ExpectAllFit(rt::Form& form, const char* what) {
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(testing::Message() << what << " at " << dpi << " DPI");
        LayOutAt(form, dpi);
        const auto clipped = TextsThatDoNotFit(form.hwnd());
        EXPECT_TRUE(clipped.empty()) << Describe(clipped);
    }
}

TEST(TextsFit, EveryTextOfTheSideWindowsShowsWhole) {
    InputRecorder input;
    MessageRecorder messages;
    BrowserRecorder browser;
    for (const Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Chinese");
        const LanguageFor chosen(language);
        {
            windows::Form2 form2;
            form2.Show();
            ExpectAllFit(form2, "About");
            form2.form4().Show();
            ExpectAllFit(form2.form4(), "feedback");
        }
        {
            windows::Form5 form5;
            form5.Show();
            form5.Timer1.SetEnabled(false);
            ExpectAllFit(form5, "sponsor");
        }
        {
            windows::Form7 form7;
            form7.Show();
            ExpectAllFit(form7, "search");
        }
    }
}

}  // namespace
