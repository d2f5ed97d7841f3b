#include "runtime/system_win.h"

#include "runtime/move_failsafe_win.h"
#include "texts/texts.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace rt {

namespace {
// The box's own buttons in English when the interface is, where the system has them; otherwise the
// system's language, as always.
WORD ButtonsLanguage() {
    return texts::CurrentLanguage() == texts::Language::English ? MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)
                                                                : LANG_NEUTRAL;
}
}  // namespace

void MessageBoxes::Show(std::wstring_view text, std::wstring_view title, MessageIcon icon) {
    const std::wstring t(text), c(title);
    // Task-modal like the form runtime's own boxes: every window of the program waits, timers go on.
    MessageBoxExW(nullptr, t.c_str(), c.c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | static_cast<UINT>(icon),
                  ButtonsLanguage());
}

Answer MessageBoxes::Ask(std::wstring_view text, std::wstring_view title) {
    const std::wstring t(text), c(title);
    const int chosen =
        MessageBoxExW(nullptr, t.c_str(), c.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL | MB_SETFOREGROUND,
                      ButtonsLanguage());
    return chosen == IDYES ? Answer::Yes : chosen == IDNO ? Answer::No : Answer::Cancel;
}

namespace {
bool IsMouseMessage(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK);
}

bool IsButtonUp(UINT msg) {
    switch (msg) {
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_XBUTTONUP:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONUP:
        case WM_NCMBUTTONUP:
        case WM_NCXBUTTONUP: return true;
        default: return false;
    }
}
}  // namespace

void SystemInput::MouseEvent(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) {
    ::mouse_event(flags, dx, dy, data, extra != 0 ? extra : kOwnInputMark);
}

DWORD ExtendedKeyFlag(BYTE key) {
    switch (key) {
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_DIVIDE:
        case VK_NUMLOCK:
        case VK_RCONTROL:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS:
        case VK_SNAPSHOT: return KEYEVENTF_EXTENDEDKEY;
        default: return 0;
    }
}

void SystemInput::KeyEvent(BYTE key, DWORD flags, ULONG_PTR extra) {
    const BYTE scan = static_cast<BYTE>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    ::keybd_event(key, scan, flags, extra != 0 ? extra : kOwnInputMark);
}

void DropOwnQueuedClicks() {
    // Only from the head: the user's own input, and everything behind it, stays. Bounded, should the
    // queue change between the look and the removal.
    MSG msg;
    bool releaseDropped = false;
    for (int i = 0; i < 1000; ++i) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_INPUT | PM_NOYIELD)) break;
        if (!IsMouseMessage(msg.message) || GetMessageExtraInfo() != static_cast<LPARAM>(kOwnInputMark)) break;
        releaseDropped = releaseDropped || IsButtonUp(msg.message);
        PeekMessageW(&msg, nullptr, msg.message, msg.message, PM_REMOVE | PM_QS_INPUT | PM_NOYIELD);
    }
    // A press of ours already taken whose release is gone: the control it pressed lets go.
    if (releaseDropped && GetCapture() != nullptr) ReleaseCapture();
}
void SystemInput::UnicodeText(const wchar_t* units, size_t count, ULONG_PTR extra) {
    INPUT inputs[4] = {};
    const size_t n = std::min<size_t>(count, 2);
    for (size_t i = 0; i < n * 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wScan = units[i / 2];
        inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i % 2 ? KEYEVENTF_KEYUP : 0);
        inputs[i].ki.dwExtraInfo = extra != 0 ? extra : kOwnInputMark;
    }
    // Down, up for one unit; a pair goes down, down, up, up, as a keyboard's IME sends it.
    if (n == 2) std::swap(inputs[1], inputs[2]);
    ::SendInput(static_cast<UINT>(n * 2), inputs, sizeof(INPUT));
}

void SystemInput::SetCursorPos(int x, int y) {
    NoteOwnCursorMove(x, y);  // before the move, whose own events may come at once
    ::SetCursorPos(x, y);
}
POINT SystemInput::GetCursorPos() {
    POINT p{};
    ::GetCursorPos(&p);
    return p;
}
int SystemInput::GetSystemMetrics(int index) {
    return ::GetSystemMetrics(index);
}

namespace {
int ShowCommand(BrowserWindow window) {
    return window == BrowserWindow::Hidden ? SW_HIDE : SW_SHOWNORMAL;
}
}  // namespace

bool Browser::Start(const std::wstring& program, const std::wstring& argument, BrowserWindow window) {
    // The address is one quoted argument, so nothing in it can add switches or commands.
    std::wstring commandLine = L"\"" + program + L"\" \"" + argument + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(ShowCommand(window));
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

bool Browser::OpenDefault(const std::wstring& address, BrowserWindow window, HWND owner) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, ShowCommand(window)));
    return result > 32;
}

namespace {
std::vector<std::pair<const void*, void (*)(const void*)>> g_cleanups;
}

void AddExitCleanup(const void* key, void (*cleanup)(const void*)) {
    RemoveExitCleanup(key);
    g_cleanups.emplace_back(key, cleanup);
}

void RemoveExitCleanup(const void* key) {
    std::erase_if(g_cleanups, [key](const auto& c) { return c.first == key; });
}

void RunExitCleanups() {
    auto cleanups = std::move(g_cleanups);
    g_cleanups.clear();
    for (auto it = cleanups.rbegin(); it != cleanups.rend(); ++it)
        it->second(it->first);
}

void ProcessControl::EndProcess(UINT code) {
    RunExitCleanups();
    ExitProcess(code);
}

namespace {
MessageBoxes g_realMessages;
SystemInput g_realInput;
Browser g_realBrowser;
ProcessControl g_realProcess;

MessageBoxes* g_messages = &g_realMessages;
SystemInput* g_input = &g_realInput;
Browser* g_browser = &g_realBrowser;
ProcessControl* g_process = &g_realProcess;

}  // namespace

bool SystemInput::CallableFromAnyThread() const {
    return this == &g_realInput;  // the system's input functions are safe on any thread
}

namespace {
template <typename T>
T* Swap(T*& slot, T* replacement, T& real) {
    T* previous = slot;
    slot = replacement ? replacement : &real;
    return previous;
}
}  // namespace

MessageBoxes& Messages() {
    return *g_messages;
}
SystemInput& Input() {
    return *g_input;
}
Browser& Browsers() {
    return *g_browser;
}
ProcessControl& Process() {
    return *g_process;
}

MessageBoxes* SetMessageBoxes(MessageBoxes* r) {
    return Swap(g_messages, r, g_realMessages);
}
SystemInput* SetSystemInput(SystemInput* r) {
    return Swap(g_input, r, g_realInput);
}
Browser* SetBrowser(Browser* r) {
    return Swap(g_browser, r, g_realBrowser);
}
ProcessControl* SetProcessControl(ProcessControl* r) {
    return Swap(g_process, r, g_realProcess);
}

}  // namespace rt
