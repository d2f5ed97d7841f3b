#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/common/printable.h"
#include "texts/texts.h"

namespace {

using app::CommandLine;
using app::CommandLineError;
using Args = std::vector<std::u16string>;

std::string Joined(const Args& args) {
    std::string out;
    for (const auto& a : args)
        out += testing_support::Utf8(a) + " ";
    return out;
}

TEST(ParseCommandLine, GoodValuesAndBounds) {
    const auto parse = [](const Args& args) {
        const auto parsed = app::ParseCommandLine(args);
        EXPECT_TRUE(std::holds_alternative<CommandLine>(parsed)) << Joined(args);
        return std::holds_alternative<CommandLine>(parsed) ? std::get<CommandLine>(parsed) : CommandLine{};
    };
    EXPECT_FALSE(parse({}).help);
    EXPECT_TRUE(parse({u"--help"}).help);
    EXPECT_TRUE(parse({u"/?"}).help);
    EXPECT_TRUE(parse({u"-h"}).help);
    EXPECT_EQ(parse({u"--interval", u"1"}).interval, u"1");
    EXPECT_EQ(parse({u"--interval=5000"}).interval, u"5000");
    EXPECT_EQ(parse({u"--interval", u"2.5"}).interval, u"2.5");
    EXPECT_EQ(parse({u"--BUTTON", u"Right"}).button, app::ClickButton::Right);
    EXPECT_EQ(parse({u"--button=middle"}).button, app::ClickButton::Middle);
    EXPECT_EQ(parse({u"--double"}).doubleClick, true);
    EXPECT_EQ(parse({u"--single"}).doubleClick, false);
    EXPECT_EQ(parse({u"--count", u"100000000"}).count, 100'000'000);
    EXPECT_EQ(parse({u"--count", u"0"}).count, 0);
    EXPECT_EQ(parse({u"--seconds", u"86400"}).seconds, 86400);
    EXPECT_EQ(parse({u"--jitter", u"1000"}).jitterMs, 1000);
    EXPECT_EQ(parse({u"--scatter", u"100"}).scatterPx, 100);
    EXPECT_EQ(parse({u"--hold", u"1000"}).holdMs, 1000);
    EXPECT_EQ(parse({u"--delay", u"60000"}).startDelayMs, 60'000);
    EXPECT_EQ(parse({u"--sequence", u"a", u"--delay=1500"}).startDelayMs, 1500);  // a sequence waits too
    EXPECT_EQ(parse({u"--trigger", u"Hold"}).trigger, app::Trigger::Hold);
    EXPECT_EQ(parse({u"--trigger=toggle"}).trigger, app::Trigger::Toggle);
    EXPECT_EQ(parse({u"--stop-on-move", u"30"}).stopOnMovePx, 30);
    EXPECT_EQ(parse({u"--stop-on-move=0"}).stopOnMovePx, 0);
    EXPECT_EQ(parse({u"--sequence", u"a", u"--stop-on-move", u"50"}).Over({}).stopOnMovePx, 50);
    // How a run starts and stops is also a sequence's.
    EXPECT_EQ(parse({u"--sequence", u"a", u"--trigger", u"hold"}).trigger, app::Trigger::Hold);
    const auto lock = parse({u"--lock", u"-5,1080"}).lock;
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->x, -5);
    EXPECT_EQ(lock->y, 1080);
    EXPECT_EQ(parse({u"--move=3,4"}).move->y, 4);
    EXPECT_EQ(parse({u"--start"}).action, CommandLine::Action::Start);
    EXPECT_EQ(parse({u"--stop"}).action, CommandLine::Action::Stop);
    EXPECT_TRUE(parse({u"--tray"}).tray);
    EXPECT_EQ(parse({u"--count", u"3", u"--count", u"4"}).count, 4);  // the last one counts
    const auto played = parse({u"--Sequence", u"C:\\序列 1.txt", u"--repeat=0", u"--speed", u"1000", u"--start"});
    EXPECT_EQ(played.sequenceFile, u"C:\\序列 1.txt");
    EXPECT_EQ(played.repeat, 0);
    EXPECT_EQ(played.speed, 1000);
    EXPECT_EQ(played.action, CommandLine::Action::Start);
    EXPECT_EQ(parse({u"--sequence", u"a", u"--repeat", u"100000000"}).repeat, 100'000'000);
    EXPECT_EQ(parse({u"--speed", u"10", u"--sequence", u"a"}).speed, 10);
    EXPECT_FALSE(parse({u"--start"}).sequenceFile);

    const auto all = parse({u"--button", u"right", u"--count", u"500", u"--hold", u"20", u"--interval", u"100",
                            u"--double", u"--lock", u"10,20", u"--start", u"--tray"});
    const app::ClickOptions saved{app::ClickButton::Middle, 7, 8, 9, 10, 11};
    EXPECT_EQ(all.Over(saved), (app::ClickOptions{app::ClickButton::Right, 500, 8, 9, 10, 20}));
    EXPECT_EQ(CommandLine{}.Over(saved), saved);
    EXPECT_EQ(parse({u"--delay", u"20"}).Over(saved).startDelayMs, 20);
    EXPECT_EQ(parse({u"--trigger", u"hold"}).Over(saved).trigger, app::Trigger::Hold);
    EXPECT_TRUE(parse({u"--trigger", u"hold"}).HasClickOptions());
    EXPECT_FALSE(parse({u"--interval", u"5", u"--start"}).HasClickOptions());
}

// The file of --sequence goes to a running copy as a full path, in whichever form it was given.
TEST(ParseCommandLine, TheSequenceFileIsReplacedInTheArguments) {
    const Args given = {u"--repeat", u"2", u"--SEQUENCE", u"a.txt", u"--sequence=b.txt", u"--start", u"--sequence"};
    EXPECT_EQ(app::WithSequenceFile(given, u"C:\\x\\a.txt"),
              (Args{u"--repeat", u"2", u"--SEQUENCE", u"C:\\x\\a.txt", u"--sequence=C:\\x\\a.txt", u"--start",
                    u"--sequence"}));
}

TEST(ParseCommandLine, WrongInputNamesTheOption) {
    using Kind = CommandLineError::Kind;
    const struct {
        Args args;
        Kind kind;
        const char16_t* option;
    } cases[] = {
        {{u"--frobnicate"}, Kind::Unknown, u"--frobnicate"},
        {{u"start"}, Kind::Unknown, u"start"},
        {{u"-start"}, Kind::Unknown, u"-start"},
        {{u"--interval"}, Kind::BadValue, u"--interval"},
        {{u"--interval", u"0"}, Kind::BadValue, u"--interval"},
        {{u"--interval", u"5001"}, Kind::BadValue, u"--interval"},
        {{u"--interval", u""}, Kind::BadValue, u"--interval"},
        {{u"--button", u"4"}, Kind::BadValue, u"--button"},
        {{u"--button"}, Kind::BadValue, u"--button"},
        {{u"--count", u"100000001"}, Kind::BadValue, u"--count"},
        {{u"--count", u"-1"}, Kind::BadValue, u"--count"},
        {{u"--count", u"1.5"}, Kind::BadValue, u"--count"},
        {{u"--count", u"--start"}, Kind::BadValue, u"--count"},
        {{u"--seconds", u"86401"}, Kind::BadValue, u"--seconds"},
        {{u"--jitter", u"1001"}, Kind::BadValue, u"--jitter"},
        {{u"--scatter", u"101"}, Kind::BadValue, u"--scatter"},
        {{u"--hold", u"x"}, Kind::BadValue, u"--hold"},
        {{u"--delay", u"60001"}, Kind::BadValue, u"--delay"},
        {{u"--delay"}, Kind::BadValue, u"--delay"},
        {{u"--trigger", u"press"}, Kind::BadValue, u"--trigger"},
        {{u"--trigger"}, Kind::BadValue, u"--trigger"},
        {{u"--stop-on-move", u"10001"}, Kind::BadValue, u"--stop-on-move"},
        {{u"--stop-on-move", u"-1"}, Kind::BadValue, u"--stop-on-move"},
        {{u"--lock", u"100"}, Kind::BadValue, u"--lock"},
        {{u"--lock", u"1,2,3"}, Kind::BadValue, u"--lock"},
        {{u"--move", u"2147483648,0"}, Kind::BadValue, u"--move"},
        {{u"--lock", u"1,2", u"--move", u"1,2"}, Kind::Conflict, u"--move"},
        {{u"--double", u"--single"}, Kind::Conflict, u"--single"},
        {{u"--stop", u"--start"}, Kind::Conflict, u"--start"},
        {{u"--start=1"}, Kind::TakesNoValue, u"--start"},
        {{u"--interval", u"10", u"--bogus"}, Kind::Unknown, u"--bogus"},
        {{u"--sequence"}, Kind::BadValue, u"--sequence"},
        {{u"--sequence="}, Kind::BadValue, u"--sequence"},
        {{u"--repeat", u"-1"}, Kind::BadValue, u"--repeat"},
        {{u"--repeat", u"100000001"}, Kind::BadValue, u"--repeat"},
        {{u"--speed", u"9"}, Kind::BadValue, u"--speed"},
        {{u"--speed", u"1001"}, Kind::BadValue, u"--speed"},
        {{u"--speed"}, Kind::BadValue, u"--speed"},
        {{u"--sequence", u"a", u"--stop"}, Kind::Conflict, u"--sequence"},
        // A plain run's options beside a sequence, named as given, before or after it.
        {{u"--sequence", u"a", u"--lock", u"10,10"}, Kind::Conflict, u"--lock"},
        {{u"--COUNT=5", u"--sequence", u"a"}, Kind::Conflict, u"--count"},
        {{u"--sequence", u"a", u"--interval", u"10"}, Kind::Conflict, u"--interval"},
        {{u"--sequence", u"a", u"--button", u"right"}, Kind::Conflict, u"--button"},
        {{u"--sequence", u"a", u"--double"}, Kind::Conflict, u"--double"},
        {{u"--sequence", u"a", u"--single"}, Kind::Conflict, u"--single"},
        {{u"--sequence", u"a", u"--seconds", u"5"}, Kind::Conflict, u"--seconds"},
        {{u"--sequence", u"a", u"--jitter", u"5"}, Kind::Conflict, u"--jitter"},
        {{u"--sequence", u"a", u"--scatter", u"5"}, Kind::Conflict, u"--scatter"},
        {{u"--sequence", u"a", u"--hold", u"5"}, Kind::Conflict, u"--hold"},
        {{u"--repeat", u"2"}, Kind::Needs, u"--repeat"},
        {{u"--speed", u"50", u"--start"}, Kind::Needs, u"--speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const auto parsed = app::ParseCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed));
        const auto& error = std::get<CommandLineError>(parsed);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.option, c.option);
        EXPECT_NE(app::CommandLineErrorText(error).find(c.option), std::u16string::npos);
    }
    const auto beside = std::get<CommandLineError>(app::ParseCommandLine({u"--sequence", u"a", u"--lock", u"10,10"}));
    EXPECT_EQ(app::CommandLineErrorText(beside),
              u"选项 --lock 不能与 --sequence 同时使用。\n\n用法见 vorlim.exe --help");
    const auto count = std::get<CommandLineError>(app::ParseCommandLine({u"--count", u"x"}));
    EXPECT_EQ(app::CommandLineErrorText(count),
              u"选项 --count 缺少值或值不对，可用的值：0 到 100000000 的整数。\n\n用法见 vorlim.exe --help");
}

// --language is for this run, as the click options are: parsed, never a click option of its own.
TEST(ParseCommandLine, TheLanguageIsTakenAndAWrongOneRefused) {
    const auto line = [](const Args& args) { return std::get<CommandLine>(app::ParseCommandLine(args)); };
    EXPECT_EQ(line({}).language, std::nullopt);
    EXPECT_EQ(line({u"--language", u"en"}).language, texts::Language::English);
    EXPECT_EQ(line({u"--LANGUAGE=ZH", u"--start"}).language, texts::Language::Chinese);
    EXPECT_EQ(line({u"--language", u"zh", u"--language", u"en"}).language, texts::Language::English);
    const CommandLine withSequence = line({u"--sequence", u"a", u"--language", u"en"});
    EXPECT_EQ(withSequence.language, texts::Language::English);
    EXPECT_FALSE(withSequence.HasClickOptions());
    EXPECT_TRUE(line({u"--stop", u"--language", u"en"}).OnlyStops());

    for (const Args& args :
         {Args{u"--language", u"fr"}, Args{u"--language"}, Args{u"--language="}, Args{u"--language", u"english"}}) {
        SCOPED_TRACE(Joined(args));
        const auto parsed = app::ParseCommandLine(args);
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed));
        const auto& error = std::get<CommandLineError>(parsed);
        EXPECT_EQ(error.kind, CommandLineError::Kind::BadValue);
        EXPECT_EQ(app::CommandLineErrorText(error),
                  u"选项 --language 缺少值或值不对，可用的值：en 或 zh。\n\n用法见 vorlim.exe --help");
    }
}

// The messages read in the language the line chooses, wherever on the line it does; else in the
// interface's.
TEST(ParseCommandLine, ARefusalReadsInTheLanguageTheLineChooses) {
    const auto refusal = [](const Args& args) {
        return app::CommandLineErrorText(std::get<CommandLineError>(app::ParseCommandLine(args)));
    };
    const std::u16string help = u"\n\nFor the usage, see vorlim.exe --help";
    const struct {
        Args args;
        std::u16string text;
    } cases[] = {
        {{u"--language", u"en", u"--interval", u"abc"},
         u"The option --interval has a missing or wrong value. It takes a number of milliseconds from 1 to 5000." +
             help},
        {{u"--count", u"-1", u"--language=EN"},
         u"The option --count has a missing or wrong value. It takes a whole number from 0 to 100000000." + help},
        {{u"--bogus", u"--language", u"en"}, u"Unknown option: --bogus" + help},
        {{u"--language", u"en", u"--start", u"--stop"}, u"The option --stop cannot be used with --start." + help},
        {{u"--language", u"en", u"--tray=1"}, u"The option --tray takes no value." + help},
        {{u"--repeat", u"2", u"--language", u"en"}, u"The option --repeat can only be used with --sequence." + help},
        {{u"--language", u"en", u"--language", u"xx"},
         u"The option --language has a missing or wrong value. It takes en or zh." + help},
        // A value that reads as "--language" is the value of the option before it, as the parse reads it.
        {{u"--sequence", u"--language", u"en"}, u"未知的选项：en\n\n用法见 vorlim.exe --help"},
        {{u"--language", u"zh", u"--hold", u"x"},
         u"选项 --hold 缺少值或值不对，可用的值：0 到 1000 的整数。\n\n用法见 vorlim.exe --help"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.args), c.text) << Joined(c.args);

    // Without --language: the interface's language of the moment.
    texts::SetLanguage(texts::Language::English);
    const std::u16string english = refusal({u"--bogus"});
    const std::u16string chosen = refusal({u"--bogus", u"--language", u"zh"});
    texts::SetLanguage(texts::Language::Chinese);
    EXPECT_EQ(english, u"Unknown option: --bogus" + help);
    EXPECT_EQ(chosen, u"未知的选项：--bogus\n\n用法见 vorlim.exe --help");
}

// With no copy running, a command line that only stops has nothing to do; one that acts starts a copy.
TEST(ParseCommandLine, OnlyAStopWithNothingElseToDoOnlyStops) {
    const struct {
        Args args;
        bool onlyStops;
    } cases[] = {
        {{u"--stop"}, true},
        {{u"--stop", u"--interval", u"20", u"--button", u"left", u"--count", u"5", u"--double"}, true},
        {{}, false},
        {{u"--start"}, false},
        {{u"--interval", u"20"}, false},
        {{u"--stop", u"--tray"}, false},
        {{u"--stop", u"--lock", u"1,2"}, false},
        {{u"--move=1,2", u"--stop"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::get<CommandLine>(app::ParseCommandLine(c.args)).OnlyStops(), c.onlyStops) << Joined(c.args);
}

TEST(HandOff, RoundTripsAndRefusesAnythingElse) {
    const Args args{u"--interval", u"100", u"", u"--lock=-5,6", u"中文"};
    const std::vector<char16_t> bytes = app::EncodeHandOff(args);
    const size_t size = bytes.size() * sizeof(char16_t);
    EXPECT_EQ(app::DecodeHandOff(bytes.data(), size), args);

    EXPECT_FALSE(app::DecodeHandOff(nullptr, 4));
    EXPECT_FALSE(app::DecodeHandOff(bytes.data(), 0));
    EXPECT_FALSE(app::DecodeHandOff(bytes.data(), size - 1));                 // odd size
    EXPECT_FALSE(app::DecodeHandOff(bytes.data(), size - sizeof(char16_t)));  // no final NUL
    const std::vector<char16_t> huge(16 * 1024 + 1, u'\0');
    EXPECT_FALSE(app::DecodeHandOff(huge.data(), huge.size() * sizeof(char16_t)));
    const std::vector<char16_t> many(65, u'\0');  // 65 empty arguments
    EXPECT_FALSE(app::DecodeHandOff(many.data(), many.size() * sizeof(char16_t)));
    EXPECT_EQ(app::DecodeHandOff(many.data(), 64 * sizeof(char16_t))->size(), 64u);
}

TEST(Usage, ShowsEveryOption) {
    const std::u16string usage = app::UsageText();
    for (const char16_t* option :
         {u"--interval", u"--button",   u"--double", u"--single", u"--count",   u"--seconds",     u"--jitter",
          u"--scatter",  u"--hold",     u"--delay",  u"--lock",   u"--move",    u"--start",       u"--stop",
          u"--tray",     u"--sequence", u"--repeat", u"--speed",  u"--trigger", u"--stop-on-move"})
        EXPECT_NE(usage.find(option), std::u16string::npos) << testing_support::Utf8(option);
}

// The usage in either language explains every option below its summary, --language among them; the English
// one has no Chinese.
TEST(Usage, BothLanguagesExplainEveryOptionAndTheLanguage) {
    for (const texts::Language language : {texts::Language::Chinese, texts::Language::English}) {
        SCOPED_TRACE(language == texts::Language::English ? "English" : "Chinese");
        const std::u16string usage = app::UsageText(language);
        EXPECT_NE(usage.find(u"[--language en|zh]"), std::u16string::npos);
        const std::u16string body = usage.substr(std::min(usage.find(u"\n\n"), usage.size()));
        EXPECT_NE(body.find(u"\n  --language L "), std::u16string::npos);
        for (const char16_t* option :
             {u"--interval", u"--button",   u"--double", u"--single", u"--count",   u"--seconds",      u"--jitter",
              u"--scatter",  u"--hold",     u"--delay",  u"--lock",   u"--move",    u"--start",        u"--stop",
              u"--tray",     u"--sequence", u"--repeat", u"--speed",  u"--trigger", u"--stop-on-move", u"--language"})
            EXPECT_NE(body.find(option), std::u16string::npos) << testing_support::Utf8(option);
        const bool chinese = std::ranges::any_of(usage, [](char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
        EXPECT_EQ(chinese, language == texts::Language::Chinese);
    }
    EXPECT_EQ(app::UsageText(), app::UsageText(texts::Language::Chinese));
}

}  // namespace
