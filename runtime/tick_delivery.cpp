#include "runtime/tick_delivery.h"

#include <algorithm>

namespace rt::timing {

namespace {

constexpr uint64_t kPosted = 1;
constexpr uint32_t kMaxOwed = 0x7fff'ffff;

constexpr uint64_t Encode(uint32_t generation, bool posted, uint32_t owed) {
    return static_cast<uint64_t>(generation) << 32 | static_cast<uint64_t>(owed) << 1 | (posted ? kPosted : 0);
}

constexpr TickChannel::Delivery Decode(uint64_t word) {
    return {static_cast<uint32_t>(word >> 32), (word & kPosted) != 0, static_cast<uint32_t>(word >> 1) & kMaxOwed};
}

}  // namespace

uint32_t CatchUpCap(int64_t interval, int64_t window) {
    if (interval <= 0 || window <= 0) return 0;
    return static_cast<uint32_t>(std::min<int64_t>(window / interval, kMaxOwed));
}

void TickChannel::Publish(const TickSettings& settings) {
    current_ = settings.generation;
    const uint32_t sequence = sequence_.load(std::memory_order_relaxed);
    sequence_.store(sequence + 1, std::memory_order_relaxed);
    generation_.store(settings.generation, std::memory_order_release);
    interval_.store(settings.interval, std::memory_order_release);
    start_.store(settings.start, std::memory_order_release);
    sequence_.store(sequence + 2, std::memory_order_release);
}

bool TickChannel::Refresh(uint32_t& seen, TickSettings& settings) const {
    const uint32_t sequence = sequence_.load(std::memory_order_acquire);
    if (sequence == seen || (sequence & 1) != 0) return false;
    const TickSettings copy{generation_.load(std::memory_order_acquire), interval_.load(std::memory_order_acquire),
                            start_.load(std::memory_order_acquire)};
    if (sequence_.load(std::memory_order_relaxed) != sequence) return false;
    seen = sequence;
    settings = copy;
    return true;
}

TickChannel::Served TickChannel::Serve(uint32_t generation, uint32_t reached, uint32_t cap) {
    if (generation == 0 || reached == 0) return {};
    cap = std::min(cap, kMaxOwed);
    uint64_t seen = delivery_.load(std::memory_order_acquire);
    for (;;) {
        const Delivery d = Decode(seen);
        const bool waiting = d.generation == generation && d.posted;
        // With a tick waiting, every deadline reached is owed behind it; else one is posted now.
        const uint32_t owedBefore = waiting ? d.owed : 0;
        const uint32_t candidates = waiting ? reached : reached - 1;
        const uint32_t owed = std::min(candidates, cap - std::min(cap, owedBefore));
        const Served served{!waiting, owed, candidates - owed};
        if (waiting && owed == 0) return served;
        if (delivery_.compare_exchange_weak(seen, Encode(generation, true, owedBefore + owed),
                                            std::memory_order_acq_rel))
            return served;
    }
}

bool TickChannel::Finished(uint32_t generation) {
    uint64_t seen = delivery_.load(std::memory_order_acquire);
    for (;;) {
        const Delivery d = Decode(seen);
        if (d.generation != generation || !d.posted) return false;
        const bool again = d.owed > 0 && Accepts(generation);
        const uint64_t wanted = again ? Encode(generation, true, d.owed - 1) : Encode(generation, false, 0);
        if (delivery_.compare_exchange_weak(seen, wanted, std::memory_order_acq_rel)) return again;
    }
}

uint32_t TickChannel::DropOwed(uint32_t generation) {
    uint64_t seen = delivery_.load(std::memory_order_acquire);
    for (;;) {
        const Delivery d = Decode(seen);
        if (d.generation != generation || !d.posted || d.owed == 0) return 0;
        if (delivery_.compare_exchange_weak(seen, Encode(generation, true, 0), std::memory_order_acq_rel))
            return d.owed;
    }
}

uint32_t TickChannel::PostFailed(uint32_t generation) {
    uint64_t seen = delivery_.load(std::memory_order_acquire);
    for (;;) {
        const Delivery d = Decode(seen);
        if (d.generation != generation || !d.posted) return 0;
        if (delivery_.compare_exchange_weak(seen, Encode(generation, false, 0), std::memory_order_acq_rel))
            return d.owed;
    }
}

TickChannel::Delivery TickChannel::Load() const {
    return Decode(delivery_.load(std::memory_order_acquire));
}

}  // namespace rt::timing
