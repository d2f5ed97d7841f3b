#include "app/sequence/sequence_recorder_win.h"

#include <chrono>

namespace sequence {

namespace {

// The one recording whose hooks are in (they are global to the thread; the system calls them statically).
SequenceRecorder* g_recording = nullptr;

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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

SequenceRecorder::SequenceRecorder(rt::Form& host) : endTimer_(host, 1) {
    endTimer_.onTick = [this] {
        endTimer_.SetEnabled(false);
        if (!Recording()) return;
        Sequence steps = Stop();
        if (onEnded) onEnded(std::move(steps));
    };
}

SequenceRecorder::~SequenceRecorder() {
    if (g_recording == this) g_recording = nullptr;
}

bool SequenceRecorder::Start() {
    if (Recording()) return true;
    if (g_recording) return false;  // another recording holds the hooks
    events_.clear();
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    escapeTaken_ = false;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    mouseHook_.reset(SetWindowsHookExW(WH_MOUSE_LL, &MouseProc, instance, 0));
    keyboardHook_.reset(SetWindowsHookExW(WH_KEYBOARD_LL, &KeyboardProc, instance, 0));
    if (!mouseHook_ || !keyboardHook_) {
        mouseHook_.reset();
        keyboardHook_.reset();
        return false;
    }
    g_recording = this;
    return true;
}

Sequence SequenceRecorder::Stop() {
    if (!Recording()) return {};
    mouseHook_.reset();
    keyboardHook_.reset();
    g_recording = nullptr;
    return StepsFromRecording(events_, NowUs(), SystemRecordingRules());
}

void SequenceRecorder::Add(const RawEvent& event) {
    if (events_.size() < kMaxEvents) events_.push_back(event);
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
        default: return false;
    }
    if (IsOurs(WindowFromPoint(event.pt))) return false;
    raw.timeUs = NowUs();
    raw.at = {event.pt.x, event.pt.y};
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
    if (!Recording() || (event.flags & (LLKHF_INJECTED | LLKHF_LOWER_IL_INJECTED)) || event.vkCode > 0xFF) return false;
    const auto vk = static_cast<uint8_t>(event.vkCode);
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool repeat = down && keyDown_[vk];
    keyDown_[vk] = down;
    if (vk == VK_ESCAPE) {
        // Meant for us: kept from the window it would reach, down and up.
        if (down && !repeat && HeldModifiers() == 0) {
            escapeTaken_ = true;
            EndSoon();
        }
        return std::exchange(escapeTaken_, escapeTaken_ && down);
    }
    if (!down || repeat || IsModifierKey(vk)) return false;
    const KeyCombo combo{vk, HeldModifiers()};
    if (stopKey_ && combo == *stopKey_) {
        EndSoon();
        return false;  // the hotkey itself still works
    }
    if (IsOurs(GetForegroundWindow())) return false;
    Add({RawEvent::Kind::Key, NowUs(), Button::Left, {}, combo});
    return false;
}

void SequenceRecorder::EndSoon() {
    endTimer_.SetEnabled(true);
}

LRESULT CALLBACK SequenceRecorder::MouseProc(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && g_recording && g_recording->OnMouse(wp, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lp)))
        return 1;
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK SequenceRecorder::KeyboardProc(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && g_recording && g_recording->OnKey(wp, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp)))
        return 1;
    return CallNextHookEx(nullptr, code, wp, lp);
}

RecordingRules SystemRecordingRules() {
    RecordingRules rules;
    rules.doubleClickMs = static_cast<int32_t>(GetDoubleClickTime());
    rules.doubleClickWidth = GetSystemMetrics(SM_CXDOUBLECLK);
    rules.doubleClickHeight = GetSystemMetrics(SM_CYDOUBLECLK);
    rules.dragWidth = GetSystemMetrics(SM_CXDRAG);
    rules.dragHeight = GetSystemMetrics(SM_CYDRAG);
    return rules;
}

}  // namespace sequence
