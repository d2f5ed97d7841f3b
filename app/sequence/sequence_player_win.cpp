#include "app/sequence/sequence_player_win.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/sequence/sequence_input_win.h"
#include "runtime/off_thread_acts.h"
#include "runtime/system_win.h"

namespace sequence {

namespace {

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Passes without waits follow one another a millisecond apart on either thread, as the GUI thread's
// timer has them, instead of in a burst.
constexpr int64_t kPassGapUs = 1000;
constexpr int64_t kFirstMoveRoomUs = 30'000;

}  // namespace

SequencePlayer::SequencePlayer(rt::Form& host, rt::InputGate& gate)
    : timer(host, 0, false, rt::TimerClock::Precise), gate_(gate) {
    timer.onTick = [this] { Tick(); };
    timer.onMadeOffThread = [this](uint32_t) { TellMadeOffThread(); };
}

SequencePlayer::~SequencePlayer() {
    // What the callbacks would reach may be gone already.
    onStepsMade = nullptr;
    onFinished = nullptr;
    onTimedOut = nullptr;
    Stop();
}

bool SequencePlayer::Start(const Sequence& steps, int32_t repeat, int32_t speed) {
    Stop();
    {
        const std::lock_guard<std::mutex> lock(lock_);
        if (!player_.Start(steps, repeat, speed, NowUs())) return false;
        lastMove_.reset();
    }
    untoldSteps_ = 0;
    untoldEnd_ = false;
    stopping_ = false;
    Tick();
    // The steps are made at their deadlines by the timing thread from now on, while it may.
    if (timer.Running() && rt::Input().CallableFromAnyThread())
        timer.SetPacedOffThreadTick([this] { return ActOnTimingThread(); });
    return true;
}

void SequencePlayer::Stop() {
    stopping_ = true;                              // an act under way ends with its stretch
    if (timer.Running()) timer.SetEnabled(false);  // (never loads the host, which may be going)
    std::vector<Action> releases;
    {
        const std::lock_guard<std::mutex> lock(lock_);
        releases = player_.Stop();
    }
    for (const Action& release : releases)
        PerformAction(gate_, release);
    untoldEnd_ = false;
}

bool SequencePlayer::Playing() const {
    const std::lock_guard<std::mutex> lock(lock_);
    return player_.playing();
}

int64_t SequencePlayer::stepsMade() const {
    const std::lock_guard<std::mutex> lock(lock_);
    return player_.stepsMade();
}

SequencePlayer::Made SequencePlayer::MakeDue(int64_t earlyUs) {
    Made made;
    const int64_t begun = NowUs();
    while (true) {
        const int64_t dueBy = NowUs() + earlyUs;
        const Player::Due due = player_.Tick(dueBy, nullptr, kActionsAtOnce);
        for (const Action& action : due.actions) {
            PerformAction(gate_, action);
            if (action.kind == Action::Kind::Move) lastMove_ = action.at;
        }
        made.steps += due.stepsStarted;
        if (due.finished) {
            made.finished = true;
            made.timedOutStep = due.timedOutStep;
            return made;
        }
        made.nextUs = due.nextUs;
        made.more = due.cut;
        made.newPass = !due.cut && due.nextUs <= dueBy;
        if (!due.cut || stopping_.load(std::memory_order_relaxed) || NowUs() - begun >= kStretchUs) return made;
    }
}

void SequencePlayer::Tick() {
    Made made;
    bool playing = false;
    {
        const std::lock_guard<std::mutex> lock(lock_);
        playing = !stopping_ && player_.playing();
        if (playing) made = MakeDue(kEarlyUs);
    }
    if (!playing) {  // stopped, or ended on the timing thread, which tells of it
        if (timer.Running()) timer.SetEnabled(false);
        return;
    }
    if (made.finished) {
        timer.SetEnabled(false);
        if (made.steps > 0 && onStepsMade) onStepsMade(made.steps);
        if (made.timedOutStep && onTimedOut) onTimedOut(*made.timedOutStep);
        if (onFinished) onFinished();
        return;
    }
    // Aimed at the deadline itself, to the nearest millisecond, at least one ahead.
    const int64_t waitMs = std::clamp<int64_t>((made.nextUs - NowUs() + 500) / 1000, 1, kMaxWaitMs);
    timer.SetInterval(static_cast<int>(waitMs));
    timer.SetEnabled(true);
    if (made.steps > 0 && onStepsMade) onStepsMade(made.steps);
}

int64_t SequencePlayer::ActOnTimingThread() {
    if (stopping_.load(std::memory_order_acquire)) return rt::timing::kNotUntilRestart;
    const std::lock_guard<std::mutex> lock(lock_);
    if (!player_.playing()) return rt::timing::kNotUntilRestart;
    const Made made = MakeDue(kTimingThreadEarlyUs);
    if (made.steps > 0) untoldSteps_.fetch_add(made.steps, std::memory_order_acq_rel);
    if (made.finished) {
        untoldTimedOut_.store(made.timedOutStep ? *made.timedOutStep : kNoStep, std::memory_order_relaxed);
        untoldEnd_.store(true, std::memory_order_release);
        return rt::timing::kNotUntilRestart;
    }
    if (made.more) return 0;
    if (made.newPass) return kPassGapUs;
    const int64_t waitUs = made.nextUs - NowUs();
    // A thread's first move of the pointer may first connect it to the window system (a dozen ms under
    // Wine; a move to where the pointer is does not count): this thread makes its first one by a pixel
    // and back at the run's last point, while the next step is far enough away, so that no step's own
    // move pays for it at its deadline.
    static thread_local bool moved = false;
    if (!moved && lastMove_ && waitUs > kFirstMoveRoomUs) {
        moved = true;
        gate_.MoveCursor(lastMove_->x + (lastMove_->x > 0 ? -1 : 1), lastMove_->y);
        gate_.MoveCursor(lastMove_->x, lastMove_->y);
        return made.nextUs - NowUs();
    }
    return waitUs;
}

void SequencePlayer::TellMadeOffThread() {
    const uint32_t steps = untoldSteps_.exchange(0, std::memory_order_acq_rel);
    if (steps > 0 && onStepsMade) onStepsMade(steps);
    if (stopping_.load(std::memory_order_acquire) || !untoldEnd_.exchange(false, std::memory_order_acq_rel)) return;
    if (timer.Running()) timer.SetEnabled(false);
    if (const size_t step = untoldTimedOut_.exchange(kNoStep, std::memory_order_relaxed); step != kNoStep && onTimedOut)
        onTimedOut(step);
    if (onFinished) onFinished();
}

}  // namespace sequence
