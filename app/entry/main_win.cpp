// Vorlim: the program's entry point.

#include <windows.h>

#include "app/main_window_win.h"
#include "app/forms_win.h"
#include "runtime/form_win.h"
#include "runtime/system_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    app::Forms forms;
    forms.form1().Show();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (rt::TranslateFormKeys(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The same clean-up as a process that ends at once: no icon of ours stays in the notification area.
    rt::RunExitCleanups();
    return static_cast<int>(msg.wParam);
}
