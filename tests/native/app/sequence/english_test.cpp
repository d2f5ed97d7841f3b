// The steps' and the files' texts in English: the same steps read from the fields whichever language wrote
// them, and every message whole.

#include <gtest/gtest.h>

#include "app/sequence/sequence_file.h"
#include "app/sequence/step_fields.h"
#include "tests/common/printable.h"
#include "texts/texts.h"

namespace {

using namespace sequence;
using texts::Language;

class InEnglish : public testing::Test {
  protected:
    InEnglish() { texts::SetLanguage(Language::English); }
    ~InEnglish() override { texts::SetLanguage(Language::Chinese); }
};

bool HasChinese(std::u16string_view text) {
    for (const char16_t c : text)
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

TEST_F(InEnglish, EveryFaultReadsWholeWithItsLineAndWord) {
    for (int f = 0; f <= static_cast<int>(Fault::OptionNotAllowed); ++f) {
        const ParseError error{static_cast<Fault>(f), 3, "zq"};
        for (const Language language : {Language::Chinese, Language::English}) {
            texts::SetLanguage(language);
            const std::u16string text = ParseErrorText(error);
            SCOPED_TRACE(testing_support::Utf8(text));
            EXPECT_EQ(text.find(u'{'), std::u16string::npos) << "a placeholder without its value";
            EXPECT_FALSE(FaultText(error).empty());
        }
        const std::u16string english = ParseErrorText(error);
        EXPECT_TRUE(english.starts_with(u"Line 3: ")) << testing_support::Utf8(english);
        EXPECT_FALSE(HasChinese(english)) << testing_support::Utf8(english);
        texts::SetLanguage(Language::Chinese);
        EXPECT_EQ(ParseErrorText(error).find(u"zq") != std::u16string::npos,
                  english.find(u"zq") != std::u16string::npos)
            << "the word at fault is named in both or in neither";
        texts::SetLanguage(Language::English);
    }
    EXPECT_EQ(ParseErrorText({Fault::NeverReleased, 12, "right"}),
              u"Line 12: Right button pressed and still not released at the end of the file");
    EXPECT_EQ(ParseErrorText({Fault::BadNotches, 4, "0"}), u"Line 4: Wrong number of notches \"0\" (1 to 100)");
}

// The fields show a step in the interface's language; what either language wrote reads as the same step.
TEST_F(InEnglish, FieldsShowTheStepInEnglishAndReadBothLanguages) {
    const struct {
        const char* step;
        const char16_t *input, *chinese;
    } cases[] = {
        {"click right 640,400 hold 20 wait 100", u"Right", u"右键"},
        {"double middle here wait 0", u"Middle", u"中键"},
        {"scroll left 3 here wait 50", u"Left", u"左"},
        {"until 8,6 not #00C853 tolerance 16 timeout 5000 else next", u"not #00C853", u"不是 #00C853"},
        {"until here is #0000FF timeout 10 else stop", u"#0000FF", u"#0000FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const auto parsed = ParseSequence(c.step);
        ASSERT_TRUE(std::holds_alternative<Sequence>(parsed));
        const Step step = std::get<Sequence>(parsed)[0];
        StepFields fields = FieldsOf(step);
        EXPECT_EQ(fields.input, c.input);
        EXPECT_EQ(FieldsOf(step, Language::Chinese).input, c.chinese);
        for (const char16_t* input : {c.input, c.chinese}) {
            fields.input = input;
            const auto read = StepOf(fields);
            ASSERT_TRUE(std::holds_alternative<Step>(read)) << testing_support::Utf8(std::get<FieldProblem>(read).text);
            EXPECT_EQ(FormatStep(std::get<Step>(read)), c.step);
        }
    }
    EXPECT_EQ(ColorFieldText(u"不是 #123456", Color{0, 0x80, 0xFF}), u"not #0080FF");
}

TEST_F(InEnglish, TheListAndTheMessagesReadInEnglish) {
    const auto parsed = ParseSequence(
        "until 8,6 not #00C853 tolerance 16 timeout 5000 else next\nscroll down 3 here wait 5\n"
        "type \"hi\" each 20 wait 300");
    ASSERT_TRUE(std::holds_alternative<Sequence>(parsed));
    const Sequence& steps = std::get<Sequence>(parsed);
    using Columns = std::array<std::u16string, kColumnCount>;
    EXPECT_EQ(StepColumns(steps[0], 0),
              (Columns{u"1", u"Wait for color", u"not #00C853 ±16, timeout 5000 ms, then go on", u"8,6", u"", u""}));
    EXPECT_EQ(StepColumns(steps[1], 1), (Columns{u"2", u"Scroll", u"Down 3 notches", u"At pointer", u"", u"5"}));
    EXPECT_EQ(StepColumns(steps[2], 2), (Columns{u"3", u"Type text", u"hi", u"", u"gap 20", u"300"}));
    EXPECT_EQ(CaptionsOf(StepKind::Until).hold, u"Tolerance");
    EXPECT_EQ(TimedOutText(2), u"Step 3 timed out waiting for its color: stopped");

    const struct {
        StepFields fields;
        FieldProblem problem;
    } cases[] = {
        {{StepKind::Click, u"links", u"", u"", u"", u""}, {u"Enter a mouse button: left, right or middle.", u"Error"}},
        {{StepKind::Click, u"left", u"", u"", u"1001", u"5000"},
         {u"The hold time must be from 0 to 1000.", u"Out of range"}},
        {{StepKind::Scroll, u"down", u"", u"", u"0", u""}, {u"Notches must be from 1 to 100.", u"Out of range"}},
    };
    for (const auto& c : cases) {
        const auto result = StepOf(c.fields);
        ASSERT_TRUE(std::holds_alternative<FieldProblem>(result));
        EXPECT_EQ(std::get<FieldProblem>(result), c.problem);
    }
    EXPECT_EQ(std::get<FieldProblem>(CheckRunField(u"The speed", u"", 10, 1000)).text,
              u"The speed is empty: enter a number.");
    EXPECT_EQ(CheckSteps({MouseStep(StepKind::Press, Button::Left, std::nullopt)})->text,
              u"Step 1: Left button pressed and still not released at the end of the file.");
}

}  // namespace
