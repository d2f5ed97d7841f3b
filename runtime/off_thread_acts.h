#pragma once
// What the timing thread shares with the GUI thread when it carries out ticks itself: what each timer's
// tick does and for which generation of its schedule, under a lock, so that once the GUI thread has
// changed or ended it nothing of before runs; and the notice of those ticks, one in flight at a time,
// whose going unanswered for a while tells the timing thread that the GUI thread may be stuck.

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace rt::timing {

// What a paced act asks of the clock once it has run: its next deadline, this many microseconds from
// now (0 or less: at once), or none until the GUI thread starts its timer anew.
inline constexpr int64_t kNotUntilRestart = INT64_MAX;

class OffThreadActs {
  public:
    explicit OffThreadActs(size_t slots);

    //--- GUI thread

    // The slot's timer runs `generation`: its ticks are `act` from now on (empty: none).
    void Set(size_t slot, std::function<void()> act, uint32_t generation);
    // The same for an act that keeps a schedule of its own: each run says when it is next due (above),
    // and it runs once however many of the timer's deadlines passed.
    void SetPaced(size_t slot, std::function<int64_t()> act, uint32_t generation);
    // The timer restarted under `generation`: an act it has goes on with the new schedule.
    void Follow(size_t slot, uint32_t generation);
    void End(size_t slot);
    bool Any() const;

    //--- Timing thread

    // A look without the lock: whether the slot's ticks of `generation` may be carried out here.
    bool For(size_t slot, uint32_t generation) const;
    // Carries out `times` ticks of `generation` and then `made()`, all under the lock; false (and
    // nothing done) when the slot no longer runs that generation. A failing act counts as carried out.
    bool Run(size_t slot, uint32_t generation, uint32_t times, const std::function<void()>& made);
    // The same; a paced act tells its next deadline in `asked` (else it stays as it was).
    bool Run(size_t slot, uint32_t generation, uint32_t times, const std::function<void()>& made, int64_t& asked);
    bool Paced(size_t slot) const { return slot < slots_ && paced_[slot].load(std::memory_order_acquire); }
    // Counts the times a paced act was set or followed a restart: the timing thread then runs it at once,
    // so that it names its deadline itself rather than by the timer's whole milliseconds.
    uint32_t PacedChanges(size_t slot) const {
        return slot < slots_ ? pacedChanges_[slot].load(std::memory_order_acquire) : 0;
    }

  private:
    const size_t slots_;
    std::mutex lock_;
    std::unique_ptr<std::function<void()>[]> acts_;
    std::unique_ptr<std::function<int64_t()>[]> pacedActs_;
    std::unique_ptr<std::atomic<bool>[]> paced_;  // changed only under the lock
    std::unique_ptr<std::atomic<uint32_t>[]> pacedChanges_;
    std::unique_ptr<std::atomic<uint32_t>[]> generations_;  // 0: none; changed only under the lock
};

// The notice that tells the GUI thread of the ticks made for it. Times are in any steady units.
class MadeNotice {
  public:
    // A notice at most every `every`; the GUI thread is taken for stuck once the one in flight has
    // gone unanswered for `unanswered`.
    MadeNotice(int64_t every, int64_t unanswered) : every_(every), unanswered_(unanswered) {}

    //--- Timing thread

    // Whether ticks may be made here now.
    bool MayAct(int64_t now) const;
    // After ticks were made: whether to post a notice now (the caller then posts it). A notice that
    // could not be posted stays unanswered, so the guard arms all the same.
    bool ShouldPost(int64_t now);

    //--- GUI thread

    // A notice or a tick was taken: the thread answers, and the next ticks made post anew.
    void Answered() { pending_.store(false, std::memory_order_release); }

  private:
    const int64_t every_, unanswered_;
    std::atomic<bool> pending_{false};
    std::atomic<int64_t> last_{INT64_MIN / 2};  // when the last notice was asked for
};

}  // namespace rt::timing
