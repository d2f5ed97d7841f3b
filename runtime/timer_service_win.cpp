#include "runtime/timer_service_win.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "runtime/dispatch_guard.h"
#include "runtime/handles_win.h"
#include "runtime/off_thread_acts.h"
#include "runtime/precise_clock_win.h"
#include "runtime/system_win.h"
#include "runtime/tick_delivery.h"
#include "runtime/tick_schedule.h"
#include "runtime/window_support_win.h"

namespace rt::timing {

namespace {

constexpr UINT kTickMessage = WM_APP + 1;  // wParam: slot, lParam: generation
constexpr UINT kMadeMessage = WM_APP + 2;  // ticks were made off the GUI thread
// A posted message is taken before the user's input and before any repaint. At 1 ms, with the clicks
// landing on our own window, a tick would always be waiting ahead of them and the input would pile up
// behind it. So a tick that arrives while input waits runs from the system timer instead, which is
// delivered only once no input or repaint waits. Its id is never a timer's key (those are addresses).
constexpr UINT_PTR kGiveWayTimer = 1;
// While ticks may be made off the GUI thread: how often it looks whether the pointer is over a window
// of its own, where those ticks would land as input it has to take.
constexpr UINT_PTR kPointerTimer = 2;
constexpr UINT kPointerEveryMs = 50;
// Ticks made off the GUI thread are told to it at most this often (a frame), and at a stop.
constexpr int64_t kMadeNoticeUs = 16'000;
// A GUI thread that has not taken the last notice for this long may be stuck: ticks go back to it, so
// that nothing clicks on while the program cannot answer the user (nor its stop hotkey).
constexpr int64_t kUnansweredUs = 250'000;
// What a tick gives way to: the user's keys and mouse, and hotkeys. A repaint alone does not hold an
// on-time tick back: the gap before the next deadline is room enough for it.
constexpr UINT kTickGivesWayTo = QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_HOTKEY;
// Deadlines made up back to back leave no gap: they also give way to a repaint, and are skipped then.
constexpr UINT kCatchUpGivesWayTo = kTickGivesWayTo | QS_PAINT;
// How often an on-time tick asks whether input waits: the longest a tick can stand in front of it.
constexpr int64_t kInputCheckEveryUs = 4000;
constexpr int kSlots = 256;
constexpr int kFineBelowMs = 16;   // the system's own tick is about 15.6 ms
constexpr int64_t kOnTimeUs = 50;  // about what the GUI thread takes to wake for a posted tick
// Now and then, while the next deadline is far, the short wait not in use is tried once.
constexpr int64_t kProbeRoom = 5;     // ms
constexpr int64_t kProbeEvery = 250;  // ms
constexpr int64_t kProbeUs = 300;
// Deadlines that pass while a tick waits (the GUI thread is busy, or the timing thread woke late) are
// made up right after it, back to back, as long as they lie within this stretch of the schedule; the
// rest are skipped. 20 ms keeps a busy machine's short stalls from costing clicks at 1 to 10 ms, where
// clicks come so close together that a burst changes nothing a target window can tell (every pair is
// a double click already), and bounds a real stall to 20 ms of clicks. At intervals above 20 ms
// nothing is made up: a tick squeezed in right after a late one would turn two single clicks into an
// unwanted double click.
constexpr int64_t kCatchUpMs = 20;
// The longest a paced act may ask to wait: longer waits are asked again when they end.
constexpr int64_t kMaxPacedUs = 3'600'000'000;

class Service {
  public:
    static Service& Instance() {
        static Service service;
        return service;
    }

    ~Service() { JoinThread(); }

    uint32_t Start(const void* key, int intervalMs, std::function<void()> tick, bool precise) {
        if (const auto it = windowTimers_.find(key); it != windowTimers_.end()) {
            it->second = std::move(tick);
            SetTimer(window_.get(), reinterpret_cast<UINT_PTR>(key), static_cast<UINT>(intervalMs), nullptr);
            return 0;
        }
        int slot = precise ? Find(key) : -1;
        const bool added = slot < 0;
        if (added && precise) slot = Allocate();
        if (slot < 0) {
            // A window timer (also when every precise slot is taken: it still ticks, only less precisely).
            windowTimers_[key] = std::move(tick);
            SetTimer(window_.get(), reinterpret_cast<UINT_PTR>(key), static_cast<UINT>(intervalMs), nullptr);
            return 0;
        }
        if (++nextGeneration_ == 0) ++nextGeneration_;
        entries_[slot].key = key;
        entries_[slot].tick = std::move(tick);
        if (added) entries_[slot].made = {};
        const int64_t countsPerMs = CountsFromMicroseconds(1000);
        channels_[slot].Publish({nextGeneration_, std::max(1, intervalMs) * countsPerMs, Now()});
        uint32_t untold = 0;
        if (!added) {
            acts_.Follow(static_cast<size_t>(slot), nextGeneration_);
            untold = madeOff_[slot].exchange(0, std::memory_order_acq_rel);
        }
        if (slot >= slotsInUse_.load(std::memory_order_relaxed)) slotsInUse_.store(slot + 1, std::memory_order_release);
        if (added) ++running_;
        EnsureThread();
        SetEvent(changed_.get());
        return untold;
    }

    uint32_t Stop(const void* key) {
        if (const auto it = windowTimers_.find(key); it != windowTimers_.end()) {
            KillTimer(window_.get(), reinterpret_cast<UINT_PTR>(key));
            windowTimers_.erase(it);  // a WM_TIMER already queued finds nothing to run
            return 0;
        }
        const int slot = Find(key);
        if (slot < 0) return 0;
        entries_[slot] = {};
        channels_[slot].Publish({});  // a tick already posted finds another generation and is dropped
        EndActs(static_cast<size_t>(slot));
        const uint32_t untold = madeOff_[slot].exchange(0, std::memory_order_acq_rel);
        SetEvent(changed_.get());
        if (--running_ == 0) JoinThread();
        return untold;
    }

    void SetOffThreadTicks(const void* key, OffThreadTicks ticks) {
        const int slot = Find(key);
        if (slot < 0) return;
        if (ticks.paced)
            acts_.SetPaced(static_cast<size_t>(slot), std::move(ticks.paced), channels_[slot].Current());
        else
            acts_.Set(static_cast<size_t>(slot), std::move(ticks.act), channels_[slot].Current());
        entries_[slot].made = std::move(ticks.made);
        WatchPointer();
        SetEvent(changed_.get());  // a paced act runs at once
    }

    ClockReport Report() const {
        ClockReport r;
        r.started = started_.load(std::memory_order_acquire);
        r.threadRunning = static_cast<bool>(thread_);
        r.highResolutionTimer = highResolution_.load(std::memory_order_relaxed);
        r.shortByDelay = shortByDelay_.load(std::memory_order_relaxed);
        r.shortLatenessUs = static_cast<double>(shortLateness_.load(std::memory_order_relaxed)) * 1000.0 /
                            static_cast<double>(CountsFromMicroseconds(1000));
        r.waits = waits_.load(std::memory_order_relaxed);
        r.madeUp = madeUp_.load(std::memory_order_relaxed);
        r.skipped = skipped_.load(std::memory_order_relaxed);
        r.gaveWay = gaveWay_;
        r.offThread = offThread_.load(std::memory_order_relaxed);
        return r;
    }

  private:
    struct Entry {
        const void* key = nullptr;  // nullptr: a free slot
        std::function<void()> tick;
        std::function<void(uint32_t)> made;  // told of the ticks made off the thread
    };

    // The timing thread's own copy of a slot.
    struct View {
        uint32_t sequence = 0;
        uint32_t generation = 0;
        TickSchedule schedule;
        uint32_t catchUp = 0;  // deadlines that may wait behind a tick
        int64_t pacedAt = -1;  // a paced act's next deadline; -1: the schedule's
        uint32_t pacedChanges = 0;
        int64_t NextDeadline() const { return pacedAt >= 0 ? pacedAt : schedule.NextDeadline(); }
    };

    static void Refresh(View& view, const TickChannel& channel) {
        TickSettings settings;
        if (!channel.Refresh(view.sequence, settings)) return;
        view.generation = settings.generation;
        view.pacedAt = -1;
        if (settings.generation == 0) return;
        view.schedule = TickSchedule(settings.start, settings.interval);
        view.catchUp = CatchUpCap(settings.interval, kCatchUpMs * CountsFromMicroseconds(1000));
    }

    Service() {
        window_.reset(CreateMessageWindow(L"VorlimTimerService", Proc));
        changed_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    }

    //--- GUI thread

    int Find(const void* key) const {
        const int n = slotsInUse_.load(std::memory_order_relaxed);
        for (int i = 0; i < n; ++i)
            if (entries_[i].key == key) return i;
        return -1;
    }

    int Allocate() const {
        for (int i = 0; i < kSlots; ++i)
            if (entries_[i].key == nullptr) return i;
        return -1;
    }

    void EnsureThread() {
        if (thread_) return;
        KeepTimerResolutionWhenHidden();
        quit_.store(false, std::memory_order_relaxed);
        thread_.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr));
        // Ending the process at once still lets the thread finish and the timer resolution go back.
        AddExitCleanup(this, [](const void*) { Instance().JoinThread(); });
    }

    void JoinThread() {
        if (!thread_) return;
        quit_.store(true, std::memory_order_release);
        SetEvent(changed_.get());
        WaitForSingleObject(thread_.get(), INFINITE);
        thread_.reset();
        RemoveExitCleanup(this);
    }

    void EndActs(size_t slot) {
        acts_.End(slot);
        WatchPointer();
    }

    // The pointer is looked at only while some timer may tick off the thread.
    void WatchPointer() {
        const bool wanted = acts_.Any();
        if (wanted == watchingPointer_) return;
        watchingPointer_ = wanted;
        if (wanted) {
            SetTimer(window_.get(), kPointerTimer, kPointerEveryMs, nullptr);
            CheckPointer();
        } else {
            KillTimer(window_.get(), kPointerTimer);
            offThreadAllowed_.store(false, std::memory_order_release);
        }
    }

    // Off the thread only while the pointer is over no window of this thread (and none has the mouse
    // captured): the clicks would land there, as input that has to be taken between ticks.
    void CheckPointer() {
        POINT p{};
        bool ours = !GetCursorPos(&p) || GetCapture() != nullptr;
        if (!ours) {
            const HWND under = WindowFromPoint(p);
            ours = under != nullptr && GetWindowThreadProcessId(under, nullptr) == GetCurrentThreadId();
        }
        offThreadAllowed_.store(!ours, std::memory_order_release);
    }

    void TellMade() {
        notice_.Answered();  // a tick made from now on posts anew
        // The notice is a posted message, taken ahead of input; the pointer timer is not, and would wait
        // behind the clicks that land on our window once the pointer has moved there.
        if (watchingPointer_) CheckPointer();
        const int n = slotsInUse_.load(std::memory_order_relaxed);
        for (int i = 0; i < n; ++i)
            TellMade(static_cast<size_t>(i));
    }

    void TellMade(size_t slot) {
        if (madeOff_[slot].load(std::memory_order_relaxed) == 0) return;
        const uint32_t made = madeOff_[slot].exchange(0, std::memory_order_acq_rel);
        const auto tell = entries_[slot].made;  // the handler may stop this timer
        if (made > 0 && tell) GuardedCall([&] { tell(made); });
    }

    static bool Waiting(UINT kinds) { return HIWORD(GetQueueStatus(kinds)) != 0; }

    // Asking for the queue's state is a round trip to the system (most of a tick's cost under Wine).
    // An on-time tick leaves a gap in which waiting input is taken anyway, so it asks only now and
    // then; a tick with deadlines owed behind it leaves no gap and always asks.
    bool MayBeHoldingUpInput(size_t slot) {
        const int64_t now = Now();
        if (channels_[slot].Load().owed == 0 && now - lastInputCheck_ < CountsFromMicroseconds(kInputCheckEveryUs))
            return false;
        lastInputCheck_ = now;
        return true;
    }

    void OnTickMessage(WPARAM wp, LPARAM lp) {
        const auto slot = static_cast<size_t>(wp);
        const auto generation = static_cast<uint32_t>(lp);
        if (slot >= entries_.size() || !channels_[slot].Accepts(generation)) return;
        if (MayBeHoldingUpInput(slot) && Waiting(kTickGivesWayTo))
            GiveWay(slot, generation);
        else
            RunTick(slot, generation);
    }

    // The tick keeps its claim, so nothing more of its timer is posted meanwhile; what was owed behind
    // it is skipped, so the input is not followed by a burst.
    void GiveWay(size_t slot, uint32_t generation) {
        Skipped(channels_[slot].DropOwed(generation));
        ++gaveWay_;
        if (givenWay_.empty()) SetTimer(window_.get(), kGiveWayTimer, USER_TIMER_MINIMUM, nullptr);
        givenWay_.push_back({slot, generation});
    }

    void RunGivenWay() {
        std::vector<Claim> claims;
        claims.swap(givenWay_);  // a tick may give way again, or run a message loop of its own
        for (const Claim& c : claims) {
            if (!channels_[c.slot].Accepts(c.generation)) continue;  // stopped or restarted meanwhile
            if (Waiting(kTickGivesWayTo))
                GiveWay(c.slot, c.generation);
            else
                RunTick(c.slot, c.generation);
        }
        if (givenWay_.empty()) KillTimer(window_.get(), kGiveWayTimer);
    }

    void RunTick(size_t slot, uint32_t generation) {
        notice_.Answered();                     // the thread answers; a notice that could not be posted no longer waits
        TellMade(slot);                         // the ticks made off the thread before this one count first
        const auto tick = entries_[slot].tick;  // the handler may stop or restart this timer
        if (tick) GuardedCall(tick);            // a failing tick must not keep the next one from being posted
        if (channels_[slot].Load().owed > 0 && Waiting(kCatchUpGivesWayTo))
            Skipped(channels_[slot].DropOwed(generation));
        // Only now may the next tick be posted, so that one tick at most waits in the queue.
        if (channels_[slot].Finished(generation)) PostTick(slot, generation);
    }

    void Skipped(uint32_t deadlines) {
        if (deadlines > 0) skipped_.fetch_add(deadlines, std::memory_order_relaxed);
    }

    void RunWindowTimer(WPARAM id) {
        const auto it = windowTimers_.find(reinterpret_cast<const void*>(id));
        if (it == windowTimers_.end()) return;
        const auto tick = it->second;
        if (tick) GuardedCall(tick);
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == kTickMessage) {
            Instance().OnTickMessage(wp, lp);
            return 0;
        }
        if (msg == WM_TIMER && wp == kGiveWayTimer) {
            Instance().RunGivenWay();
            return 0;
        }
        if (msg == kMadeMessage) {
            Instance().TellMade();
            return 0;
        }
        if (msg == WM_TIMER && wp == kPointerTimer) {
            Instance().CheckPointer();
            return 0;
        }
        if (msg == WM_TIMER) {
            Instance().RunWindowTimer(wp);
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    //--- Timing thread: waits, then posts or carries out a tick given to it; it never runs a tick of the
    // GUI thread nor reads its entries.

    static DWORD WINAPI ThreadMain(void* self) {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
        static_cast<Service*>(self)->Run();
        return 0;
    }

    // Either thread: posts the tick claimed, or gives up the claim when the queue refuses it.
    void PostTick(size_t slot, uint32_t generation) {
        if (PostMessageW(window_.get(), kTickMessage, static_cast<WPARAM>(slot), static_cast<LPARAM>(generation)))
            return;
        skipped_.fetch_add(channels_[slot].PostFailed(generation), std::memory_order_relaxed);
    }

    // `reached` deadlines of a view fell due and the timer's ticks may be carried out here: they are,
    // within the catch-up cap, unless a tick of it already waits for the GUI thread. False: not here.
    // A paced act moves its view's deadline to the one it asks for.
    bool Act(size_t slot, View& view, uint32_t reached, int64_t now) {
        if (!offThreadAllowed_.load(std::memory_order_acquire)) return false;
        if (!acts_.For(slot, view.generation)) return false;
        if (channels_[slot].Load().posted) return false;  // the GUI thread has one: the rest follow it
        if (!notice_.MayAct(now)) return false;
        const uint32_t made = acts_.Paced(slot) ? 1 : std::min(reached, view.catchUp + 1);
        constexpr int64_t kUnpaced = INT64_MIN;
        int64_t asked = kUnpaced;
        // Told under the lock, so that a stop that has taken it finds them all.
        if (!acts_.Run(
                slot, view.generation, made, [&] { madeOff_[slot].fetch_add(made, std::memory_order_acq_rel); }, asked))
            return false;
        if (asked == kNotUntilRestart)
            view.pacedAt = INT64_MAX;
        else if (asked != kUnpaced)
            view.pacedAt = Now() + CountsFromMicroseconds(std::clamp<int64_t>(asked, 0, kMaxPacedUs));
        offThread_.fetch_add(made, std::memory_order_relaxed);
        if (reached > made) skipped_.fetch_add(reached - made, std::memory_order_relaxed);
        NoticeMade(now);
        return true;
    }

    // The GUI thread hears of the ticks made here about once a frame, by one message at a time. A notice
    // the queue refuses stays unanswered: the guard above arms all the same. A notice that has to wait
    // (one went out less than a frame ago, or the last is not answered yet) is owed: the thread wakes
    // for it, since no later tick may come to carry it (a paced act that has ended).
    void NoticeMade(int64_t now) {
        if (notice_.ShouldPost(now)) {
            PostMessageW(window_.get(), kMadeMessage, 0, 0);
            noticeOwedAt_ = -1;
        } else if (noticeOwedAt_ < 0) {
            noticeOwedAt_ = now + CountsFromMicroseconds(kMadeNoticeUs);
        }
    }

    void NoticeOwed(int64_t now) {
        if (noticeOwedAt_ < 0 || now < noticeOwedAt_) return;
        noticeOwedAt_ = -1;
        NoticeMade(now);
    }

    // `reached` deadlines of a view fell due: one is posted now, or they wait behind the tick that
    // the GUI thread has not run yet, within the catch-up cap.
    void Serve(size_t slot, const View& view, uint32_t reached) {
        const TickChannel::Served served = channels_[slot].Serve(view.generation, reached, view.catchUp);
        if (served.owed > 0) madeUp_.fetch_add(served.owed, std::memory_order_relaxed);
        if (served.skipped > 0) skipped_.fetch_add(served.skipped, std::memory_order_relaxed);
        if (served.post) PostTick(slot, view.generation);
    }

    void Run() {
        Waits waits;
        highResolution_.store(waits.highResolutionTimer(), std::memory_order_relaxed);
        started_.store(true, std::memory_order_release);
        const int64_t ms = CountsFromMicroseconds(1000);
        const int64_t onTime = CountsFromMicroseconds(kOnTimeUs);
        Lateness longLate(2 * ms, 90, 20 * ms);
        Lateness coarseLate(0, 50, 2 * ms);
        FineSystemTimer fine;
        std::array<View, kSlots> views{};
        int64_t aimedAt = -1;
        bool shortWaitSpent = false;
        bool waitedFor = false;  // a coarse wait for the deadline aimed at has ended
        int64_t lastProbe = Now();

        while (!quit_.load(std::memory_order_acquire)) {
            const int count = slotsInUse_.load(std::memory_order_acquire);
            int64_t next = INT64_MAX;
            bool fineNeeded = false;
            for (int i = 0; i < count; ++i) {
                Refresh(views[i], channels_[i]);
                if (views[i].generation == 0) continue;
                // A paced act just set, or one whose timer the GUI thread started anew, runs at once.
                if (const uint32_t changes = acts_.PacedChanges(static_cast<size_t>(i));
                    changes != views[i].pacedChanges) {
                    views[i].pacedChanges = changes;
                    if (acts_.Paced(static_cast<size_t>(i))) views[i].pacedAt = Now();
                }
                next = std::min(next, views[i].NextDeadline());
                // A paced act's deadlines are precise whatever their distance, also the timer's own that
                // lead to its first act.
                const bool paced = acts_.Paced(static_cast<size_t>(i)) && views[i].pacedAt != INT64_MAX;
                fineNeeded = fineNeeded || views[i].schedule.Interval() < kFineBelowMs * ms || paced;
            }
            NoticeOwed(Now());
            if (noticeOwedAt_ >= 0) next = std::min(next, noticeOwedAt_);
            fine.Hold(fineNeeded);
            if (next == INT64_MAX) {
                WaitForSingleObject(changed_.get(), INFINITE);
                continue;
            }
            if (next != aimedAt) {
                aimedAt = next;
                shortWaitSpent = false;
                waitedFor = false;
            }
            const int64_t now = Now();
            WaitChoice choice;
            choice.fine = fineNeeded;
            choice.remaining = next - now;
            choice.onTime = onTime;
            choice.longLate = longLate.Value();
            choice.shortLate = waits.ShortLateness();
            choice.shortWaitSpent = shortWaitSpent;
            choice.coarseLate = coarseLate.Value();
            choice.waitedFor = waitedFor;
            const WaitStep step = ChooseWait(choice);
            if (step.kind != WaitStep::Kind::Deliver) waits_.fetch_add(1, std::memory_order_relaxed);
            switch (step.kind) {
                case WaitStep::Kind::Deliver: {
                    const int64_t early = std::max(onTime, next - now);
                    for (int i = 0; i < count; ++i) {
                        if (views[i].generation == 0) continue;
                        if (views[i].pacedAt >= 0) {
                            if (views[i].pacedAt - now > early) continue;
                            if (Act(static_cast<size_t>(i), views[i], 1, now)) continue;
                            // Not here now: the timer's own ticks go to the GUI thread, whose tick starts
                            // the timer anew.
                            views[i].pacedAt = -1;
                        }
                        const TickSchedule::Take take = views[i].schedule.TakeAt(now, early);
                        if (!take.due) continue;
                        const auto reached = static_cast<uint32_t>(std::min<int64_t>(1 + take.skipped, UINT32_MAX));
                        if (!Act(static_cast<size_t>(i), views[i], reached, now))
                            Serve(static_cast<size_t>(i), views[i], reached);
                    }
                    break;
                }
                case WaitStep::Kind::Long: {
                    if (fineNeeded && step.length > kProbeRoom * ms && now - lastProbe > kProbeEvery * ms) {
                        lastProbe = now;
                        waits.ProbeOther(CountsFromMicroseconds(kProbeUs));
                        break;
                    }
                    const int64_t before = Now();
                    if (waits.Long(step.length, changed_.get())) break;
                    (fineNeeded ? longLate : coarseLate).Add(Now() - before - step.length);
                    waitedFor = !fineNeeded;
                    break;
                }
                case WaitStep::Kind::Short:
                    waits.Short(step.length);
                    shortWaitSpent = true;
                    shortByDelay_.store(waits.ShortByDelay(), std::memory_order_relaxed);
                    shortLateness_.store(waits.ShortLateness(), std::memory_order_relaxed);
                    break;
            }
        }
    }

    UniqueWindow window_;  // made before the thread starts, destroyed after it ends
    UniqueKernelHandle changed_;
    UniqueKernelHandle thread_;
    std::atomic<bool> quit_{false};
    std::atomic<int> slotsInUse_{0};
    std::array<TickChannel, kSlots> channels_;

    // The ticks carried out off the GUI thread, and how the GUI thread hears of them.
    OffThreadActs acts_{kSlots};
    std::array<std::atomic<uint32_t>, kSlots> madeOff_{};  // made, not yet told to the GUI thread
    std::atomic<bool> offThreadAllowed_{false};            // the pointer is over no window of ours
    MadeNotice notice_{CountsFromMicroseconds(kMadeNoticeUs), CountsFromMicroseconds(kUnansweredUs)};
    std::atomic<uint64_t> offThread_{0};
    int64_t noticeOwedAt_ = -1;  // timing thread: when a notice that had to wait is posted

    // GUI thread only.
    std::array<Entry, kSlots> entries_;
    std::map<const void*, std::function<void()>> windowTimers_;
    struct Claim {
        size_t slot;
        uint32_t generation;
    };
    std::vector<Claim> givenWay_;  // ticks waiting for the user's input to be taken
    uint64_t gaveWay_ = 0;
    bool watchingPointer_ = false;
    int64_t lastInputCheck_ = 0;
    uint32_t nextGeneration_ = 0;
    int running_ = 0;

    // Written by the timing thread as it measures its waits.
    std::atomic<bool> started_{false};
    std::atomic<bool> highResolution_{false};
    std::atomic<bool> shortByDelay_{false};
    std::atomic<int64_t> shortLateness_{0};
    std::atomic<uint64_t> waits_{0};
    std::atomic<uint64_t> madeUp_{0};
    std::atomic<uint64_t> skipped_{0};
};

}  // namespace

uint32_t Start(const void* key, int intervalMs, std::function<void()> tick, bool precise) {
    return Service::Instance().Start(key, intervalMs, std::move(tick), precise);
}

uint32_t Stop(const void* key) {
    return Service::Instance().Stop(key);
}

void SetOffThreadTicks(const void* key, OffThreadTicks ticks) {
    Service::Instance().SetOffThreadTicks(key, std::move(ticks));
}

ClockReport Report() {
    return Service::Instance().Report();
}

}  // namespace rt::timing
