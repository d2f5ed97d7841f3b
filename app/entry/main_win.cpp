// Vorlim: the program's entry point.

#include <windows.h>

#include <optional>
#include <variant>

#include "app/command_line.h"
#include "app/command_line_win.h"
#include "app/main_window_win.h"
#include "app/forms_win.h"
#include "app/sequence/sequence_file_win.h"
#include "hotkeys/hotkey_store.h"
#include "hotkeys/settings_file_win.h"
#include "runtime/form_win.h"
#include "runtime/input_gate_win.h"
#include "runtime/single_instance_win.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // A crash lets go of what the program holds down before the system's own handling.
    rt::ReleaseHeldInputOnCrash();
    // Without arguments the program starts exactly as it always has.
    {
        // The chosen language before any text is made, the command line's messages too.
        hotkeys::Module5::IniFileStore store(L"setting.ini");
        texts::SetLanguage(hotkeys::LoadLanguage(store));
    }
    std::vector<std::u16string> args = app::ProgramArguments();
    std::optional<app::CommandLine> line;
    sequence::Sequence steps;  // the --sequence file's, read here once
    if (!args.empty()) {
        const auto parsed = app::ParseCommandLine(args);
        if (const auto* error = std::get_if<app::CommandLineError>(&parsed)) {
            app::TellError(app::CommandLineErrorText(*error));
            return 2;
        }
        line = std::get<app::CommandLine>(parsed);
        // For this run only, as the click options; its usage and messages too.
        if (line->language) texts::SetLanguage(*line->language);
        if (line->help) {
            app::TellUser(app::UsageText());
            return 0;
        }
        // A sequence file is read here first: a bad one ends this start, and a running copy is left alone.
        if (line->sequenceFile) {
            const std::wstring path = sequence::FullPath(rt::ToWide(*line->sequenceFile));
            const auto loaded = sequence::LoadSequenceFile(path);
            if (const auto* message = std::get_if<std::wstring>(&loaded)) {
                app::TellError(rt::ToU16(*message));
                return 2;
            }
            // The running copy may have another current folder.
            line->sequenceFile = rt::ToU16(path);
            args = app::WithSequenceFile(args, *line->sequenceFile);
            steps = std::move(std::get<sequence::Sequence>(loaded));
        }
        if (rt::AnotherInstanceIsRunning()) return app::HandOver(args, steps) ? 0 : 1;
        if (line->OnlyStops()) return 0;  // nothing runs, so nothing to stop: a script may stop "if running"
    }
    app::Forms forms;
    if (line && line->tray)
        forms.form1().Load();  // straight to the tray, never shown first
    else
        forms.form1().Show();
    if (line) forms.form1().ApplyCommandLine(*line, steps);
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
