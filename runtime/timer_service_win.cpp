#include "runtime/timer_service_win.h"

#include <windows.h>

#include <map>

namespace rt::timing {

namespace {

// Window timers on one message-only window; the timer id is the key's address.
struct Service {
    HWND window = nullptr;
    std::map<UINT_PTR, std::function<void()>> ticks;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_TIMER) {
            auto& self = Instance();
            const auto it = self.ticks.find(wp);
            if (it != self.ticks.end()) {
                auto tick = it->second;  // the handler may stop or restart this timer
                tick();
            }
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    static Service& Instance() {
        static Service service;
        if (!service.window) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"VorlimTimerService";
            RegisterClassW(&wc);
            service.window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                             wc.hInstance, nullptr);
        }
        return service;
    }
};

}  // namespace

void Start(const void* key, int intervalMs, std::function<void()> tick) {
    auto& s = Service::Instance();
    const auto id = reinterpret_cast<UINT_PTR>(key);
    s.ticks[id] = std::move(tick);
    SetTimer(s.window, id, static_cast<UINT>(intervalMs), nullptr);
}

void Stop(const void* key) {
    auto& s = Service::Instance();
    const auto id = reinterpret_cast<UINT_PTR>(key);
    KillTimer(s.window, id);
    s.ticks.erase(id);  // a WM_TIMER already queued finds nothing to run
}

}  // namespace rt::timing
