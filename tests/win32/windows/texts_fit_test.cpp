// The About, feedback, sponsor and search windows show every text whole in either language, at 96 and at
// 144 DPI: each text measured with its control's own font against its control.

#include <gtest/gtest.h>

#include "texts/texts.h"
#include "text_fit.h"
#include "win32_test_support.h"
#include "windows/about_windows_win.h"
#include "windows/sponsor_windows_win.h"

namespace {

using namespace testing_support;
using texts::Language;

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
