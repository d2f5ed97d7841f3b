#include "app/sequence/recording.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace sequence {

namespace {

// Microseconds to whole milliseconds, to the nearest; every time is rounded alone, so that a wait is the
// difference of two rounded times and the waits add up to the rounded whole.
int64_t RoundedMs(int64_t us) {
    const int64_t shifted = us + 500;
    return shifted / 1000 - (shifted % 1000 < 0 ? 1 : 0);
}

// Whether `a` lies in the rectangle of 96 DPI centred on `b`, scaled for `b`'s monitor.
bool Within(Point a, Point b, int32_t width, int32_t height, const RecordingRules& rules) {
    const int64_t dpi = rules.dpiAt ? std::clamp<int64_t>(rules.dpiAt(b), 24, 96 * 16) : 96;
    const auto half = [dpi](int32_t length) { return (int64_t{length} * dpi + 48) / 96 / 2; };
    return std::llabs(int64_t{a.x} - b.x) <= half(width) && std::llabs(int64_t{a.y} - b.y) <= half(height);
}

// A step with the times it needs: its start, the press and release of each click, a scroll's turns.
struct Timed {
    Step step;
    int64_t startMs;
    int64_t downMs = 0, upMs = 0;  // a click's press and release
    int64_t wheelUnits = 0;        // a scroll's turns added up, 120 a notch
    int64_t lastTurnMs = 0;
};

constexpr int64_t kTurnsApartMs = 250;  // the longest pause between turns of one scroll step

ScrollDirection DirectionOf(const RawEvent& turn) {
    if (turn.horizontal) return turn.delta > 0 ? ScrollDirection::Right : ScrollDirection::Left;
    return turn.delta > 0 ? ScrollDirection::Up : ScrollDirection::Down;
}

// Adds a turn to the scroll step it continues, if the last step is one: the same way, at its point (the pointer
// not moved), soon enough after its last turn. The last step is the one before the turn, so no other input came
// between.
bool Continues(Timed& last, const RawEvent& turn, int64_t ms, const RecordingRules& rules) {
    if (last.step.kind != StepKind::Scroll || last.step.direction != DirectionOf(turn) ||
        ms - last.lastTurnMs > kTurnsApartMs ||
        !Within(turn.at, *last.step.at, rules.dragWidth, rules.dragHeight, rules))
        return false;
    last.wheelUnits += std::llabs(int64_t{turn.delta});
    last.lastTurnMs = ms;
    return true;
}

// The scroll steps with their notches: the turns rounded to the nearest whole notch (a part left over is
// rounded off, half a notch up; less than half a notch is no step), at most kMaxNotches a step, the rest in
// steps of their own at the same time. No more than one step past `limit`, which the cut then notices.
std::vector<Timed> WithNotches(std::vector<Timed> timed, size_t limit) {
    std::vector<Timed> out;
    out.reserve(timed.size());
    for (Timed& t : timed) {
        if (out.size() > limit) break;
        if (t.step.kind != StepKind::Scroll) {
            out.push_back(std::move(t));
            continue;
        }
        for (int64_t notches = (t.wheelUnits + 60) / 120; notches > 0 && out.size() <= limit; notches -= kMaxNotches) {
            out.push_back(t);
            out.back().step.notches = static_cast<int32_t>(std::min<int64_t>(notches, kMaxNotches));
        }
    }
    return out;
}

// Presses matched with their releases; the rest left out.
std::vector<const RawEvent*> Paired(const std::vector<RawEvent>& events) {
    std::vector<const RawEvent*> kept;
    std::vector<bool> keep(events.size(), false);
    long downIndex[kButtonCount] = {-1, -1, -1};
    for (size_t i = 0; i < events.size(); ++i) {
        const RawEvent& e = events[i];
        long& down = downIndex[static_cast<int>(e.button)];
        if (e.kind == RawEvent::Kind::Key) {
            keep[i] = e.key.vk != 0 && e.key.vk != 0xFF;
        } else if (e.kind == RawEvent::Kind::Wheel) {
            keep[i] = e.delta != 0;
        } else if (e.kind == RawEvent::Kind::ButtonDown) {
            down = static_cast<long>(i);  // a press that came again without a release replaces the first
        } else if (down >= 0) {
            keep[static_cast<size_t>(down)] = keep[i] = true;
            down = -1;
        }
    }
    for (size_t i = 0; i < events.size(); ++i)
        if (keep[i]) kept.push_back(&events[i]);
    return kept;
}

// How many of the first steps, at most `limit`, end where no button is held: a press kept is kept with its
// release (a drag cut in two would leave a press that neither plays nor saves).
size_t WholeSteps(const std::vector<Timed>& timed, size_t limit) {
    if (timed.size() <= limit) return timed.size();
    size_t whole = 0;
    int held = 0;
    for (size_t i = 0; i < limit; ++i) {
        const StepKind kind = timed[i].step.kind;
        held += kind == StepKind::Press ? 1 : kind == StepKind::Release ? -1 : 0;
        if (held == 0) whole = i + 1;
    }
    return whole;
}

}  // namespace

int64_t StampClock::Ms(uint32_t stamp) {
    if (!std::exchange(started_, true)) {
        lastMs_ = stamp;
    } else {
        lastMs_ += static_cast<int32_t>(stamp - last_);  // a stamp a little before the last one counts back
    }
    last_ = stamp;
    return lastMs_;
}

RecordedSteps StepsFromRecording(const std::vector<RawEvent>& events,
                                 int64_t endUs,
                                 const RecordingRules& rules,
                                 size_t maxSteps) {
    const std::vector<const RawEvent*> kept = Paired(events);
    std::vector<Timed> timed;
    for (size_t i = 0; i < kept.size(); ++i) {
        const RawEvent& e = *kept[i];
        const int64_t ms = RoundedMs(e.timeUs);
        if (e.kind == RawEvent::Kind::Key) {
            timed.push_back({KeyStep(e.key), ms});
            continue;
        }
        if (e.kind == RawEvent::Kind::Wheel) {
            if (timed.empty() || !Continues(timed.back(), e, ms, rules)) {
                Timed scroll{ScrollStep(DirectionOf(e), 1, e.at), ms};
                scroll.wheelUnits = std::llabs(int64_t{e.delta});
                scroll.lastTurnMs = ms;
                timed.push_back(scroll);
            }
            continue;
        }
        const StepKind plain = e.kind == RawEvent::Kind::ButtonDown ? StepKind::Press : StepKind::Release;
        const RawEvent* up = i + 1 < kept.size() ? kept[i + 1] : nullptr;
        const bool clicked = plain == StepKind::Press && up && up->kind == RawEvent::Kind::ButtonUp &&
                             up->button == e.button && Within(up->at, e.at, rules.dragWidth, rules.dragHeight, rules);
        const int64_t upMs = clicked ? RoundedMs(up->timeUs) : 0;
        if (!clicked || upMs - ms > kMaxHoldMs) {
            timed.push_back({MouseStep(plain, e.button, e.at), ms});
            if (clicked) timed.push_back({MouseStep(StepKind::Release, e.button, e.at), upMs});
            i += clicked ? 1 : 0;
            continue;
        }
        ++i;
        Timed click{MouseStep(StepKind::Click, e.button, e.at), ms, ms, upMs};
        if (!timed.empty()) {
            Timed& last = timed.back();
            if (last.step.kind == StepKind::Click && last.step.button == e.button &&
                ms - last.downMs < rules.doubleClickMs &&
                Within(e.at, *last.step.at, rules.doubleClickWidth, rules.doubleClickHeight, rules)) {
                // One hold for both presses: their mean, which always fits the wait (see below).
                last.step.kind = StepKind::Double;
                last.step.holdMs = static_cast<int32_t>(((last.upMs - last.downMs) + (upMs - ms)) / 2);
                last.upMs = upMs;
                continue;
            }
        }
        click.step.holdMs = static_cast<int32_t>(upMs - ms);
        timed.push_back(click);
    }
    timed = WithNotches(std::move(timed), maxSteps);
    RecordedSteps recorded;
    const size_t whole = WholeSteps(timed, maxSteps);
    recorded.cut = whole < timed.size();
    // The next start comes after a click's release, so each hold (a double's two) fits in its wait; only
    // an end given before the last release, or a wait cut at the bound, needs the wait raised to it. A cut
    // recording's last wait runs to the first step left out.
    const int64_t endMs = RoundedMs(endUs);
    for (size_t i = 0; i < whole; ++i) {
        Step step = timed[i].step;
        const int64_t nextMs = i + 1 < timed.size() ? timed[i + 1].startMs : endMs;
        const int64_t wait = std::clamp<int64_t>(nextMs - timed[i].startMs, 0, kMaxWaitMs);
        step.waitMs = static_cast<int32_t>(std::max(wait, HoldTimeMs(step)));
        recorded.steps.push_back(step);
    }
    return recorded;
}

}  // namespace sequence
