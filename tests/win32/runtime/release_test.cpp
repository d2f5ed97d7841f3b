// The releases that must not fail: a stop lets go of everything held also when no memory can be had,
// and a process that ends by a crash or std::terminate, with no clean-up, lets go of what it held.

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "runtime/input_gate_win.h"
#include "runtime/system_win.h"
#include "tests/common/allocation_watch.h"

namespace {

// A stand-in that notes calls in storage of its own, so that it allocates nothing.
class FixedRecorder : public rt::SystemInput {
  public:
    FixedRecorder() : previous_(rt::SetSystemInput(this)) {}
    ~FixedRecorder() override { rt::SetSystemInput(previous_); }
    void MouseEvent(DWORD flags, DWORD, DWORD, DWORD, ULONG_PTR) override { Note(flags, 0); }
    void KeyEvent(BYTE key, DWORD flags, ULONG_PTR) override { Note(flags, key); }

    struct Call {
        DWORD flags;
        BYTE key;
        bool operator==(const Call&) const = default;
    };
    std::array<Call, 32> calls{};
    size_t count = 0;

  private:
    void Note(DWORD flags, BYTE key) {
        if (count < calls.size()) calls[count++] = {flags, key};
    }
    rt::SystemInput* previous_;
};

TEST(Releases, AStopLetsGoOfEverythingAlsoWhenNoMemoryCanBeHad) {
    FixedRecorder input;
    rt::InputGate gate;
    testing_support::allocations::failing = true;  // the presses too are noted without allocating
    gate.MouseEvent(MOUSEEVENTF_LEFTDOWN);
    gate.MouseEvent(MOUSEEVENTF_MIDDLEDOWN);
    for (const BYTE key : {BYTE{VK_CONTROL}, BYTE{VK_SHIFT}, BYTE{'A'}})
        gate.KeyEvent(key, false);
    gate.KeyEvent(VK_SHIFT, true);
    gate.KeyEvent(VK_SHIFT, false);
    const size_t pressed = input.count;
    gate.Close();
    testing_support::allocations::failing = false;
    ASSERT_EQ(pressed, 7u);
    const std::array<FixedRecorder::Call, 5> released = {{{MOUSEEVENTF_LEFTUP, 0},
                                                          {MOUSEEVENTF_MIDDLEUP, 0},
                                                          {KEYEVENTF_KEYUP, VK_SHIFT},
                                                          {KEYEVENTF_KEYUP, 'A'},
                                                          {KEYEVENTF_KEYUP, VK_CONTROL}}};
    ASSERT_EQ(input.count, pressed + released.size());
    for (size_t i = 0; i < released.size(); ++i)
        EXPECT_EQ(input.calls[pressed + i], released[i]) << "release " << i << ", the last pressed first";
    EXPECT_FALSE(gate.AnyHeld());
}

bool ShiftDown() {
    return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
}

TEST(Releases, AProcessThatCrashesOrTerminatesMidHoldLetsGo) {
    for (const wchar_t* end : {L"terminate", L"fault"}) {
        const std::wstring tag = std::to_wstring(GetCurrentProcessId()) + end;
        const std::wstring readyName = L"VorlimCrashReady" + tag, goName = L"VorlimCrashGo" + tag;
        const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
        const HANDLE go = CreateEventW(nullptr, TRUE, FALSE, goName.c_str());
        ASSERT_TRUE(ready && go);
        std::wstring exe = L"Z:" VORLIM_TEST_TOOLS L"/crash_hold.exe";
        for (wchar_t& c : exe)
            if (c == L'/') c = L'\\';
        std::wstring line = L"\"" + exe + L"\" " + end + L" " + readyName + L" " + goName;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION child{};
        ASSERT_TRUE(CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &child))
            << end;
        CloseHandle(child.hThread);
        EXPECT_EQ(WaitForSingleObject(ready, 10'000), WAIT_OBJECT_0) << end;
        EXPECT_TRUE(ShiftDown()) << end << ": held by the child";
        SetEvent(go);
        EXPECT_EQ(WaitForSingleObject(child.hProcess, 30'000), WAIT_OBJECT_0) << end;
        DWORD code = 0;
        GetExitCodeProcess(child.hProcess, &code);
        EXPECT_NE(code, 0u) << end << ": it did not end normally";
        EXPECT_FALSE(ShiftDown()) << end << ": let go of before the process ended";
        CloseHandle(child.hProcess);
        CloseHandle(ready);
        CloseHandle(go);
        if (ShiftDown()) keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);  // for what comes after
    }
}

}  // namespace
