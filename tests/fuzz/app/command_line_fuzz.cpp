// Bytes that reach the running program from outside: a hand-over of another start's arguments (any
// WM_COPYDATA block) and, after the first byte, the same bytes as one stored [Click] value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/click_options.h"
#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto args = app::DecodeHandOff(data, size)) {
        const auto parsed = app::ParseCommandLine(*args);
        if (const auto* line = std::get_if<app::CommandLine>(&parsed)) {
            const app::ClickOptions options = line->Over({});
            for (const auto& info : app::NumberOptions())
                if (options.*info.field < info.min || options.*info.field > info.max) __builtin_trap();
        } else {
            (void)app::CommandLineErrorText(std::get<app::CommandLineError>(parsed));
        }
    }
    std::u16string text;
    for (size_t i = 1; i < size; ++i)
        text.push_back(static_cast<char16_t>(data[i]));
    for (const auto& info : app::NumberOptions())
        if (const auto v = app::ParseOptionNumber(text, info.min, info.max); v && (*v < info.min || *v > info.max))
            __builtin_trap();
    (void)app::ParseClickButton(text);
    return 0;
}
