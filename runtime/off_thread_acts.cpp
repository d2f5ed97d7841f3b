#include "runtime/off_thread_acts.h"

namespace rt::timing {

OffThreadActs::OffThreadActs(size_t slots)
    : slots_(slots),
      acts_(std::make_unique<std::function<void()>[]>(slots)),
      pacedActs_(std::make_unique<std::function<int64_t()>[]>(slots)),
      paced_(std::make_unique<std::atomic<bool>[]>(slots)),
      pacedChanges_(std::make_unique<std::atomic<uint32_t>[]>(slots)),
      generations_(std::make_unique<std::atomic<uint32_t>[]>(slots)) {
    for (size_t i = 0; i < slots; ++i) {
        generations_[i].store(0, std::memory_order_relaxed);
        paced_[i].store(false, std::memory_order_relaxed);
        pacedChanges_[i].store(0, std::memory_order_relaxed);
    }
}

void OffThreadActs::Set(size_t slot, std::function<void()> act, uint32_t generation) {
    if (slot >= slots_) return;
    const std::lock_guard<std::mutex> lock(lock_);
    acts_[slot] = std::move(act);
    pacedActs_[slot] = {};
    paced_[slot].store(false, std::memory_order_release);
    generations_[slot].store(acts_[slot] ? generation : 0, std::memory_order_release);
}

void OffThreadActs::SetPaced(size_t slot, std::function<int64_t()> act, uint32_t generation) {
    if (slot >= slots_) return;
    const std::lock_guard<std::mutex> lock(lock_);
    acts_[slot] = {};
    pacedActs_[slot] = std::move(act);
    const bool any = static_cast<bool>(pacedActs_[slot]);
    paced_[slot].store(any, std::memory_order_release);
    generations_[slot].store(any ? generation : 0, std::memory_order_release);
    if (any) pacedChanges_[slot].fetch_add(1, std::memory_order_acq_rel);
}

void OffThreadActs::Follow(size_t slot, uint32_t generation) {
    if (slot >= slots_) return;
    const std::lock_guard<std::mutex> lock(lock_);
    if (acts_[slot] || pacedActs_[slot]) generations_[slot].store(generation, std::memory_order_release);
    if (pacedActs_[slot]) pacedChanges_[slot].fetch_add(1, std::memory_order_acq_rel);
}

void OffThreadActs::End(size_t slot) {
    Set(slot, {}, 0);
}

bool OffThreadActs::Any() const {
    for (size_t i = 0; i < slots_; ++i)
        if (generations_[i].load(std::memory_order_relaxed) != 0) return true;
    return false;
}

bool OffThreadActs::For(size_t slot, uint32_t generation) const {
    return slot < slots_ && generation != 0 && generations_[slot].load(std::memory_order_acquire) == generation;
}

bool OffThreadActs::Run(size_t slot, uint32_t generation, uint32_t times, const std::function<void()>& made) {
    int64_t asked = 0;
    return Run(slot, generation, times, made, asked);
}

bool OffThreadActs::Run(size_t slot,
                        uint32_t generation,
                        uint32_t times,
                        const std::function<void()>& made,
                        int64_t& asked) {
    if (slot >= slots_ || generation == 0) return false;
    const std::lock_guard<std::mutex> lock(lock_);
    // A change or an end may have come since the look: it holds from the moment it took the lock.
    if (generations_[slot].load(std::memory_order_relaxed) != generation) return false;
    if (pacedActs_[slot]) {
        try {
            asked = pacedActs_[slot]();
        } catch (...) {  // the GUI thread's ticks take over, and say why if they fail too
            asked = 0;
        }
    } else if (acts_[slot]) {
        for (uint32_t i = 0; i < times; ++i) {
            try {
                acts_[slot]();
            } catch (...) {  // a failing tick must not end the clock; the GUI thread's ticks say why
            }
        }
    } else {
        return false;
    }
    if (made) made();
    return true;
}

bool MadeNotice::MayAct(int64_t now) const {
    return !pending_.load(std::memory_order_acquire) || now - last_.load(std::memory_order_relaxed) <= unanswered_;
}

bool MadeNotice::ShouldPost(int64_t now) {
    if (now - last_.load(std::memory_order_relaxed) < every_) return false;
    if (pending_.exchange(true, std::memory_order_acq_rel)) return false;
    last_.store(now, std::memory_order_relaxed);
    return true;
}

}  // namespace rt::timing
