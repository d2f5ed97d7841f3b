#include "app/sequence/schedule.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <random>
#include <utility>

namespace sequence {

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

int64_t SaturatedAdd(int64_t a, int64_t b) {
    int64_t sum;
    return __builtin_add_overflow(a, b, &sum) ? kMax : sum;
}

int64_t SaturatedMul(int64_t a, int64_t b) {
    int64_t product;
    return __builtin_mul_overflow(a, b, &product) ? kMax : product;
}

std::atomic<const PixelSource*> g_defaultPixels{nullptr};

void AddStep(std::vector<Schedule::Planned>& out, const Step& step, size_t index, int64_t startMs, Draw* draw) {
    bool first = true;
    const auto add = [&](int64_t atMs, Action action) {
        out.push_back({atMs, action, std::exchange(first, false), index});
    };
    const bool moves = step.kind != StepKind::Key && step.kind != StepKind::Type && step.kind != StepKind::Until;
    if (step.at && moves) add(startMs, Action::MoveTo(*step.at));
    const int32_t holdMs = std::clamp(step.holdMs, 0, kMaxHoldMs);
    const int64_t hold =
        draw && step.holdMaxMs > holdMs ? draw->Between(holdMs, std::min(step.holdMaxMs, kMaxHoldMs)) : holdMs;
    const auto click = [&](int64_t atMs) {
        if (hold == 0) return add(atMs, Action::Mouse(Action::Kind::Click, step.button));
        add(atMs, Action::Mouse(Action::Kind::Press, step.button));
        add(atMs + hold, Action::Mouse(Action::Kind::Release, step.button));
    };
    switch (step.kind) {
        case StepKind::Click: click(startMs); break;
        case StepKind::Double:
            click(startMs);
            click(startMs + hold);
            break;
        case StepKind::Press: add(startMs, Action::Mouse(Action::Kind::Press, step.button)); break;
        case StepKind::Release: add(startMs, Action::Mouse(Action::Kind::Release, step.button)); break;
        case StepKind::Key:
            for (const ModifierKey& m : kModifierKeys)
                if (step.key.modifiers & m.bit) add(startMs, Action::Key(Action::Kind::KeyDown, m.vk));
            add(startMs, Action::Key(Action::Kind::KeyDown, step.key.vk));
            add(startMs + hold, Action::Key(Action::Kind::KeyUp, step.key.vk));
            for (auto m = std::rbegin(kModifierKeys); m != std::rend(kModifierKeys); ++m)
                if (step.key.modifiers & m->bit) add(startMs + hold, Action::Key(Action::Kind::KeyUp, m->vk));
            break;
        case StepKind::Move:
            if (!step.at) add(startMs, Action::None());
            break;
        case StepKind::Scroll:
            add(startMs, Action::Scroll(step.direction, std::clamp(step.notches, kMinNotches, kMaxNotches)));
            break;
        case StepKind::Type: {
            int64_t atMs = startMs;
            for (const char32_t c : CodePoints(step.text)) {
                add(atMs, Action::Character(c));
                atMs += std::clamp(step.eachMs, 0, kMaxEachMs);
            }
            if (first) add(startMs, Action::None());
            break;
        }
        case StepKind::Until: {
            Action until;
            until.kind = Action::Kind::Until;
            add(startMs, until);
            break;
        }
    }
}

}  // namespace

int64_t ScaledUs(int64_t ms, int32_t speed) {
    speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
    // ms * 100000 / speed without overflowing on the way.
    const int64_t whole = ms / speed, part = ms % speed;
    return SaturatedAdd(SaturatedMul(whole, 100'000), part * 100'000 / speed);
}

int32_t Draw::Between(int32_t low, int32_t high) {
    if (high <= low) return low;
    // splitmix64: enough for waits, the same on every platform for a seed.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low) + 1;
    return static_cast<int32_t>(low + static_cast<int64_t>(z % span));
}

void SetDefaultPixelSource(const PixelSource* source) {
    g_defaultPixels.store(source);
}

const PixelSource* DefaultPixelSource() {
    return g_defaultPixels.load();
}

Schedule::Schedule(const Sequence& steps, Draw* draw) {
    int64_t startMs = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        AddStep(actions_, step, i, startMs, draw);
        const int32_t waitMs = std::clamp(step.waitMs, 0, kMaxWaitMs);
        startMs +=
            draw && step.waitMaxMs > waitMs ? draw->Between(waitMs, std::min(step.waitMaxMs, kMaxWaitMs)) : waitMs;
    }
    passMs_ = startMs;
}

int64_t Schedule::TimeUs(int64_t pass, size_t index, int32_t speed) const {
    const int64_t withinMs = index < actions_.size() ? actions_[index].atMs : passMs_;
    return ScaledUs(SaturatedAdd(SaturatedMul(pass, passMs_), withinMs), speed);
}

std::vector<TimedAction> Flatten(const Sequence& steps, int32_t repeat, int32_t speed, int64_t startUs) {
    const Schedule schedule(steps);
    std::vector<TimedAction> out;
    for (int64_t pass = 0; pass < std::max(repeat, 1); ++pass)
        for (size_t i = 0; i < schedule.actions().size(); ++i)
            out.push_back({SaturatedAdd(startUs, schedule.TimeUs(pass, i, speed)), schedule.actions()[i].action});
    return out;
}

bool Player::Start(const Sequence& steps, int32_t repeat, int32_t speed, int64_t nowUs, uint64_t seed) {
    Stop();
    if (steps.empty()) return false;
    steps_ = steps;
    drawn_ = std::any_of(steps_.begin(), steps_.end(),
                         [](const Step& s) { return s.waitMaxMs > s.waitMs || s.holdMaxMs > s.holdMs; });
    if (seed == 0) seed = (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    draw_ = Draw(seed);
    schedule_ = Schedule(steps_, drawn_ ? &draw_ : nullptr);
    repeat_ = std::clamp(repeat, 0, kMaxRepeat);
    speed_ = std::clamp(speed, kMinSpeed, kMaxSpeed);
    originUs_ = nowUs;
    originMs_ = passMs_ = 0;
    pass_ = 0;
    next_ = 0;
    stepsMade_ = 0;
    untilDeadlineUs_.reset();
    playing_ = true;
    return true;
}

int64_t Player::DueUs(size_t index) const {
    const auto& actions = schedule_.actions();
    const int64_t withinMs = index < actions.size() ? actions[index].atMs : schedule_.passMs();
    return SaturatedAdd(originUs_, ScaledUs(SaturatedAdd(passMs_, withinMs) - originMs_, speed_));
}

void Player::CountFrom(int64_t atUs) {
    originUs_ = atUs;
    originMs_ = SaturatedAdd(passMs_, schedule_.actions()[next_].atMs);
}

void Player::NextPass() {
    next_ = 0;
    ++pass_;
    passMs_ = SaturatedAdd(passMs_, schedule_.passMs());
    if (drawn_ && (repeat_ == 0 || pass_ < repeat_)) schedule_ = Schedule(steps_, &draw_);
}

Player::Due Player::Tick(int64_t nowUs, const PixelSource* pixels, size_t maxActions) {
    Due due;
    if (!playing_) {
        due.finished = true;
        return due;
    }
    if (!pixels) pixels = DefaultPixelSource();
    bool begunPass = false;
    while (true) {
        if (repeat_ > 0 && pass_ >= repeat_) {
            const int64_t endUs = DueUs(0);  // the end of the last pass
            if (endUs <= nowUs) {
                playing_ = false;
                due.finished = true;
            }
            due.nextUs = endUs;
            return due;
        }
        int64_t atUs = DueUs(next_);
        if (atUs > nowUs) {
            due.nextUs = atUs;
            return due;
        }
        const Schedule::Planned& planned = schedule_.actions()[next_];
        if (!untilDeadlineUs_) {
            if (due.actions.empty() && due.stepsStarted == 0 && nowUs - atUs > kStallUs) {
                originUs_ += nowUs - atUs;
                atUs = nowUs;
            }
            if (next_ == 0 && std::exchange(begunPass, true)) {
                due.nextUs = atUs;
                return due;
            }
            if (due.actions.size() >= maxActions) {
                due.nextUs = atUs;
                due.cut = true;
                return due;
            }
            if (planned.startsStep) {
                ++due.stepsStarted;
                ++stepsMade_;
            }
        }
        if (planned.action.kind == Action::Kind::Until) {
            const Step& step = steps_[planned.step];
            if (!untilDeadlineUs_)
                untilDeadlineUs_ =
                    SaturatedAdd(atUs, int64_t{std::clamp(step.until.timeoutMs, 1, kMaxTimeoutMs)} * 1000);
            const std::optional<Color> pixel = pixels ? pixels->PixelAt(step.at) : std::nullopt;
            if (pixel && ColorMatches(*pixel, step.until)) {
                CountFrom(nowUs);
            } else if (nowUs >= *untilDeadlineUs_) {
                if (!step.until.elseNext) {
                    for (const Action& release : Stop())
                        due.actions.push_back(release);
                    due.finished = true;
                    due.timedOutStep = planned.step;
                    return due;
                }
                CountFrom(*untilDeadlineUs_);
            } else {
                due.nextUs = std::min(SaturatedAdd(nowUs, kUntilPollUs), *untilDeadlineUs_);
                return due;
            }
            untilDeadlineUs_.reset();
        } else {
            Note(planned.action);
            due.actions.push_back(planned.action);
        }
        if (++next_ == schedule_.actions().size()) NextPass();
    }
}

void Player::Note(const Action& action) {
    const uint8_t bit = static_cast<uint8_t>(1u << static_cast<int>(action.button));
    switch (action.kind) {
        case Action::Kind::Press: buttonsDown_ |= bit; break;
        case Action::Kind::Release: buttonsDown_ &= static_cast<uint8_t>(~bit); break;
        case Action::Kind::KeyDown: keysDown_.push_back(action.vk); break;
        case Action::Kind::KeyUp:
            if (const auto it = std::find(keysDown_.rbegin(), keysDown_.rend(), action.vk); it != keysDown_.rend())
                keysDown_.erase(std::next(it).base());
            break;
        case Action::Kind::Move:
        case Action::Kind::Click:
        case Action::Kind::Nothing:
        case Action::Kind::Wheel:
        case Action::Kind::Char:
        case Action::Kind::Until: break;
    }
}

std::vector<Action> Player::Stop() {
    std::vector<Action> releases;
    for (const Button b : {Button::Left, Button::Right, Button::Middle})
        if (ButtonDown(b)) releases.push_back(Action::Mouse(Action::Kind::Release, b));
    for (auto it = keysDown_.rbegin(); it != keysDown_.rend(); ++it)
        releases.push_back(Action::Key(Action::Kind::KeyUp, *it));
    buttonsDown_ = 0;
    keysDown_.clear();
    playing_ = false;
    untilDeadlineUs_.reset();
    return releases;
}

}  // namespace sequence
