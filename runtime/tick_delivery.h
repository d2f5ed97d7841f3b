#pragma once
// How the ticks of one form timer travel between the two threads, in plain atomics. The GUI thread
// publishes the timer's schedule; the timing thread reads it and, at each deadline, claims the right
// to post a tick. At most one tick message of a timer is queued at a time: deadlines that pass while
// it waits are owed behind it, up to a cap, and run back to back as soon as it has run. A new
// schedule (a restart or a stop) is a new generation; ticks of an older one never run.

#include <atomic>
#include <cstdint>

namespace rt::timing {

// A timer's schedule as the GUI thread last set it. Generation 0: the timer is stopped.
struct TickSettings {
    uint32_t generation = 0;
    int64_t interval = 0;  // counter units
    int64_t start = 0;
};

// How many deadlines may be owed behind a tick that waits: as many as fall within `window` (counter
// units), so a catch-up never squeezes more than that stretch of the schedule into one burst. At
// intervals longer than the window nothing is owed: a deadline that passes while a tick waits is
// skipped, and no made-up tick lands right after a late one.
uint32_t CatchUpCap(int64_t interval, int64_t window);

class TickChannel {
  public:
    //--- GUI thread

    // Starts (a new generation, never 0) or stops (generation 0) the timer.
    void Publish(const TickSettings& settings);
    // A posted tick of `generation` arrived: true when it is to run, that is its timer still runs
    // that generation.
    bool Accepts(uint32_t generation) const { return generation != 0 && generation == current_; }
    // The generation last published (0: stopped).
    uint32_t Current() const { return current_; }
    // The accepted tick of `generation` has run. True when an owed deadline is to be posted now (the
    // claim on delivery stays); false when the claim is given up and the next deadline posts afresh.
    bool Finished(uint32_t generation);
    // The posted tick of `generation` is held back: the claim stays, the deadlines owed behind it are
    // given up (returned), so that none of them is made up when it runs.
    uint32_t DropOwed(uint32_t generation);

    //--- Timing thread

    // Takes a new consistent copy of the schedule into `settings` when it changed since `seen`
    // (updated). False when nothing changed, or while the GUI thread is writing (its change event
    // follows, so the copy is taken on the next look).
    bool Refresh(uint32_t& seen, TickSettings& settings) const;

    struct Served {
        bool post = false;     // a tick was claimed: the caller posts it
        uint32_t owed = 0;     // deadlines added behind the posted tick
        uint32_t skipped = 0;  // deadlines beyond the cap, never delivered
    };
    // `reached` deadlines of `generation` fell due (one, or more when the timing thread woke late).
    // With no tick of it posted, one is claimed. The rest are owed behind the posted tick, at most
    // `cap` owed in all; the deadlines beyond that are skipped.
    Served Serve(uint32_t generation, uint32_t reached, uint32_t cap);

    //--- Either thread

    // The queue refused the tick just claimed for `generation`: the claim is given up with what was
    // owed behind it (returned), so the next deadline posts afresh instead of waiting forever.
    uint32_t PostFailed(uint32_t generation);

    // The shared delivery state, for tests and figures.
    struct Delivery {
        uint32_t generation = 0;
        bool posted = false;
        uint32_t owed = 0;
    };
    Delivery Load() const;

  private:
    // GUI thread only: the generation last published.
    uint32_t current_ = 0;

    // Written by the GUI thread under a sequence count (odd while writing). The fields are stored
    // with release and read with acquire, so a reader that sees any part of a change also sees the
    // count move and throws its copy away.
    std::atomic<uint32_t> sequence_{0};
    std::atomic<uint32_t> generation_{0};
    std::atomic<int64_t> interval_{0};
    std::atomic<int64_t> start_{0};

    // Generation (high 32 bits), owed count, posted flag (low bit). Both threads change it only by
    // compare-and-swap.
    std::atomic<uint64_t> delivery_{0};
};

}  // namespace rt::timing
