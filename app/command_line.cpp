#include "app/command_line.h"

#include <algorithm>
#include <cstring>

#include "base/number.h"

namespace app {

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

std::u16string WholeRange(int32_t min, int32_t max) {
    return base::ToDecimal16(min) + u" 到 " + base::ToDecimal16(max) + u" 的整数";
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

std::variant<CommandLine, CommandLineError> ParseCommandLine(const std::vector<std::u16string>& args) {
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
        std::u16string name = Lowered(arg);
        std::optional<std::u16string> inlineValue;
        if (const size_t eq = arg.find(u'='); name.starts_with(u"--") && eq != std::u16string::npos) {
            name = Lowered(std::u16string_view(arg).substr(0, eq));
            inlineValue = arg.substr(eq + 1);
        }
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
                error = CommandLineError{CommandLineError::Kind::BadValue, name, u"1 到 5000 的毫秒数"};
            else
                line.interval = *v;
        } else if (name == u"--button") {
            const auto v = value();
            const auto button = v ? ParseClickButton(*v) : std::nullopt;
            if (!button)
                error = CommandLineError{CommandLineError::Kind::BadValue, name, u"left、right 或 middle"};
            else
                line.button = button;
        } else if (name == u"--trigger") {
            const auto v = value();
            const auto trigger = v ? ParseTrigger(*v) : std::nullopt;
            if (!trigger)
                error = CommandLineError{CommandLineError::Kind::BadValue, name, u"toggle 或 hold"};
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
                error = CommandLineError{CommandLineError::Kind::BadValue, name, u"X,Y 两个整数的坐标，如 100,200"};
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
                error = CommandLineError{CommandLineError::Kind::BadValue, name, u"一个点击序列文件"};
            else
                line.sequenceFile = v;
        } else if (name == u"--repeat" || name == u"--speed") {
            const bool repeat = name == u"--repeat";
            const int32_t min = repeat ? 0 : sequence::kMinSpeed;
            const int32_t max = repeat ? sequence::kMaxRepeat : sequence::kMaxSpeed;
            const auto v = value();
            const auto number = v ? ParseOptionNumber(*v, min, max) : std::nullopt;
            if (!number)
                error = CommandLineError{CommandLineError::Kind::BadValue, name, WholeRange(min, max)};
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
                error = CommandLineError{CommandLineError::Kind::BadValue, name, WholeRange(info.min, info.max)};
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
    const std::u16string tail = u"\n\n用法见 vorlim.exe --help";
    switch (error.kind) {
        case CommandLineError::Kind::Unknown: return u"未知的选项：" + error.option + tail;
        case CommandLineError::Kind::Conflict:
            return u"选项 " + error.option + u" 不能与 " + error.detail + u" 同时使用。" + tail;
        case CommandLineError::Kind::TakesNoValue: return u"选项 " + error.option + u" 不带值。" + tail;
        case CommandLineError::Kind::Needs:
            return u"选项 " + error.option + u" 只能与 " + error.detail + u" 一起使用。" + tail;
        case CommandLineError::Kind::BadValue: break;
    }
    return u"选项 " + error.option + u" 缺少值或值不对，可用的值：" + error.detail + u"。" + tail;
}

std::u16string UsageText() {
    return u"vorlim.exe [--interval MS] [--button left|right|middle] [--double | --single]\n"
           u"           [--count N] [--seconds S] [--jitter MS] [--scatter PX] [--hold MS]\n"
           u"           [--delay MS] [--trigger toggle|hold] [--stop-on-move PX]\n"
           u"           [--lock X,Y | --move X,Y] [--start | --stop] [--tray]\n"
           u"           [--sequence FILE [--repeat N] [--speed P]]\n"
           u"\n"
           u"  --interval MS   点击频率，1-5000 毫秒\n"
           u"  --button B      鼠标按键：left、right 或 middle\n"
           u"  --double        双击模式；--single 单击\n"
           u"  --count N       点击 N 次后停止（0-100000000，0 为不限）\n"
           u"  --seconds S     点击 S 秒后停止（0-86400，0 为不限）\n"
           u"  --jitter MS     每次间隔随机 ±MS 毫秒（0-1000）\n"
           u"  --scatter PX    锁定坐标时每次点击随机 ±PX 像素（0-100）\n"
           u"  --hold MS       每次点击按住 MS 毫秒（0-1000，须小于间隔）\n"
           u"  --delay MS      开始后等待 MS 毫秒才点击或播放（0-60000），其间停止即取消\n"
           u"  --trigger T     开始热键：toggle 按一下开始，hold 按住时点击、松开即停止\n"
           u"  --stop-on-move PX  移动鼠标超过 PX 像素即停止（0-10000，0 为关闭）\n"
           u"  --lock X,Y      填入坐标并锁定鼠标；--move X,Y 把鼠标移到该点一次\n"
           u"  --start         开始点击；--stop 停止点击并解锁\n"
           u"  --tray          最小化到托盘\n"
           u"  --sequence FILE 播放点击序列文件；--repeat N 播放 N 遍（0-100000000，0 为\n"
           u"                  直到停止），--speed P 速度百分比（10-1000，100 为原速）\n"
           u"\n"
           u"选项只用于它开始的那一轮点击（没有 --start 时用于下一轮），这一轮结束后恢复已保存的设置；\n"
           u"选项不写入 setting.ini。Vorlim 已在运行时，参数交给正在运行的程序。\n";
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
