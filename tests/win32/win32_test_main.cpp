#include <gtest/gtest.h>

#include "runtime/form_win.h"
#include "runtime/single_instance_win.h"
#include "win32_test_support.h"

namespace testing_support {

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (rt::TranslateFormKeys(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

void PumpFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    WaitUntil([&] { return std::chrono::steady_clock::now() >= end; }, time + std::chrono::seconds(1));
}

bool PointerOffOurWindows() {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    for (const POINT p : {POINT{w - 3, 3}, POINT{3, 3}, POINT{3, h - 3}, POINT{w / 2, 3}, POINT{w - 3, h / 2}}) {
        const HWND under = WindowFromPoint(p);
        if (under && GetWindowThreadProcessId(under, nullptr) == GetCurrentThreadId()) continue;
        // Under Wine the move reaches the X server later, and a motion event of before may put the
        // pointer back for a moment: wait until it reads where it was put, twice in a row.
        for (int tries = 0; tries < 3; ++tries) {
            SetCursorPos(p.x, p.y);
            int settled = 0;
            const bool there = WaitUntil(
                [&] {
                    POINT at{};
                    settled = GetCursorPos(&at) && at.x == p.x && at.y == p.y ? settled + 1 : 0;
                    return settled >= 2;
                },
                std::chrono::milliseconds(500));
            if (there) return true;
        }
        return false;
    }
    return false;
}

void TapKey(int vk) {
    INPUT in[2] = {};
    for (INPUT& key : in) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = static_cast<WORD>(vk);
        key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC));
    }
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

std::wstring WindowText(HWND hwnd) {
    wchar_t buffer[512];
    const int n = GetWindowTextW(hwnd, buffer, 512);
    return std::wstring(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace testing_support

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A running copy of the program must not count as another instance of the windows under test.
    rt::ResetInstanceCheckForTesting(L"Local\\VorlimTests." + std::to_wstring(GetCurrentProcessId()));
    return RUN_ALL_TESTS();
}
