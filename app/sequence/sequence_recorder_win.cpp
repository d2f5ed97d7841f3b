#include "app/sequence/sequence_recorder_win.h"

#include "runtime/dispatch_guard.h"
#include "runtime/window_support_win.h"

namespace sequence {

namespace {

constexpr UINT kEndMessage = WM_APP + 1;
constexpr UINT kEscapeUpMessage = WM_APP + 2;  // the Escape that ended a recording has come up

bool IsOurs(HWND hwnd) {
    DWORD process = 0;
    return hwnd && GetWindowThreadProcessId(hwnd, &process) && process == GetCurrentProcessId();
}

struct ModifierVk {
    uint8_t left, right;
    Modifier bit;
};
constexpr ModifierVk kModifierVks[] = {{VK_LWIN, VK_RWIN, kModWin},
                                       {VK_LCONTROL, VK_RCONTROL, kModCtrl},
                                       {VK_LMENU, VK_RMENU, kModAlt},
                                       {VK_LSHIFT, VK_RSHIFT, kModShift}};

bool IsModifierKey(DWORD vk) {
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) return true;
    for (const ModifierVk& m : kModifierVks)
        if (vk == m.left || vk == m.right) return true;
    return false;
}

}  // namespace

SequenceRecorder::SequenceRecorder(rt::Form& host) : hookCheck_(host, kHookCheckMs) {
    notices_.reset(rt::CreateMessageWindow(L"VorlimRecordingNotices", NoticeProc));
    if (notices_) SetWindowLongPtrW(notices_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    hookCheck_.onTick = [this] { CheckHooks(); };
}

SequenceRecorder::~SequenceRecorder() {
    if (hooked_) rt::low_level_hooks::Remove(*this);
}

bool SequenceRecorder::Start() {
    if (Recording()) return true;
    {
        const std::lock_guard<std::mutex> lock(lock_);
        events_.clear();
        std::fill(std::begin(keyDown_), std::end(keyDown_), false);
        escapeTaken_ = false;
        eventsCut_ = false;
        clock_ = {};
        endMs_.reset();
    }
    endAsked_ = false;
    cut_ = false;
    recording_ = true;
    if (!hooked_ && !rt::low_level_hooks::Add(*this, rt::low_level_hooks::kKeyboard | rt::low_level_hooks::kMouse)) {
        recording_ = false;
        return false;
    }
    hooked_ = true;
    rt::low_level_hooks::StillCalled();  // the first look-out goes in
    hookCheck_.SetEnabled(true);
    return true;
}

Sequence SequenceRecorder::Stop() {
    if (!Recording()) return {};
    hookCheck_.SetEnabled(false);
    recording_ = false;  // nothing more is kept
    bool escapeDown = false;
    std::vector<RawEvent> events;
    int64_t endMs = 0;
    {
        const std::lock_guard<std::mutex> lock(lock_);
        escapeDown = escapeTaken_;
        cut_ = eventsCut_;
        events.swap(events_);
        // Ended by a key: at that key's own stamp, as every time of the recording is.
        endMs = endMs_ ? *endMs_ : clock_.Ms(GetTickCount());
    }
    // The Escape that ended it is kept from the window it would reach up to its release, so the
    // hooks stay for that release.
    if (!escapeDown) Unhook();
    RecordedSteps recorded = StepsFromRecording(events, endMs * 1000, SystemRecordingRules());
    cut_ = cut_ || recorded.cut;
    return std::move(recorded.steps);
}

void SequenceRecorder::Unhook() {
    if (!std::exchange(hooked_, false)) return;
    rt::low_level_hooks::Remove(*this);  // no event comes in once it returns
}

void SequenceRecorder::SetStopKey(std::optional<KeyCombo> key) {
    const std::lock_guard<std::mutex> lock(lock_);
    stopKey_ = key;
}

size_t SequenceRecorder::eventCount() const {
    const std::lock_guard<std::mutex> lock(lock_);
    return events_.size();
}

void SequenceRecorder::End() {
    if (!Recording()) return;
    Sequence steps = Stop();
    if (onEnded) onEnded(std::move(steps));
}

// The hooks answer within the system's limit on their own thread; should they go all the same (the
// system removes a hook it takes for hung without a word), the recording ends here and says so.
void SequenceRecorder::CheckHooks() {
    if (!Recording() || rt::low_level_hooks::StillCalled()) return;
    End();
    if (onHooksLost) onHooksLost();
}

LRESULT CALLBACK SequenceRecorder::NoticeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kEscapeUpMessage) {
        if (auto* self = reinterpret_cast<SequenceRecorder*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            if (!self->Recording()) self->Unhook();
        return 0;
    }
    if (msg == kEndMessage) {
        if (auto* self = reinterpret_cast<SequenceRecorder*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
            self->endAsked_ = false;
            rt::GuardedCall([self] { self->End(); });
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// Under lock_. Past the bound the recording ends, cut, at the first event it cannot keep.
void SequenceRecorder::Add(const RawEvent& event) {
    if (!Recording()) return;
    if (events_.size() < kMaxEvents) return events_.push_back(event);
    eventsCut_ = true;
    EndAt(event.timeUs / 1000);
}

bool SequenceRecorder::OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event) {
    if (!Recording() || (event.flags & (LLMHF_INJECTED | LLMHF_LOWER_IL_INJECTED))) return false;
    RawEvent raw;
    switch (message) {
        case WM_LBUTTONDOWN: raw = {RawEvent::Kind::ButtonDown, 0, Button::Left, {}, {}}; break;
        case WM_LBUTTONUP: raw = {RawEvent::Kind::ButtonUp, 0, Button::Left, {}, {}}; break;
        case WM_RBUTTONDOWN: raw = {RawEvent::Kind::ButtonDown, 0, Button::Right, {}, {}}; break;
        case WM_RBUTTONUP: raw = {RawEvent::Kind::ButtonUp, 0, Button::Right, {}, {}}; break;
        case WM_MBUTTONDOWN: raw = {RawEvent::Kind::ButtonDown, 0, Button::Middle, {}, {}}; break;
        case WM_MBUTTONUP: raw = {RawEvent::Kind::ButtonUp, 0, Button::Middle, {}, {}}; break;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            raw.kind = RawEvent::Kind::Wheel;
            raw.delta = static_cast<short>(HIWORD(event.mouseData));
            raw.horizontal = message == WM_MOUSEHWHEEL;
            break;
        default: return false;
    }
    if (IsOurs(WindowFromPoint(event.pt))) return false;
    raw.at = {event.pt.x, event.pt.y};
    const std::lock_guard<std::mutex> lock(lock_);
    raw.timeUs = clock_.Ms(event.time) * 1000;
    Add(raw);
    return false;
}

uint8_t SequenceRecorder::HeldModifiers() const {
    uint8_t held = 0;
    for (const ModifierVk& m : kModifierVks)
        if (keyDown_[m.left] || keyDown_[m.right]) held |= m.bit;
    return held;
}

bool SequenceRecorder::OnKey(WPARAM message, const KBDLLHOOKSTRUCT& event) {
    if ((event.flags & (LLKHF_INJECTED | LLKHF_LOWER_IL_INJECTED)) || event.vkCode > 0xFF) return false;
    const auto vk = static_cast<uint8_t>(event.vkCode);
    const std::lock_guard<std::mutex> lock(lock_);
    if (!Recording()) {
        // Only the release of the Escape that ended the recording is still taken.
        if (vk != VK_ESCAPE || !escapeTaken_ || message == WM_KEYDOWN || message == WM_SYSKEYDOWN) return false;
        escapeTaken_ = false;
        PostMessageW(notices_.get(), kEscapeUpMessage, 0, 0);
        return true;
    }
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool repeat = down && keyDown_[vk];
    keyDown_[vk] = down;
    const int64_t ms = clock_.Ms(event.time);
    if (vk == VK_ESCAPE) {
        // Meant for us, whatever modifiers are held with it: kept from the window it would reach, down and up.
        if (down && !repeat) {
            escapeTaken_ = true;
            EndAt(ms);
        }
        return std::exchange(escapeTaken_, escapeTaken_ && down);
    }
    if (!down || repeat || IsModifierKey(vk)) return false;
    const KeyCombo combo{vk, HeldModifiers()};
    if (stopKey_ && combo == *stopKey_) {
        EndAt(ms);
        return false;  // the hotkey itself still works
    }
    if (IsOurs(GetForegroundWindow())) return false;
    Add({RawEvent::Kind::Key, ms * 1000, Button::Left, {}, combo});
    return false;
}

// The hook thread, under lock_: the recording ends at this stamp.
void SequenceRecorder::EndAt(int64_t ms) {
    if (!endMs_) endMs_ = ms;
    EndSoon();
}

// Either thread: the end is carried out on the GUI thread, once the hook has returned.
void SequenceRecorder::EndSoon() {
    if (!endAsked_.exchange(true)) PostMessageW(notices_.get(), kEndMessage, 0, 0);
}

// The system's distances at 96 DPI, and the DPI of each monitor. Looked up at run time: a system without
// per-monitor scaling has neither function, and there every monitor has the system's DPI.
RecordingRules SystemRecordingRules() {
    using MetricsForDpi = int(WINAPI*)(int, UINT);
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto metricsForDpi = reinterpret_cast<MetricsForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    // Loaded once for the program's life, as the system's own libraries are.
    static const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    static const auto dpiForMonitor = reinterpret_cast<DpiForMonitor>(
        reinterpret_cast<void*>(shcore ? GetProcAddress(shcore, "GetDpiForMonitor") : nullptr));
    const int systemDpi = rt::ScreenDpi(LOGPIXELSX);
    const auto at96 = [&](int metric) {
        return metricsForDpi ? metricsForDpi(metric, 96) : MulDiv(GetSystemMetrics(metric), 96, systemDpi);
    };
    RecordingRules rules;
    rules.doubleClickMs = static_cast<int32_t>(GetDoubleClickTime());
    rules.doubleClickWidth = at96(SM_CXDOUBLECLK);
    rules.doubleClickHeight = at96(SM_CYDOUBLECLK);
    rules.dragWidth = at96(SM_CXDRAG);
    rules.dragHeight = at96(SM_CYDRAG);
    rules.dpiAt = [systemDpi](Point p) {
        UINT dpiX = 0, dpiY = 0;
        constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
        HMONITOR monitor = MonitorFromPoint({p.x, p.y}, MONITOR_DEFAULTTONEAREST);
        if (dpiForMonitor && monitor && SUCCEEDED(dpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) && dpiX > 0)
            return static_cast<uint32_t>(dpiX);
        return static_cast<uint32_t>(systemDpi);
    };
    return rules;
}

}  // namespace sequence
