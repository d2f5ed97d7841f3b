#include "app/sequence/sequence_file.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/common/printable.h"

namespace sequence {
// Failing rows show the step as the file writes it.
void PrintTo(const Step& step, std::ostream* os) {
    *os << FormatStep(step);
}
}  // namespace sequence

namespace {

using namespace sequence;

Sequence Parsed(std::string_view text) {
    auto result = ParseSequence(text);
    if (auto* error = std::get_if<ParseError>(&result)) {
        ADD_FAILURE() << testing_support::Utf8(ParseErrorText(*error)) << " in: " << text;
        return {};
    }
    return std::get<Sequence>(result);
}

Step At(Step step, int32_t x, int32_t y) {
    step.at = Point{x, y};
    return step;
}

TEST(SequenceFile, EveryKeywordReadsAsItsStep) {
    const struct {
        const char* line;
        Step step;
    } cases[] = {
        {"click left 640,400 wait 100", At({.kind = StepKind::Click, .waitMs = 100}, 640, 400)},
        {"CLICK Right -5,-2147483648", At({.kind = StepKind::Click, .button = Button::Right}, -5, INT32_MIN)},
        {"double right 700,300 hold 20 wait 250",
         At({.kind = StepKind::Double, .button = Button::Right, .holdMs = 20, .waitMs = 250}, 700, 300)},
        {"click middle here wait 50", {.kind = StepKind::Click, .button = Button::Middle, .waitMs = 50}},
        {"click left HERE wait 10 hold 10", {.kind = StepKind::Click, .holdMs = 10, .waitMs = 10}},
        {"key Ctrl+F5 wait 30", {.kind = StepKind::Key, .key = {0x74, kModCtrl}, .waitMs = 30}},
        {"key Ctrl + Page Up hold 5 wait 5",
         {.kind = StepKind::Key, .key = {0x21, kModCtrl}, .holdMs = 5, .waitMs = 5}},
        {"key shift+alt+win+ctrl+a", {.kind = StepKind::Key, .key = {'A', kModCtrl | kModAlt | kModShift | kModWin}}},
        {"key Num +", {.kind = StepKind::Key, .key = {0x6B, 0}}},
        {"move 100,200 wait 10", At({.kind = StepKind::Move, .waitMs = 10}, 100, 200)},
        {"move 100 , 200", At({.kind = StepKind::Move}, 100, 200)},
        {"move 100, +200", At({.kind = StepKind::Move}, 100, 200)},
        {"move 100 ,200", At({.kind = StepKind::Move}, 100, 200)},
        {"press left here wait 500", {.kind = StepKind::Press, .waitMs = 500}},
        {"release left 1,2 wait 0", At({.kind = StepKind::Release}, 1, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = c.line;
        // A press needs its release, and a release its press.
        if (c.step.kind == StepKind::Press) text += "\nrelease left here";
        if (c.step.kind == StepKind::Release) text = "press left here\n" + text;
        const Sequence steps = Parsed(text);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps[c.step.kind == StepKind::Release ? 1 : 0], c.step);
    }
}

TEST(SequenceFile, CommentsBlankLinesLineEndsAndByteOrderMarkChangeNothing) {
    const Sequence expected = {At({.kind = StepKind::Click, .waitMs = 100}, 640, 400),
                               {.kind = StepKind::Key, .key = {0x74, kModCtrl}, .waitMs = 30}};
    for (const char* text : {
             "click left 640,400 wait 100\nkey Ctrl+F5 wait 30\n",
             "click left 640,400 wait 100\r\nkey Ctrl+F5 wait 30",
             "\xEF\xBB\xBF# Vorlim sequence\r\n\r\n  click left 640,400 wait 100   # 单击\r\n\t\r\nkey Ctrl+F5 wait "
             "30#\r\n",
             "#wait 5\n\tClick\tLEFT\t640,400\tWait\t100\n   \nKEY ctrl+f5 WAIT 30\n# the end",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Parsed(text), expected);
    }
    EXPECT_TRUE(Parsed("").empty());
    EXPECT_TRUE(Parsed("\xEF\xBB\xBF# only a comment\r\n").empty());
}

// Notepad saves "Unicode" as UTF-16 with a mark, and a comment may have been written in another code page.
TEST(SequenceFile, Utf16WithItsMarkAndCommentsInAnyEncodingRead) {
    const Sequence expected = {At({.kind = StepKind::Click, .waitMs = 100}, 640, 400),
                               {.kind = StepKind::Key, .key = {0x74, kModCtrl}, .waitMs = 30}};
    const std::u16string text = u"# 单击 😀\r\nclick left 640,400 wait 100\r\nkey Ctrl+F5 wait 30\r\n";
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    for (const char16_t c : text) {
        little += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        big += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    }
    for (const std::string& bytes : {little, big,
                                     // GBK and Latin-1 in comments
                                     std::string("# \xB5\xA5\xBB\xF7\nclick left 640,400 wait 100 # caf\xE9\n"
                                                 "key Ctrl+F5 wait 30#\xC0\xAF\n")}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(Parsed(bytes), expected);
    }
    // What is no UTF-16 in a step is refused on its line: a lone surrogate, an odd last byte.
    using namespace std::string_literals;
    EXPECT_EQ(std::get<ParseError>(ParseSequence("\xFF\xFEm\0o\0v\0e\0 \0\x00\xD8\n\0"s)),
              (ParseError{Fault::NotUtf8, 1, ""}));
    EXPECT_EQ(std::get<ParseError>(ParseSequence("\xFF\xFE#\0\x00\xD8\n\0m\0o\0v\0e\0 \0h\0e\0r\0e\0\n\0x"s)),
              (ParseError{Fault::NotUtf8, 3, ""}));
}

TEST(SequenceFile, BoundsOfWaitAndHold) {
    const struct {
        const char* line;
        bool taken;
    } cases[] = {
        {"click left here wait 0", true},
        {"click left here wait 3600000", true},
        {"click left here wait 3600001", false},
        {"click left here wait 99999999999999999999", false},
        {"click left here hold 1000 wait 1000", true},
        {"click left here hold 1001 wait 5000", false},
        {"click left here hold 20 wait 20", true},  // the release comes as the next step starts
        {"click left here hold 21 wait 20", false},
        {"click left here hold 1", false},  // the default wait is 0
        {"double left here hold 500 wait 1000", true},
        {"double left here hold 501 wait 1001", false},  // both holds must fit
        {"key A hold 30 wait 30", true},
        {"key A hold 31 wait 30", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(std::holds_alternative<Sequence>(ParseSequence(c.line)), c.taken);
    }
}

TEST(SequenceFile, EachRefusalNamesItsLineAndFault) {
    const struct {
        const char* text;
        Fault fault;
        int64_t line;
        const char* subject;
    } cases[] = {
        {"# fine\njump left here", Fault::UnknownAction, 2, "jump"},
        {"click", Fault::MissingButton, 1, ""},
        {"click 640,400", Fault::UnknownButton, 1, "640,400"},
        {"click left", Fault::MissingPosition, 1, ""},
        {"click left wait 5", Fault::MissingPosition, 1, ""},
        {"click left 640", Fault::BadPosition, 1, "640"},
        {"click left 640;400", Fault::BadPosition, 1, "640;400"},
        {"click left 640,400,1", Fault::BadPosition, 1, "640,400,1"},
        {"click left 2147483648,0", Fault::BadPosition, 1, "2147483648,0"},
        {"move x,1", Fault::BadPosition, 1, "x,1"},
        {"\n\nkey", Fault::MissingKey, 3, ""},
        {"key wait 5", Fault::MissingKey, 1, ""},
        {"key Ctrl+Foo wait 5", Fault::UnknownKey, 1, "Ctrl+Foo"},
        {"key Ctrl+Ctrl+A", Fault::UnknownKey, 1, "Ctrl+Ctrl+A"},
        {"key A+B", Fault::UnknownKey, 1, "A+B"},
        {"key Ctrl+", Fault::UnknownKey, 1, "Ctrl+"},
        {"key F25", Fault::UnknownKey, 1, "F25"},
        {"click left here wait", Fault::MissingNumber, 1, "wait"},
        {"click left here wait -1", Fault::BadNumber, 1, "-1"},
        {"click left here wait 1.5", Fault::BadNumber, 1, "1.5"},
        {"click left here wait 3600001", Fault::WaitOutOfRange, 1, "3600001"},
        {"click left here hold 1001 wait 2000", Fault::HoldOutOfRange, 1, "1001"},
        {"press left here hold 5 wait 9\nrelease left here", Fault::HoldNotAllowed, 1, "hold"},
        {"move here hold 5", Fault::HoldNotAllowed, 1, "hold"},
        {"click left here\ndouble left here hold 6 wait 11", Fault::HoldLongerThanWait, 2, ""},
        {"click left here wait 5 WAIT 6", Fault::RepeatedOption, 1, "WAIT"},
        {"click left here wait 5 now", Fault::UnexpectedText, 1, "now"},
        {"click left here 5", Fault::UnexpectedText, 1, "5"},
        {"press left here\npress left 1,1", Fault::AlreadyPressed, 2, "left"},
        {"press right here\nclick right here", Fault::AlreadyPressed, 2, "right"},
        {"press left here\nrelease left here\nrelease left here", Fault::NotPressed, 3, "left"},
        {"click left here\npress middle here wait 500\nclick left here", Fault::NeverReleased, 2, "middle"},
        {"click left here caf\xC3 # a step\n", Fault::NotUtf8, 1, ""},
        {"click left here\nkey \xED\xA0\x80 (a surrogate)", Fault::NotUtf8, 2, ""},
        {"\xC0\xAF (overlong)", Fault::NotUtf8, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = ParseSequence(c.text);
        ASSERT_TRUE(std::holds_alternative<ParseError>(result));
        EXPECT_EQ(std::get<ParseError>(result), (ParseError{c.fault, c.line, c.subject}));
    }
    EXPECT_EQ(ParseErrorText({Fault::UnknownAction, 3, "jump"}),
              u"第 3 行：未知的动作“jump”（可用 click、double、press、release、key、move、scroll、type、until）");
    EXPECT_EQ(ParseErrorText({Fault::NeverReleased, 12, "right"}), u"第 12 行：按下的右键到文件末尾都没有松开");
    // A long word is cut before a character that would not fit whole.
    const auto cut = std::get<ParseError>(ParseSequence("jump" + std::string(35, 'x') + "点点")).subject;
    EXPECT_EQ(cut, "jump" + std::string(35, 'x') + "...");
}

TEST(SequenceFile, LimitsOfLineFileAndSteps) {
    const std::string longest = "move here" + std::string(kMaxLineBytes - 9, ' ');
    EXPECT_EQ(Parsed(longest + "\r\n").size(), 1u);  // the line end does not count
    EXPECT_EQ(std::get<ParseError>(ParseSequence("\n" + longest + " \n")), (ParseError{Fault::LineTooLong, 2, ""}));

    std::string many;
    for (size_t i = 0; i < kMaxSteps; ++i)
        many += "move here\n";
    EXPECT_EQ(Parsed(many).size(), kMaxSteps);
    EXPECT_EQ(std::get<ParseError>(ParseSequence(many + "# comments still count as lines\nmove here")),
              (ParseError{Fault::TooManySteps, int64_t{kMaxSteps} + 2, ""}));

    const std::string huge(kMaxFileBytes + 1, '\n');
    EXPECT_EQ(std::get<ParseError>(ParseSequence(huge)), (ParseError{Fault::FileTooLarge, 0, ""}));
    EXPECT_EQ(ParseErrorText({Fault::FileTooLarge, 0, ""}), u"文件太大（最多 8388608 字节）");
}

TEST(SequenceFile, WrittenFilesReadBackToTheSameSteps) {
    const Sequence steps = {
        At({.kind = StepKind::Click, .waitMs = 100}, 640, 400),
        At({.kind = StepKind::Double, .button = Button::Right, .holdMs = 20, .waitMs = 250}, INT32_MIN, INT32_MAX),
        {.kind = StepKind::Click, .button = Button::Middle, .holdMs = 1000, .waitMs = kMaxWaitMs},
        {.kind = StepKind::Key, .key = {0x74, kModCtrl}, .waitMs = 30},
        {.kind = StepKind::Key, .key = {0x6B, kModWin | kModShift}, .holdMs = 7, .waitMs = 8},
        {.kind = StepKind::Key, .key = {0x10, kModCtrl}},
        At({.kind = StepKind::Move, .waitMs = 10}, 100, 200),
        {.kind = StepKind::Press, .waitMs = 500},
        At({.kind = StepKind::Release}, -3, 4),
    };
    const std::string text = FormatSequence(steps);
    EXPECT_EQ(Parsed(text), steps);
    EXPECT_EQ(text,
              "# Vorlim sequence\r\n"
              "click left 640,400 wait 100\r\n"
              "double right -2147483648,2147483647 hold 20 wait 250\r\n"
              "click middle here hold 1000 wait 3600000\r\n"
              "key Ctrl + F5 wait 30\r\n"
              "key Win + Shift + Num + hold 7 wait 8\r\n"
              "key Ctrl + Shift wait 0\r\n"
              "move 100,200 wait 10\r\n"
              "press left here wait 500\r\n"
              "release left -3,4 wait 0\r\n");
}

TEST(KeyNames, EveryKeyAndCombinationWrittenReadsBack) {
    for (int vk = 1; vk <= 254; ++vk) {
        for (uint8_t modifiers = 0; modifiers < 16; ++modifiers) {
            const KeyCombo combo{static_cast<uint8_t>(vk), modifiers};
            const std::string text = ComboText(combo);
            const auto back = ParseCombo(text);
            const bool selfModified = [&] {
                for (const ModifierKey& m : kModifierKeys)
                    if (m.vk == vk && (modifiers & m.bit)) return true;
                return false;
            }();
            if (selfModified) {
                EXPECT_FALSE(back) << text;  // "Ctrl + Ctrl"
            } else {
                EXPECT_EQ(back, combo) << text;
            }
        }
    }
}

TEST(KeyNames, UsualSpellingsAreRead) {
    const struct {
        const char* name;
        int vk;  // 0: refused
    } cases[] = {
        {"a", 'A'},           {"Z", 'Z'},
        {"7", '7'},           {"F1", 0x70},
        {"f24", 0x87},        {"F0", 0},
        {"F25", 0},           {"Enter", 0x0D},
        {"return", 0x0D},     {"Esc", 0x1B},
        {"ESCAPE", 0x1B},     {"space", 0x20},
        {"Tab", 0x09},        {"Backspace", 0x08},
        {"bksp", 0x08},       {"Del", 0x2E},
        {"Insert", 0x2D},     {"Home", 0x24},
        {"End", 0x23},        {"Page Up", 0x21},
        {"pageup", 0x21},     {"PgDn", 0x22},
        {"Page  Down", 0x22}, {"Left", 0x25},
        {"Up Arrow", 0x26},   {"Right", 0x27},
        {"down", 0x28},       {"Num 0", 0x60},
        {"numpad9", 0x69},    {"KP 5", 0x65},
        {"Num *", 0x6A},      {"numpad-", 0x6D},
        {"Num .", 0x6E},      {"Num /", 0x6F},
        {"Num Lock", 0x90},   {";", 0xBA},
        {"=", 0xBB},          {",", 0xBC},
        {"-", 0xBD},          {"period", 0xBE},
        {"/", 0xBF},          {"`", 0xC0},
        {"[", 0xDB},          {"\\", 0xDC},
        {"]", 0xDD},          {"'", 0xDE},
        {"Control", 0x11},    {"Menu", 0x12},  // the system's VK_MENU is Alt
        {"Apps", 0x5D},       {"Print", 0x2C},
        {"VK 179", 179},      {"vk255", 0},
        {"VK 0", 0},          {"", 0},
        {"Enterprise", 0},    {"+", 0},
        {"Num", 0},           {"中", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto vk = KeyFromName(c.name);
        EXPECT_EQ(vk.value_or(0), c.vk);
    }
    EXPECT_EQ(KeyName(0x21), "Page Up");
    EXPECT_EQ(KeyName(0x1B), "Esc");
    EXPECT_EQ(KeyName(0x61), "Num 1");
    EXPECT_EQ(KeyName(0xB3), "VK 179");
    EXPECT_EQ(ComboText({'S', kModShift | kModCtrl | kModWin | kModAlt}), "Win + Ctrl + Alt + Shift + S");
    EXPECT_EQ(ParseCombo("alt+ctrl+DEL"), (KeyCombo{0x2E, kModAlt | kModCtrl}));
    EXPECT_EQ(ParseCombo(" Ctrl +  Num + "), (KeyCombo{0x6B, kModCtrl}));
    EXPECT_FALSE(ParseCombo("Ctrl++A"));
    EXPECT_FALSE(ParseCombo("A + Ctrl"));  // only modifiers go before the key
}

}  // namespace

//--- The wheel, typed text, drawn waits and waiting for a colour

TEST(SequenceSteps, NewFormsReadAsTheirSteps) {
    UntilCondition red{.color = {0xFF, 0x00, 0x10}};
    UntilCondition notBlue{
        .color = {0x00, 0x00, 0xAB}, .isNot = true, .tolerance = 12, .timeoutMs = 250, .elseNext = true};
    Step drawn = At(MouseStep(StepKind::Click, Button::Left, std::nullopt, 5, 100), 1, 2);
    drawn.at.reset();
    drawn.holdMaxMs = 10;
    drawn.waitMaxMs = 200;
    const struct {
        const char* line;
        Step step;
    } cases[] = {
        {"scroll down 3 640,400", ScrollStep(ScrollDirection::Down, 3, Point{640, 400})},
        {"SCROLL Up 100 here wait 20", ScrollStep(ScrollDirection::Up, 100, std::nullopt, 20)},
        {"scroll left 1 -5 , 6", ScrollStep(ScrollDirection::Left, 1, Point{-5, 6})},
        {"scroll right 2 here", ScrollStep(ScrollDirection::Right, 2, std::nullopt)},
        {"type \"héllo, 世界 😀\"", TypeStep(u"héllo, 世界 😀")},
        {"Type \"a \\\"q\\\" \\\\ # not a comment\" each 10 wait 300 # a comment",
         TypeStep(u"a \"q\" \\ # not a comment", 10, 300)},
        {"type \"\t\" each 1000 wait 0", TypeStep(u"\t", 1000, 0)},
        {"until 10,20 is #ff0010", UntilStep(Point{10, 20}, red)},
        {"until here NOT #0000Ab tolerance 12 timeout 250 else next", UntilStep(std::nullopt, notBlue)},
        {"click left here hold 5~10 wait 100~200", drawn},
        {"move here wait 7~7", MoveStep(std::nullopt, 7)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parsed(c.line), Sequence{c.step}) << c.line;
        // Written and read back: the same step.
        EXPECT_EQ(Parsed(FormatStep(c.step)), Sequence{c.step}) << FormatStep(c.step);
    }
    EXPECT_EQ(FormatStep(UntilStep(std::nullopt, notBlue)),
              "until here not #0000AB tolerance 12 timeout 250 else next");
    EXPECT_EQ(FormatStep(UntilStep(Point{1, 2}, red)), "until 1,2 is #FF0010 timeout 10000 else stop");
    EXPECT_EQ(FormatStep(TypeStep(u"\"\\", 0, 5)), "type \"\\\"\\\\\" wait 5");
    EXPECT_EQ(FormatStep(drawn), "click left here hold 5~10 wait 100~200");
}

TEST(SequenceSteps, EachRefusalOfTheNewFormsNamesItsLineAndFault) {
    const struct {
        std::string_view text;
        Fault fault;
        int64_t line;
        std::string subject;
    } cases[] = {
        {"scroll", Fault::MissingDirection, 1, ""},
        {"scroll sideways 1 here", Fault::UnknownDirection, 1, "sideways"},
        {"scroll up", Fault::MissingNotches, 1, ""},
        {"scroll up 0 here", Fault::BadNotches, 1, "0"},
        {"scroll up 101 here", Fault::BadNotches, 1, "101"},
        {"scroll up -1 here", Fault::BadNotches, 1, "-1"},
        {"scroll up 3", Fault::MissingPosition, 1, ""},
        {"scroll up 3 here hold 5", Fault::HoldNotAllowed, 1, "hold"},
        {"scroll up 3 here each 5", Fault::OptionNotAllowed, 1, "each"},
        {"\ntype", Fault::MissingText, 2, ""},
        {"type hello", Fault::MissingText, 1, "hello"},
        {"type \"hello", Fault::UnterminatedText, 1, "\"hello"},
        {"type \"a\\\"", Fault::UnterminatedText, 1, "\"a\\\""},
        {"type \"a\\nb\"", Fault::BadEscape, 1, "\"a\\nb\""},
        {"type \"\"", Fault::EmptyText, 1, "\"\""},
        {"type \"abc\" each 10 wait 19", Fault::TextLongerThanWait, 1, ""},
        {"type \"abc\" each 1001 wait 5000", Fault::EachOutOfRange, 1, "1001"},
        {"type \"abc\" each 1~2 wait 5000", Fault::BadNumber, 1, "1~2"},
        {"type \"a\" hold 1", Fault::HoldNotAllowed, 1, "hold"},
        {"type \"a\"x", Fault::UnexpectedText, 1, "x"},
        {"until", Fault::MissingPosition, 1, ""},
        {"until here", Fault::MissingCondition, 1, ""},
        {"until here was #000000", Fault::MissingCondition, 1, "was"},
        {"until here is", Fault::BadColor, 1, ""},
        {"until here is #12345", Fault::BadColor, 1, "#12345"},
        {"until here is 123456", Fault::BadColor, 1, "123456"},
        {"until here is #12345G", Fault::BadColor, 1, "#12345G"},
        {"until here is #123456 tolerance 256", Fault::ToleranceOutOfRange, 1, "256"},
        {"until here is #123456 timeout 0", Fault::TimeoutOutOfRange, 1, "0"},
        {"until here is #123456 timeout 3600001", Fault::TimeoutOutOfRange, 1, "3600001"},
        {"until here is #123456 else", Fault::BadElse, 1, "else"},
        {"until here is #123456 else wait", Fault::BadElse, 1, "wait"},
        {"until here is #123456 wait 5", Fault::OptionNotAllowed, 1, "wait"},
        {"until here is #123456 timeout 5 TIMEOUT 6", Fault::RepeatedOption, 1, "TIMEOUT"},
        {"click left here wait 200~100", Fault::BadRange, 1, "200~100"},
        {"click left here wait 1~3600001", Fault::WaitOutOfRange, 1, "1~3600001"},
        {"click left here wait 1~", Fault::BadNumber, 1, "1~"},
        {"click left here wait ~5", Fault::BadNumber, 1, "~5"},
        {"click left here hold 1~1001 wait 5000", Fault::HoldOutOfRange, 1, "1~1001"},
        // The longest hold must fit in the shortest wait, a double's twice over.
        {"click left here hold 5~60 wait 50~100", Fault::HoldLongerThanWait, 1, ""},
        {"double left here hold 30~30 wait 59", Fault::HoldLongerThanWait, 1, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseSequence(c.text);
        ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << c.text;
        EXPECT_EQ(std::get<ParseError>(parsed), (ParseError{c.fault, c.line, c.subject})) << c.text;
        EXPECT_FALSE(FaultText(std::get<ParseError>(parsed)).empty());
    }
    EXPECT_EQ(ParseErrorText({Fault::BadNotches, 4, "0"}), u"第 4 行：滚动格数“0”不对（应为 1 到 100）");
    EXPECT_EQ(ParseErrorText({Fault::BadColor, 2, "#12345"}), u"第 2 行：颜色“#12345”不对（应为 #RRGGBB）");
    EXPECT_EQ(ParseErrorText({Fault::BadRange, 1, "200~100"}), u"第 1 行：范围“200~100”的上限比下限小");
}
