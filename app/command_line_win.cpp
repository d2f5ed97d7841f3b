#include "app/command_line_win.h"

#include <shellapi.h>

#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <variant>

#include "app/command_line.h"
#include "app/main_window_win.h"
#include "app/sequence/sequence_file.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "texts/texts.h"

namespace app {

namespace {

constexpr wchar_t kHandOffMark[] = L"Vorlim.HandOff";
// How long a second start looks for a first one that is still starting.
constexpr int kFindAttempts = 20;
constexpr DWORD kFindPauseMs = 100;
constexpr UINT kSendTimeoutMs = 5000;
// Far more than a person or a script starts at once; a flood past it is refused, not kept.
constexpr size_t kMaxWaitingHandOffs = 32;

struct HandedOver {
    CommandLine line;
    sequence::Sequence steps;  // its --sequence file's, as the second start read them
};
std::deque<HandedOver> g_handedOver;  // taken, waiting for the main window's own message

// The command line of a hand-over, with the steps its --sequence needs (which only the steps' hand-over
// brings), or nullopt.
std::optional<HandedOver> Decoded(const COPYDATASTRUCT& data) {
    const auto* bytes = static_cast<const uint8_t*>(data.lpData);
    const size_t size = bytes ? data.cbData : 0;
    HandedOver taken;
    std::optional<std::vector<std::u16string>> args;
    if (data.dwData == kHandOffTag) {
        args = DecodeHandOff(bytes, size);
    } else if (data.dwData == kStepsHandOffTag && size >= sizeof(uint32_t)) {
        uint32_t argBytes = 0;
        std::memcpy(&argBytes, bytes, sizeof argBytes);
        if (argBytes > size - sizeof argBytes) return std::nullopt;
        args = DecodeHandOff(bytes + sizeof argBytes, argBytes);
        const std::string_view text(reinterpret_cast<const char*>(bytes) + sizeof argBytes + argBytes,
                                    size - sizeof argBytes - argBytes);
        auto parsed = sequence::ParseSequence(text);
        if (auto* steps = std::get_if<sequence::Sequence>(&parsed)) taken.steps = std::move(*steps);
    } else {
        return std::nullopt;
    }
    if (!args) return std::nullopt;
    auto parsed = ParseCommandLine(*args);
    auto* line = std::get_if<CommandLine>(&parsed);
    if (!line || line->help || line->sequenceFile.has_value() == taken.steps.empty()) return std::nullopt;
    taken.line = std::move(*line);
    return taken;
}

bool WriteTo(HANDLE out, std::u16string_view text) {
    if (!out || out == INVALID_HANDLE_VALUE || GetFileType(out) == FILE_TYPE_UNKNOWN) return false;
    const std::wstring wide = rt::ToWide(text);
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(out, &mode))
        return WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != FALSE;
    // A pipe or a file: UTF-8 bytes.
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
    return WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE;
}

// The text where the stream goes, else on the console that started the program, else in a message box.
void Tell(DWORD stream, std::u16string_view text, rt::MessageIcon icon) {
    if (WriteTo(GetStdHandle(stream), text)) return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = WriteTo(console, text);
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
        FreeConsole();
        if (written) return;
    }
    rt::ShowMessage(rt::ToWide(text), L"VorlimV2.0", icon);
}

BOOL CALLBACK FindMark(HWND hwnd, LPARAM found) {
    if (!GetPropW(hwnd, kHandOffMark)) return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

HWND FindMarkedWindow() {
    HWND found = nullptr;
    EnumWindows(FindMark, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

std::vector<std::u16string> ProgramArguments() {
    int n = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &n);
    std::vector<std::u16string> args;
    for (int i = 1; argv && i < n; ++i)
        args.push_back(rt::ToU16(argv[i]));
    if (argv) LocalFree(argv);
    return args;
}

void TellUser(std::u16string_view text) {
    Tell(STD_OUTPUT_HANDLE, text, rt::MessageIcon::Information);
}

void TellError(std::u16string_view text) {
    // A stream's reader (a script, a console) expects each message to end its line.
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!text.ends_with(u'\n') && err && err != INVALID_HANDLE_VALUE && GetFileType(err) != FILE_TYPE_UNKNOWN)
        return Tell(STD_ERROR_HANDLE, std::u16string(text) + u"\n", rt::MessageIcon::Exclamation);
    Tell(STD_ERROR_HANDLE, text, rt::MessageIcon::Exclamation);
}

void MarkForHandOff(HWND mainWindow) {
    if (mainWindow) SetPropW(mainWindow, kHandOffMark, reinterpret_cast<HANDLE>(1));
}

void UnmarkForHandOff(HWND mainWindow) {
    if (mainWindow) RemovePropW(mainWindow, kHandOffMark);
}

std::vector<uint8_t> EncodeStepsHandOff(const std::vector<std::u16string>& args, const sequence::Sequence& steps) {
    const std::vector<char16_t> block = EncodeHandOff(args);
    const auto argBytes = static_cast<uint32_t>(block.size() * sizeof(char16_t));
    const std::string text = sequence::FormatSequence(steps);
    std::vector<uint8_t> out(sizeof argBytes + argBytes + text.size());
    std::memcpy(out.data(), &argBytes, sizeof argBytes);
    std::memcpy(out.data() + sizeof argBytes, block.data(), argBytes);
    std::memcpy(out.data() + sizeof argBytes + argBytes, text.data(), text.size());
    return out;
}

bool HandOver(const std::vector<std::u16string>& args, const sequence::Sequence& steps) {
    HWND target = nullptr;
    for (int i = 0; i < kFindAttempts && !(target = FindMarkedWindow()); ++i)
        Sleep(kFindPauseMs);
    if (!target) return false;
    std::vector<char16_t> block = EncodeHandOff(args);
    if (!FitsHandOff(block.size())) {
        TellError(texts::Get(texts::Name::HandOffTooLong));
        return false;
    }
    std::vector<uint8_t> withSteps;
    if (!steps.empty()) withSteps = EncodeStepsHandOff(args, steps);
    COPYDATASTRUCT data{kHandOffTag, static_cast<DWORD>(block.size() * sizeof(char16_t)), block.data()};
    if (!steps.empty()) data = {kStepsHandOffTag, static_cast<DWORD>(withSteps.size()), withSteps.data()};
    DWORD_PTR answer = FALSE;
    const LRESULT sent = SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                                             kSendTimeoutMs, &answer);
    if (sent && answer == TRUE) return true;
    TellError(texts::Get(texts::Name::HandOffRefused));
    return false;
}

bool AcceptHandOff(Form1& form1, const COPYDATASTRUCT* data) {
    if (!data || g_handedOver.size() >= kMaxWaitingHandOffs) return false;
    auto taken = Decoded(*data);
    if (!taken) return false;
    g_handedOver.push_back(std::move(*taken));
    // Applied once the sender has its answer: a message box that --start may show waits for nobody.
    PostMessageW(form1.existingHwnd(), kApplyHandOffMessage, 0, 0);
    return true;
}

void ApplyHandedOver(Form1& form1) {
    while (!g_handedOver.empty()) {
        const HandedOver taken = std::move(g_handedOver.front());
        g_handedOver.pop_front();
        form1.ApplyCommandLine(taken.line, taken.steps);
    }
}

}  // namespace app
