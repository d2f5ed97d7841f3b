#include "tray/tray_balloon_win.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

#include "runtime/form_win.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "tray/notify_text.h"

namespace tray::Module6 {

namespace {

#if defined(_WIN32) && !defined(_WIN64)
static_assert(NOTIFYICONDATAA_V2_SIZE == 488, "the extended ANSI record is 488 bytes on 32-bit Windows");
#endif

// The module-wide record, reused by every call.
NOTIFYICONDATAA g_record{};
std::vector<HWND> g_added;

template <size_t N>
void Fill(CHAR (&field)[N], std::wstring_view text) {
    tray::FillNotifyText(rt::ToAnsi(text), reinterpret_cast<uint8_t*>(field), N, rt::IsAnsiLeadByte);
}

}  // namespace

void ShowTrayBalloon(rt::Form& window, std::wstring_view text, std::wstring_view title, std::wstring_view tip) {
    HWND hwnd = window.hwnd();
    g_record.cbSize = NOTIFYICONDATAA_V2_SIZE;
    g_record.hWnd = hwnd;
    g_record.uID = 1;
    g_record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
    g_record.hIcon = window.icon();
    Fill(g_record.szTip, tip);
    g_record.dwState = 0;
    g_record.dwStateMask = 0;
    Fill(g_record.szInfo, text);
    g_record.uTimeout = 12000;
    Fill(g_record.szInfoTitle, title);
    g_record.dwInfoFlags = NIIF_INFO;
    if (Shell_NotifyIconA(NIM_ADD, &g_record)) {
        g_added.push_back(hwnd);
        rt::AddExitCleanup(&g_added, [](const void*) { RemoveTrayBalloons(); });
    }
}

void RemoveTrayBalloons() {
    for (HWND hwnd : g_added) {
        NOTIFYICONDATAA record{};
        record.cbSize = NOTIFYICONDATAA_V2_SIZE;
        record.hWnd = hwnd;
        record.uID = 1;
        Shell_NotifyIconA(NIM_DELETE, &record);
    }
    g_added.clear();
}

std::span<const uint8_t> BalloonRecordForTesting() {
    return {reinterpret_cast<const uint8_t*>(&g_record), NOTIFYICONDATAA_V2_SIZE};
}

}  // namespace tray::Module6
