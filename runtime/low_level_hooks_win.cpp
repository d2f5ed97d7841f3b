#include "runtime/low_level_hooks_win.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "runtime/dispatch_guard.h"
#include "runtime/handles_win.h"

namespace rt {

bool LowLevelSink::OnKey(WPARAM, const KBDLLHOOKSTRUCT&) {
    return false;
}

bool LowLevelSink::OnMouse(WPARAM, const MSLLHOOKSTRUCT&) {
    return false;
}

namespace low_level_hooks {

namespace {

constexpr UINT kCommandMessage = WM_APP + 1;  // lParam: the Command
// A key that no keyboard has: its release, sent as a probe, means nothing to anyone who may see it.
constexpr BYTE kProbeKey = 0x88;

struct Command {
    enum class Op { Add, Remove, Drop } op = Op::Add;
    LowLevelSink* sink = nullptr;
    unsigned kinds = 0;
    bool result = false;
    HANDLE done = nullptr;
};

class Service {
  public:
    static Service& Instance() {
        static Service service;
        return service;
    }

    bool Add(LowLevelSink& sink, unsigned kinds) {
        const std::lock_guard<std::mutex> lock(callers_);
        if (!EnsureThread()) return false;
        const bool added = Run({Command::Op::Add, &sink, kinds});
        if (!added && users_ == 0) EndThread();
        if (added) ++users_;
        return added;
    }

    void Remove(LowLevelSink& sink) {
        const std::lock_guard<std::mutex> lock(callers_);
        if (!thread_) return;
        if (Run({Command::Op::Remove, &sink, 0}) && --users_ == 0) EndThread();
    }

    bool StillCalled() {
        const unsigned kinds = installed_.load(std::memory_order_acquire);
        if (kinds == 0) return false;
        // What was sent last time has come back by now: SendInput waits for the hooks.
        const bool answered = keyProbes_.load() >= keySent_ && mouseProbes_.load() >= mouseSent_;
        if (kinds & kKeyboard) {
            INPUT key{};
            key.type = INPUT_KEYBOARD;
            key.ki.wVk = kProbeKey;
            key.ki.dwFlags = KEYEVENTF_KEYUP;
            key.ki.dwExtraInfo = kProbeMark;
            if (SendInput(1, &key, sizeof key) == 1) ++keySent_;
        }
        if (kinds & kMouse) {
            INPUT move{};
            move.type = INPUT_MOUSE;
            move.mi.dwFlags = MOUSEEVENTF_MOVE;  // by nothing
            move.mi.dwExtraInfo = kProbeMark;
            if (SendInput(1, &move, sizeof move) == 1) ++mouseSent_;
        }
        return answered;
    }

    void Drop() {
        const std::lock_guard<std::mutex> lock(callers_);
        if (thread_) Run({Command::Op::Drop, nullptr, 0});
    }

  private:
    ~Service() = default;  // the thread has ended with its last sink

    bool EnsureThread() {
        if (thread_) return true;
        ready_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        DWORD id = 0;
        thread_.reset(CreateThread(nullptr, 0, ThreadMain, this, 0, &id));
        if (!thread_) return false;
        threadId_ = id;
        WaitForSingleObject(ready_.get(), INFINITE);
        return true;
    }

    void EndThread() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_.get(), INFINITE);
        thread_.reset();
        threadId_ = 0;
    }

    bool Run(Command command) {
        UniqueKernelHandle done(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        command.done = done.get();
        if (!done || !PostThreadMessageW(threadId_, kCommandMessage, 0, reinterpret_cast<LPARAM>(&command)))
            return false;
        WaitForSingleObject(done.get(), INFINITE);
        return command.result;
    }

    //--- Hook thread

    static DWORD WINAPI ThreadMain(void* self) {
        // Answering the system at once is all this thread does.
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        static_cast<Service*>(self)->Loop();
        return 0;
    }

    void Loop() {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before anyone posts to it
        SetEvent(ready_.get());
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == kCommandMessage && msg.hwnd == nullptr) {
                auto* command = reinterpret_cast<Command*>(msg.lParam);
                command->result = Carry(*command);
                SetEvent(command->done);
                continue;
            }
            DispatchMessageW(&msg);
        }
        sinks_.clear();
        Install(0);
    }

    bool Carry(const Command& c) {
        switch (c.op) {
            case Command::Op::Add: {
                if (!Install(Wanted() | c.kinds)) {
                    Install(Wanted());
                    return false;
                }
                sinks_.push_back({c.sink, c.kinds});
                return true;
            }
            case Command::Op::Remove: {
                const auto it =
                    std::find_if(sinks_.begin(), sinks_.end(), [&](const Entry& e) { return e.sink == c.sink; });
                if (it == sinks_.end()) return false;
                sinks_.erase(it);
                Install(Wanted());
                return true;
            }
            case Command::Op::Drop:
                keyboard_.reset();
                mouse_.reset();
                return true;
        }
        return false;
    }

    unsigned Wanted() const {
        unsigned kinds = 0;
        for (const Entry& e : sinks_)
            kinds |= e.kinds;
        return kinds;
    }

    // The hooks of `kinds` are in, and no others. False when the system refused one.
    bool Install(unsigned kinds) {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        if (!(kinds & kKeyboard)) keyboard_.reset();
        if (!(kinds & kMouse)) mouse_.reset();
        if ((kinds & kKeyboard) && !keyboard_)
            keyboard_.reset(SetWindowsHookExW(WH_KEYBOARD_LL, &HookProc<KBDLLHOOKSTRUCT, kKeyboard>, instance, 0));
        if ((kinds & kMouse) && !mouse_)
            mouse_.reset(SetWindowsHookExW(WH_MOUSE_LL, &HookProc<MSLLHOOKSTRUCT, kMouse>, instance, 0));
        installed_.store((keyboard_ ? kKeyboard : 0u) | (mouse_ ? kMouse : 0u), std::memory_order_release);
        return (!(kinds & kKeyboard) || keyboard_) && (!(kinds & kMouse) || mouse_);
    }

    // One hook procedure for either kind: the probe it sent comes back counted and kept from everyone;
    // anything else goes to the sinks of that kind, and is kept when one of them keeps it.
    template <class Event, unsigned kKind>
    static LRESULT CALLBACK HookProc(int code, WPARAM wp, LPARAM lp) {
        if (code == HC_ACTION && Instance().Dispatch<kKind>(wp, *reinterpret_cast<const Event*>(lp))) return 1;
        return CallNextHookEx(nullptr, code, wp, lp);
    }

    static bool IsProbe(WPARAM, const KBDLLHOOKSTRUCT& event) {
        return event.dwExtraInfo == kProbeMark && event.vkCode == kProbeKey && (event.flags & LLKHF_INJECTED);
    }
    static bool IsProbe(WPARAM wp, const MSLLHOOKSTRUCT& event) {
        return event.dwExtraInfo == kProbeMark && wp == WM_MOUSEMOVE && (event.flags & LLMHF_INJECTED);
    }
    static bool Send(LowLevelSink& sink, WPARAM wp, const KBDLLHOOKSTRUCT& event) { return sink.OnKey(wp, event); }
    static bool Send(LowLevelSink& sink, WPARAM wp, const MSLLHOOKSTRUCT& event) { return sink.OnMouse(wp, event); }

    template <unsigned kKind, class Event>
    bool Dispatch(WPARAM wp, const Event& event) {
        if (IsProbe(wp, event)) {
            (kKind == kKeyboard ? keyProbes_ : mouseProbes_).fetch_add(1);
            return true;
        }
        bool kept = false;
        for (const Entry& e : sinks_)
            if (e.kinds & kKind) GuardedCall([&] { kept = Send(*e.sink, wp, event) || kept; });
        return kept;
    }

    struct Entry {
        LowLevelSink* sink;
        unsigned kinds;
    };

    // Callers' side.
    std::mutex callers_;
    UniqueKernelHandle thread_, ready_;
    DWORD threadId_ = 0;
    int users_ = 0;
    uint64_t keySent_ = 0, mouseSent_ = 0;  // StillCalled's caller only

    // Hook thread only, but for the counts.
    std::vector<Entry> sinks_;
    UniqueHook keyboard_, mouse_;
    std::atomic<unsigned> installed_{0};
    std::atomic<uint64_t> keyProbes_{0}, mouseProbes_{0};
};

}  // namespace

bool Add(LowLevelSink& sink, unsigned kinds) {
    return Service::Instance().Add(sink, kinds);
}

void Remove(LowLevelSink& sink) {
    Service::Instance().Remove(sink);
}

bool StillCalled() {
    return Service::Instance().StillCalled();
}

void DropHooksForTesting() {
    Service::Instance().Drop();
}

}  // namespace low_level_hooks

}  // namespace rt
