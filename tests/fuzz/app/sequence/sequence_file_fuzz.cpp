// A sequence file is outside bytes: any file a user opens or names on the command line. What the parser
// takes must write back to the same steps, keep every bound, and play without leaving anything down.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "app/sequence/schedule.h"
#include "app/sequence/sequence_file.h"

using namespace sequence;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseSequence(bytes);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        (void)ParseErrorText(*error);
        return 0;
    }
    const Sequence& steps = std::get<Sequence>(parsed);
    for (const Step& step : steps)
        if (step.waitMs < 0 || step.waitMs > kMaxWaitMs || step.holdMs < 0 || step.holdMs > kMaxHoldMs ||
            HoldTimeMs(step) > step.waitMs)
            __builtin_trap();
    const auto again = ParseSequence(FormatSequence(steps));
    if (!std::holds_alternative<Sequence>(again) || std::get<Sequence>(again) != steps) __builtin_trap();

    // One pass at ten times the speed, ticked every millisecond up to its end, then a stop.
    Player player;
    if (!player.Start(steps, 1, kMaxSpeed, 0)) return 0;
    const int64_t endUs = Schedule(steps).TimeUs(1, 0, kMaxSpeed);
    for (int64_t now = 0; player.playing() && now <= endUs + 1000 && now < 5'000'000; now += 1000)
        (void)player.Tick(now);
    if (player.playing()) {
        (void)player.Stop();
    } else {
        // The pass ended by itself: every press of a file that parses was released in it.
        if (player.ButtonDown(Button::Left) || player.ButtonDown(Button::Right) || player.ButtonDown(Button::Middle) ||
            !player.keysDown().empty())
            __builtin_trap();
    }
    return 0;
}
