#include "app/sequence/schedule.h"

#include <algorithm>
#include <limits>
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

void AddStep(std::vector<Schedule::Planned>& out, const Step& step, int64_t startMs) {
    bool first = true;
    const auto add = [&](int64_t atMs, Action action) { out.push_back({atMs, action, std::exchange(first, false)}); };
    if (step.at && step.kind != StepKind::Key) add(startMs, Action::MoveTo(*step.at));
    const int64_t hold = step.holdMs;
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
    }
}

}  // namespace

int64_t ScaledUs(int64_t ms, int32_t speed) {
    speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
    // ms * 100000 / speed without overflowing on the way.
    const int64_t whole = ms / speed, part = ms % speed;
    return SaturatedAdd(SaturatedMul(whole, 100'000), part * 100'000 / speed);
}

Schedule::Schedule(const Sequence& steps) {
    int64_t startMs = 0;
    for (const Step& step : steps) {
        AddStep(actions_, step, startMs);
        startMs += std::clamp(step.waitMs, 0, kMaxWaitMs);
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

bool Player::Start(const Sequence& steps, int32_t repeat, int32_t speed, int64_t nowUs) {
    Stop();
    if (steps.empty()) return false;
    schedule_ = Schedule(steps);
    repeat_ = std::clamp(repeat, 0, kMaxRepeat);
    speed_ = std::clamp(speed, kMinSpeed, kMaxSpeed);
    startUs_ = nowUs;
    pass_ = 0;
    next_ = 0;
    playing_ = true;
    return true;
}

Player::Due Player::Tick(int64_t nowUs, size_t maxActions) {
    Due due;
    if (!playing_) {
        due.finished = true;
        return due;
    }
    bool begunPass = false;
    const auto& actions = schedule_.actions();
    while (true) {
        if (repeat_ > 0 && pass_ >= repeat_) {
            const int64_t endUs = SaturatedAdd(startUs_, schedule_.TimeUs(pass_, 0, speed_));
            if (endUs <= nowUs) {
                playing_ = false;
                due.finished = true;
            }
            due.nextUs = endUs;
            return due;
        }
        int64_t atUs = SaturatedAdd(startUs_, schedule_.TimeUs(pass_, next_, speed_));
        if (atUs > nowUs) {
            due.nextUs = atUs;
            return due;
        }
        if (due.actions.empty() && due.stepsStarted == 0 && nowUs - atUs > kStallUs) {
            startUs_ += nowUs - atUs;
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
        const Schedule::Planned& planned = actions[next_];
        Note(planned.action);
        due.actions.push_back(planned.action);
        if (planned.startsStep) {
            ++due.stepsStarted;
            ++stepsMade_;
        }
        if (++next_ == actions.size()) {
            next_ = 0;
            ++pass_;
        }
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
        case Action::Kind::Nothing: break;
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
    return releases;
}

}  // namespace sequence
