#include "runtime/input_gate_win.h"

namespace rt {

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
    AddExitCleanup(this, CloseAtExit);
}

InputGate::~InputGate() {
    RemoveExitCleanup(this);
    Close();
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

void InputGate::Close() {
    const Lock lock(lock_);
    open_ = false;
    const HeldInput::Releases releases = held_.TakeReleases();
    for (const uint32_t flags : releases.mouse)
        Input().MouseEvent(flags, 0, 0, 0, 0);
    for (const uint8_t key : releases.keys)
        Input().KeyEvent(key, KEYEVENTF_KEYUP | ExtendedKeyFlag(key), 0);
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
    input.MouseEvent(allowed, 0, 0, 0, 0);
    held_.NoteMouse(allowed);
}

void InputGate::KeyEvent(SystemInput& input, BYTE key, bool up) {
    const Lock lock(lock_);
    if (!held_.KeyAllowed(key, up, open_)) return;
    input.KeyEvent(key, (up ? KEYEVENTF_KEYUP : 0) | ExtendedKeyFlag(key), 0);
    held_.NoteKey(key, up);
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
