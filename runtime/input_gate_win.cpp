#include "runtime/input_gate_win.h"

#include <atomic>

namespace rt {

namespace {

// The gates alive, for a crash: a fixed table, as nothing may be allocated then.
constexpr size_t kMaxGates = 8;
std::atomic<InputGate*> g_gates[kMaxGates];

void Register(InputGate* gate, InputGate* instead) noexcept {
    for (std::atomic<InputGate*>& slot : g_gates) {
        InputGate* expected = instead;
        if (slot.compare_exchange_strong(expected, gate)) return;
    }
}

LONG WINAPI ReleaseOnUnhandledException(EXCEPTION_POINTERS*) {
    ReleaseHeldInputNow();
    return EXCEPTION_CONTINUE_SEARCH;  // the system's own handling goes on
}

}  // namespace

// The calls go out under the lock, so that a close waits for a press in progress on another thread.
class InputGate::Lock {
  public:
    explicit Lock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Lock() { ReleaseSRWLockExclusive(&lock_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    SRWLOCK& lock_;
};

InputGate::InputGate() {
    Register(this, nullptr);
    AddExitCleanup(this, CloseAtExit);
}

InputGate::~InputGate() {
    RemoveExitCleanup(this);
    Close();
    Register(nullptr, this);
}

void InputGate::CloseAtExit(const void* gate) {
    const_cast<InputGate*>(static_cast<const InputGate*>(gate))->Close();
}

void InputGate::Open() {
    {
        const Lock lock(lock_);
        open_ = true;
    }
    // The latest clean-up runs first: a process that ends at once lets go of the buttons before
    // anything else.
    AddExitCleanup(this, CloseAtExit);
}

void InputGate::Close() noexcept {
    const Lock lock(lock_);
    open_ = false;
    ReleaseHeld(Input());
}

// Each release goes out even when one before it failed.
void InputGate::ReleaseHeld(SystemInput& input) noexcept {
    held_.ReleaseAll(
        [&](uint32_t flags) {
            try {
                input.MouseEvent(flags, 0, 0, 0, 0);
            } catch (...) {
            }
        },
        [&](uint8_t key) {
            try {
                input.KeyEvent(key, KEYEVENTF_KEYUP | ExtendedKeyFlag(key), 0);
            } catch (...) {
            }
        });
}

void ReleaseHeldInputNow() noexcept {
    for (std::atomic<InputGate*>& slot : g_gates) {
        InputGate* gate = slot.load();
        if (!gate) continue;
        // A thread that crashed holding the lock never lets it go: wait a moment, then go ahead.
        bool locked = false;
        for (int i = 0; i < 50 && !(locked = TryAcquireSRWLockExclusive(&gate->lock_)); ++i)
            Sleep(1);
        gate->open_ = false;
        gate->ReleaseHeld(Input());
        if (locked) ReleaseSRWLockExclusive(&gate->lock_);
    }
}

void ReleaseHeldInputOnCrash() noexcept {
    SetUnhandledExceptionFilter(ReleaseOnUnhandledException);
}

bool InputGate::IsOpen() const {
    const Lock lock(lock_);
    return open_;
}

bool InputGate::AnyHeld() const {
    const Lock lock(lock_);
    return held_.AnyHeld();
}

void InputGate::MouseEvent(SystemInput& input, DWORD flags) {
    const Lock lock(lock_);
    const uint32_t allowed = held_.Allowed(flags, open_);
    if (allowed == 0) return;
    held_.NoteMouse(allowed);  // noted first: a press can never be down unnoted
    input.MouseEvent(allowed, 0, 0, 0, 0);
}

void InputGate::KeyEvent(SystemInput& input, BYTE key, bool up) {
    const Lock lock(lock_);
    if (!held_.KeyAllowed(key, up, open_)) return;
    held_.NoteKey(key, up);  // noted first: a key can never be down unnoted
    input.KeyEvent(key, (up ? KEYEVENTF_KEYUP : 0) | ExtendedKeyFlag(key), 0);
}

void InputGate::Wheel(SystemInput& input, bool horizontal, int delta) {
    const Lock lock(lock_);
    if (open_)
        input.MouseEvent(horizontal ? MOUSEEVENTF_HWHEEL : MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta), 0);
}

void InputGate::UnicodeChar(SystemInput& input, const wchar_t* units, size_t count) {
    const Lock lock(lock_);
    if (open_) input.UnicodeText(units, count, 0);
}

void InputGate::MoveCursor(SystemInput& input, int x, int y) {
    const Lock lock(lock_);
    if (open_) input.SetCursorPos(x, y);
}

}  // namespace rt
