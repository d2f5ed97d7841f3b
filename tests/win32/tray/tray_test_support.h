#pragma once
// Records every call to the shell's notification service and passes it on to the real one.

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "tray/systray_win.h"

namespace testing_support {

struct NotifyCall {
    DWORD message;
    NOTIFYICONDATAA record;
};

class NotifyRecorder {
  public:
    NotifyRecorder() : previous_(tray::OnSystray::SetNotifyFunctionForTesting(&Record)) { calls().clear(); }
    ~NotifyRecorder() { tray::OnSystray::SetNotifyFunctionForTesting(previous_); }
    static std::vector<NotifyCall>& calls() {
        static std::vector<NotifyCall> list;
        return list;
    }
    static int Count(DWORD message) {
        int n = 0;
        for (const auto& c : calls())
            n += c.message == message;
        return n;
    }

  private:
    static BOOL WINAPI Record(DWORD message, PNOTIFYICONDATAA record) {
        calls().push_back({message, *record});
        return Shell_NotifyIconA(message, record);
    }
    tray::OnSystray::NotifyFunction previous_;
};

}  // namespace testing_support
