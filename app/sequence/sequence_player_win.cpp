#include "app/sequence/sequence_player_win.h"

#include <algorithm>
#include <chrono>

#include "app/sequence/sequence_input_win.h"

namespace sequence {

namespace {

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SequencePlayer::SequencePlayer(rt::Form& host, rt::InputGate& gate)
    : timer(host, 0, false, rt::TimerClock::Precise), gate_(gate) {
    timer.onTick = [this] { Tick(); };
}

SequencePlayer::~SequencePlayer() {
    Stop();
}

bool SequencePlayer::Start(const Sequence& steps, int32_t repeat, int32_t speed) {
    Stop();
    if (!player_.Start(steps, repeat, speed, NowUs())) return false;
    Tick();
    return true;
}

void SequencePlayer::Stop() {
    if (timer.Running()) timer.SetEnabled(false);  // (never loads the host, which may be going)
    for (const Action& release : player_.Stop())
        PerformAction(gate_, release);
}

void SequencePlayer::Tick() {
    if (!player_.playing()) return;
    const int64_t now = NowUs();
    const Player::Due due = player_.Tick(now + kEarlyUs);
    for (const Action& action : due.actions)
        PerformAction(gate_, action);
    if (due.finished) {
        timer.SetEnabled(false);
        if (due.stepsStarted > 0 && onStepsMade) onStepsMade(due.stepsStarted);
        if (onFinished) onFinished();
        return;
    }
    // Aimed at the deadline itself, to the nearest millisecond, at least one ahead.
    const int64_t waitMs = std::clamp<int64_t>((due.nextUs - now + 500) / 1000, 1, kMaxWaitMs);
    timer.SetInterval(static_cast<int>(waitMs));
    timer.SetEnabled(true);
    if (due.stepsStarted > 0 && onStepsMade) onStepsMade(due.stepsStarted);
}

}  // namespace sequence
