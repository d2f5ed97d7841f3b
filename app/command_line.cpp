#include "app/command_line.h"

#include <algorithm>
#include <cstring>

#include "base/number.h"

namespace app {

using texts::Name;

namespace {

constexpr size_t kMaxHandOffChars = 16 * 1024;
constexpr size_t kMaxHandOffArgs = 64;

// What a plain run clicks with: a sequence clicks by its own steps, so none of them may come with it.
constexpr std::u16string_view kClickOptionNames[] = {u"--interval", u"--button", u"--double",  u"--single", u"--count",
                                                     u"--seconds",  u"--jitter", u"--scatter", u"--hold",   u"--lock"};

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string Lowered(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        c = Lower(c);
    return out;
}

std::optional<Coordinate> ParsePoint(std::u16string_view text) {
    const size_t comma = text.find(u',');
    if (comma == std::u16string_view::npos) return std::nullopt;
    return ParseCoordinate(text.substr(0, comma), text.substr(comma + 1));
}

const NumberOptionInfo& Info(NumberOption option) {
    if (option == NumberOption::StopOnMove) return StopOnMoveOption();
    return NumberOptions()[static_cast<size_t>(option)];
}

std::u16string WholeRange(int32_t min, int32_t max, texts::Language language) {
    return texts::FormatText(texts::Get(language, Name::CommandLineWholeRange),
                             {base::ToDecimal16(min), base::ToDecimal16(max)});
}

struct NumberSwitch {
    const char16_t* name;
    NumberOption option;
    std::optional<int32_t> CommandLine::*field;
};
constexpr NumberSwitch kNumberSwitches[] = {
    {u"--count", NumberOption::Count, &CommandLine::count},
    {u"--seconds", NumberOption::Seconds, &CommandLine::seconds},
    {u"--jitter", NumberOption::Jitter, &CommandLine::jitterMs},
    {u"--scatter", NumberOption::Scatter, &CommandLine::scatterPx},
    {u"--hold", NumberOption::Hold, &CommandLine::holdMs},
    // Not a plain run's only: a sequence waits for it too.
    {u"--delay", NumberOption::StartDelay, &CommandLine::startDelayMs},
    {u"--stop-on-move", NumberOption::StopOnMove, &CommandLine::stopOnMovePx},
};

// The options that take a value ("--name value" or "--name=value"); the others are flags.
bool TakesValue(std::u16string_view name) {
    constexpr std::u16string_view kWithValue[] = {u"--interval", u"--button", u"--trigger", u"--lock",    u"--move",
                                                  u"--sequence", u"--repeat", u"--speed",   u"--language"};
    return std::ranges::find(kWithValue, name) != std::end(kWithValue) ||
           std::ranges::any_of(kNumberSwitches, [name](const NumberSwitch& s) { return name == s.name; });
}

// An argument's option name in lower case, and the value given after "=" with it.
struct Split {
    std::u16string name;
    std::optional<std::u16string> inlineValue;
};
Split SplitArgument(const std::u16string& arg) {
    Split split{Lowered(arg), std::nullopt};
    if (const size_t eq = arg.find(u'='); split.name.starts_with(u"--") && eq != std::u16string::npos) {
        split.name = Lowered(std::u16string_view(arg).substr(0, eq));
        split.inlineValue = arg.substr(eq + 1);
    }
    return split;
}

}  // namespace

ClickOptions CommandLine::Over(ClickOptions saved) const {
    if (button) saved.button = *button;
    if (trigger) saved.trigger = *trigger;
    for (const NumberSwitch& s : kNumberSwitches)
        if (const auto& value = this->*s.field) saved.*Info(s.option).field = *value;
    return saved;
}

bool CommandLine::HasClickOptions() const {
    return button || trigger ||
           std::ranges::any_of(kNumberSwitches, [this](const NumberSwitch& s) { return (this->*s.field).has_value(); });
}

bool CommandLine::OnlyStops() const {
    return action == Action::Stop && !lock && !move && !tray;
}

namespace {

std::variant<CommandLine, CommandLineError> Parse(const std::vector<std::u16string>& args, texts::Language language) {
    const auto accepts = [language](Name name) { return std::u16string(texts::Get(language, name)); };
    CommandLine line;
    // Options that exclude each other: the first one given of each pair.
    std::u16string clickMode, pointMode, actionMode;
    std::u16string clickOption;  // the first one given
    const auto exclusive = [](std::u16string& seen, const std::u16string& name,
                              std::u16string_view other) -> std::optional<CommandLineError> {
        if (!seen.empty() && seen != name)
            return CommandLineError{CommandLineError::Kind::Conflict, name, std::u16string(other)};
        seen = name;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::u16string& arg = args[i];
        const Split split = SplitArgument(arg);
        const std::u16string& name = split.name;
        const std::optional<std::u16string>& inlineValue = split.inlineValue;
        // The value of an option that takes one: after "=", else the next argument.
        const auto value = [&]() -> std::optional<std::u16string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        const auto flag = [&](auto apply) -> std::optional<CommandLineError> {
            if (inlineValue) return CommandLineError{CommandLineError::Kind::TakesNoValue, name, u""};
            apply();
            return std::nullopt;
        };
        if (clickOption.empty() && std::ranges::find(kClickOptionNames, name) != std::end(kClickOptionNames))
            clickOption = name;
        std::optional<CommandLineError> error;
        if (name == u"--help" || name == u"-h" || name == u"/?") {
            line.help = true;
        } else if (name == u"--interval") {
            const auto v = value();
            if (!v || !std::holds_alternative<int32_t>(CheckFrequency(*v)))
                error =
                    CommandLineError{CommandLineError::Kind::BadValue, name, accepts(Name::CommandLineIntervalValues)};
            else
                line.interval = *v;
        } else if (name == u"--button") {
            const auto v = value();
            const auto button = v ? ParseClickButton(*v) : std::nullopt;
            if (!button)
                error =
                    CommandLineError{CommandLineError::Kind::BadValue, name, accepts(Name::CommandLineButtonValues)};
            else
                line.button = button;
        } else if (name == u"--trigger") {
            const auto v = value();
            const auto trigger = v ? ParseTrigger(*v) : std::nullopt;
            if (!trigger)
                error =
                    CommandLineError{CommandLineError::Kind::BadValue, name, accepts(Name::CommandLineTriggerValues)};
            else
                line.trigger = trigger;
        } else if (name == u"--double" || name == u"--single") {
            error = exclusive(clickMode, name, name == u"--double" ? u"--single" : u"--double");
            if (!error) error = flag([&] { line.doubleClick = name == u"--double"; });
        } else if (name == u"--lock" || name == u"--move") {
            error = exclusive(pointMode, name, name == u"--lock" ? u"--move" : u"--lock");
            const auto v = error ? std::nullopt : value();
            const auto point = v ? ParsePoint(*v) : std::nullopt;
            if (!error && !point)
                error = CommandLineError{CommandLineError::Kind::BadValue, name, accepts(Name::CommandLinePointValues)};
            if (!error) (name == u"--lock" ? line.lock : line.move) = point;
        } else if (name == u"--start" || name == u"--stop") {
            error = exclusive(actionMode, name, name == u"--start" ? u"--stop" : u"--start");
            if (!error)
                error = flag(
                    [&] { line.action = name == u"--start" ? CommandLine::Action::Start : CommandLine::Action::Stop; });
        } else if (name == u"--tray") {
            error = flag([&] { line.tray = true; });
        } else if (name == u"--sequence") {
            const auto v = value();
            if (!v || v->empty())
                error =
                    CommandLineError{CommandLineError::Kind::BadValue, name, accepts(Name::CommandLineSequenceValues)};
            else
                line.sequenceFile = v;
        } else if (name == u"--language") {
            const auto v = value();
            texts::Language chosen;
            if (!v || !texts::ParseLanguage(*v, chosen))
                error =
                    CommandLineError{CommandLineError::Kind::BadValue, name, accepts(Name::CommandLineLanguageValues)};
            else
                line.language = chosen;
        } else if (name == u"--repeat" || name == u"--speed") {
            const bool repeat = name == u"--repeat";
            const int32_t min = repeat ? 0 : sequence::kMinSpeed;
            const int32_t max = repeat ? sequence::kMaxRepeat : sequence::kMaxSpeed;
            const auto v = value();
            const auto number = v ? ParseOptionNumber(*v, min, max) : std::nullopt;
            if (!number)
                error = CommandLineError{CommandLineError::Kind::BadValue, name, WholeRange(min, max, language)};
            else
                (repeat ? line.repeat : line.speed) = number;
        } else {
            const NumberSwitch* found = nullptr;
            for (const NumberSwitch& s : kNumberSwitches)
                if (name == s.name) found = &s;
            if (!found) return CommandLineError{CommandLineError::Kind::Unknown, arg, u""};
            const NumberOptionInfo& info = Info(found->option);
            const auto v = value();
            const auto number = v ? ParseOptionNumber(*v, info.min, info.max) : std::nullopt;
            if (!number)
                error =
                    CommandLineError{CommandLineError::Kind::BadValue, name, WholeRange(info.min, info.max, language)};
            else
                line.*found->field = number;
        }
        if (error) return *error;
    }
    // A sequence plays by itself: --start may come with it, --stop and the click options may not; its passes
    // and speed need it.
    if (line.sequenceFile && line.action == CommandLine::Action::Stop)
        return CommandLineError{CommandLineError::Kind::Conflict, u"--sequence", u"--stop"};
    if (line.sequenceFile && !clickOption.empty())
        return CommandLineError{CommandLineError::Kind::Conflict, clickOption, u"--sequence"};
    if (!line.sequenceFile && (line.repeat || line.speed))
        return CommandLineError{CommandLineError::Kind::Needs, line.repeat ? u"--repeat" : u"--speed", u"--sequence"};
    return line;
}

}  // namespace

std::optional<texts::Language> LanguageOfLine(const std::vector<std::u16string>& args) {
    std::optional<texts::Language> chosen;
    for (size_t i = 0; i < args.size(); ++i) {
        const Split split = SplitArgument(args[i]);
        std::optional<std::u16string> value = split.inlineValue;
        if (!value && TakesValue(split.name) && i + 1 < args.size()) value = args[++i];
        texts::Language language;
        if (split.name == u"--language" && value && texts::ParseLanguage(*value, language)) chosen = language;
    }
    return chosen;
}

std::variant<CommandLine, CommandLineError> ParseCommandLine(const std::vector<std::u16string>& args) {
    // The messages about any option read in the language the line itself chooses, wherever it chooses it.
    const texts::Language language = LanguageOfLine(args).value_or(texts::CurrentLanguage());
    auto parsed = Parse(args, language);
    if (auto* error = std::get_if<CommandLineError>(&parsed)) error->language = language;
    return parsed;
}

std::vector<std::u16string> WithSequenceFile(std::vector<std::u16string> args, const std::u16string& file) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::u16string name = Lowered(args[i]);
        if (name == u"--sequence" && i + 1 < args.size()) {
            args[i + 1] = file;
            ++i;
        } else if (name.starts_with(u"--sequence=")) {
            args[i] = args[i].substr(0, std::u16string_view(u"--sequence=").size()) + file;
        }
    }
    return args;
}

std::u16string CommandLineErrorText(const CommandLineError& error) {
    const auto text = [&error](Name name, std::initializer_list<std::u16string_view> arguments) {
        return texts::FormatText(texts::Get(error.language, name), arguments);
    };
    std::u16string message;
    switch (error.kind) {
        case CommandLineError::Kind::Unknown: message = text(Name::CommandLineUnknown, {error.option}); break;
        case CommandLineError::Kind::Conflict:
            message = text(Name::CommandLineConflict, {error.option, error.detail});
            break;
        case CommandLineError::Kind::TakesNoValue: message = text(Name::CommandLineTakesNoValue, {error.option}); break;
        case CommandLineError::Kind::Needs: message = text(Name::CommandLineNeeds, {error.option, error.detail}); break;
        case CommandLineError::Kind::BadValue:
            message = text(Name::CommandLineBadValue, {error.option, error.detail});
            break;
    }
    return message + u"\n\n" + std::u16string(texts::Get(error.language, Name::CommandLineSeeHelp));
}

std::u16string UsageText(texts::Language language) {
    return u"vorlim.exe [--interval MS] [--button left|right|middle] [--double | --single]\n"
           u"           [--count N] [--seconds S] [--jitter MS] [--scatter PX] [--hold MS]\n"
           u"           [--delay MS] [--trigger toggle|hold] [--stop-on-move PX]\n"
           u"           [--lock X,Y | --move X,Y] [--start | --stop] [--tray]\n"
           u"           [--sequence FILE [--repeat N] [--speed P]] [--language en|zh]\n"
           u"\n" +
           std::u16string(texts::Get(language, Name::CommandLineUsage));
}

bool FitsHandOff(size_t units) {
    return units <= kMaxHandOffChars;
}

std::vector<char16_t> EncodeHandOff(const std::vector<std::u16string>& args) {
    std::vector<char16_t> out;
    for (const std::u16string& arg : args) {
        out.insert(out.end(), arg.begin(), arg.end());
        out.push_back(u'\0');
    }
    return out;
}

std::optional<std::vector<std::u16string>> DecodeHandOff(const void* data, size_t bytes) {
    if (!data || bytes == 0 || bytes % sizeof(char16_t) != 0 || bytes / sizeof(char16_t) > kMaxHandOffChars)
        return std::nullopt;
    std::u16string text(bytes / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), data, bytes);
    if (text.back() != u'\0') return std::nullopt;
    std::vector<std::u16string> args;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = text.find(u'\0', begin);
        if (args.size() == kMaxHandOffArgs) return std::nullopt;
        args.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return args;
}

}  // namespace app
