// A sequence file is outside bytes: any file a user opens or names on the command line. What the parser
// takes must write back to the same steps, keep every bound, and play without leaving anything down, whatever
// its untils find on the screen.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "app/sequence/schedule.h"
#include "app/sequence/sequence_file.h"

using namespace sequence;

namespace {
// A screen whose colour turns with each read, so that some untils are met and some time out.
class TurningScreen : public PixelSource {
  public:
    std::optional<Color> PixelAt(std::optional<Point>) const override {
        const uint8_t v = static_cast<uint8_t>(reads_++ * 37);
        return Color{v, static_cast<uint8_t>(255 - v), v};
    }

  private:
    mutable unsigned reads_ = 0;
};

bool Bad(const Step& s) {
    return s.waitMs < 0 || s.waitMs > kMaxWaitMs || s.holdMs < 0 || s.holdMs > kMaxHoldMs ||
           WaitUpperMs(s) > kMaxWaitMs || HoldUpperMs(s) > kMaxHoldMs || HoldTimeMs(s) > s.waitMs ||
           s.notches < kMinNotches || s.notches > kMaxNotches || s.eachMs < 0 || s.eachMs > kMaxEachMs ||
           s.until.tolerance < 0 || s.until.tolerance > kMaxTolerance || s.until.timeoutMs < kMinTimeoutMs ||
           s.until.timeoutMs > kMaxTimeoutMs || (s.kind == StepKind::Type && s.text.empty());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseSequence(bytes);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        (void)ParseErrorText(*error);
        return 0;
    }
    const Sequence& steps = std::get<Sequence>(parsed);
    for (const Step& step : steps)
        if (Bad(step)) __builtin_trap();
    const auto again = ParseSequence(FormatSequence(steps));
    if (!std::holds_alternative<Sequence>(again) || std::get<Sequence>(again) != steps) __builtin_trap();

    // One pass at ten times the speed (its ranges drawn), ticked every millisecond up to its end, then a stop.
    Player player;
    const TurningScreen screen;
    if (!player.Start(steps, 1, kMaxSpeed, 0, size)) return 0;
    for (int64_t now = 0; player.playing() && now < 2'000'000; now += 1000) {
        const Player::Due due = player.Tick(now, &screen);
        if (due.timedOutStep &&
            (!due.finished || *due.timedOutStep >= steps.size() || steps[*due.timedOutStep].kind != StepKind::Until))
            __builtin_trap();
    }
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
