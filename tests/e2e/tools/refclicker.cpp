// refclicker: a plain clicker to measure the program against, in the same moments and under the same load.
// Usage: refclicker MS SECONDS X Y W H; prints "ready" when it has started.
// For SECONDS it clicks with the left button at the deadlines start + k * MS while the pointer is within the
// rectangle X Y W H (the click target), its clicks tagged for the target. One thread sleeps towards the next
// deadline (the thread delay, in 100 ns units, under the 1 ms system timer) and on waking clicks once for
// each deadline passed, back to back, as far as they lie within 20 ms; older ones are dropped. That is the
// rule the program keeps, in the plainest form: what it gets shows what the machine allows at that moment.

#include <windows.h>
#include <timeapi.h>

#include <cstdint>
#include <cstdlib>

#include "reference_tag.h"

namespace {
using DelayFn = LONG(NTAPI*)(BOOLEAN, PLARGE_INTEGER);

int64_t Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) return 2;
    const int ms = std::atoi(argv[1]);
    const double seconds = std::atof(argv[2]);
    const RECT area{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[3]) + std::atoi(argv[5]),
                    std::atoi(argv[4]) + std::atoi(argv[6])};
    const auto delay = reinterpret_cast<DelayFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDelayExecution")));
    if (ms <= 0 || !delay) return 2;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const int64_t step = frequency.QuadPart * ms / 1000;
    const int64_t cap = frequency.QuadPart * 20 / 1000;
    const int64_t start = Now();
    const int64_t end = start + static_cast<int64_t>(seconds * static_cast<double>(frequency.QuadPart));
    timeBeginPeriod(1);
    // Tells the script it is running: it may start the program's clicks.
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &written, nullptr);
    for (int64_t next = start + step;;) {
        const int64_t now = Now();
        if (now >= end) break;
        if (now < next) {
            LARGE_INTEGER wait;
            wait.QuadPart = -((next - now) * 10'000'000 / frequency.QuadPart + 1);
            delay(FALSE, &wait);
            continue;
        }
        if (now - next > cap) next += (now - next - cap) / step * step;
        for (POINT p; next <= now; next += step) {
            if (GetCursorPos(&p) && PtInRect(&area, p)) {
                mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP, 0, 0, 0, kReferenceTag);
            }
        }
    }
    timeEndPeriod(1);
    return 0;
}
