// crash_hold: holds Shift down through an input gate, as a sequence's step would, then ends the way its
// argument names without any clean-up: "terminate" (std::terminate) or "fault" (an unhandled access
// violation). Usage: crash_hold terminate|fault READY-EVENT GO-EVENT; it sets READY once Shift is down
// and ends once GO is set.
#include <windows.h>

#include <cwchar>
#include <exception>

#include "runtime/input_gate_win.h"

namespace {

// The program's filter runs, then the process ends without starting the system's debugger.
LPTOP_LEVEL_EXCEPTION_FILTER g_program = nullptr;
LONG WINAPI EndQuietly(EXCEPTION_POINTERS* e) {
    if (g_program) g_program(e);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    rt::ReleaseHeldInputOnCrash();
    g_program = SetUnhandledExceptionFilter(EndQuietly);
    const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    const HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
    if (!ready || !go) return 3;
    static rt::InputGate gate;  // never destroyed: only the crash path may let go
    gate.KeyEvent(VK_SHIFT, false);
    SetEvent(ready);
    WaitForSingleObject(go, 10'000);
    if (std::wcscmp(argv[1], L"terminate") == 0) std::terminate();
    RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    return 0;
}
