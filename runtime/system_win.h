#pragma once
// The seams to the system: the only places a test may stand in for the real thing.
// The program always uses the real functions; a test installs its own object and restores the old one.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

enum class MessageIcon : UINT {
    Error = MB_ICONERROR,              // 0x10
    Exclamation = MB_ICONEXCLAMATION,  // 0x30
    Information = MB_ICONINFORMATION,  // 0x40
};

// What a question's box answers.
enum class Answer { Yes, No, Cancel };

// Modal message boxes with one OK button, and questions with yes, no and cancel.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual void Show(std::wstring_view text, std::wstring_view title, MessageIcon icon);
    // Closing the box without a choice (Esc, its close button) answers Cancel.
    virtual Answer Ask(std::wstring_view text, std::wstring_view title);
};

// The extra information that marks the input the program synthesizes itself.
inline constexpr ULONG_PTR kOwnInputMark = 0x566f'726c;

// Synthesized input and the cursor. The real clicks and keys carry our mark (unless the caller gives
// extra information of its own), so that none of our windows acts on them.
class SystemInput {
  public:
    virtual ~SystemInput() = default;
    virtual void MouseEvent(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra);
    // A key goes down or up (KEYEVENTF_KEYUP, KEYEVENTF_EXTENDEDKEY in `flags`); the scan code is the key's own.
    virtual void KeyEvent(BYTE key, DWORD flags, ULONG_PTR extra);
    virtual void SetCursorPos(int x, int y);
    virtual POINT GetCursorPos();
    // Characters as Unicode input (VK_PACKET, so never a key combination), each unit down then up, in one
    // SendInput so that a surrogate pair arrives whole.
    virtual void UnicodeText(const wchar_t* units, size_t count, ULONG_PTR extra);
    virtual int GetSystemMetrics(int index);
    // Whether the click timer's timing thread may click through this seam itself, at the deadline: the
    // system's own input may; a stand-in only when it says so, as its calls then come from that thread.
    virtual bool CallableFromAnyThread() const;
};

// How a started browser shows itself: a normal window that takes the focus, or none at all.
enum class BrowserWindow { Normal, Hidden };

// Starting the web browser.
class Browser {
  public:
    virtual ~Browser() = default;
    // Starts `program` with one argument; returns false when it cannot be started.
    virtual bool Start(const std::wstring& program, const std::wstring& argument, BrowserWindow window);
    // The system's default handler for a web address, its window owned by `owner` (or none).
    virtual bool OpenDefault(const std::wstring& address, BrowserWindow window, HWND owner = nullptr);
};

// Ending the process "at once" (no further unloading). A test's stand-in records the call and returns,
// so callers return straight after it.
class ProcessControl {
  public:
    virtual ~ProcessControl() = default;
    virtual void EndProcess(UINT code);
};

// Work that must happen even when the process ends at once (removing notification-area icons).
// The real EndProcess runs them before the process goes.
void AddExitCleanup(const void* key, void (*cleanup)(const void* key));
void RemoveExitCleanup(const void* key);
void RunExitCleanups();

// KEYEVENTF_EXTENDEDKEY for the keys whose scan code has the extended prefix (arrows, Insert, Delete...),
// else 0: without it an arrow arrives as a keypad key.
DWORD ExtendedKeyFlag(BYTE key);

MessageBoxes& Messages();
SystemInput& Input();
Browser& Browsers();
ProcessControl& Process();

// Takes the program's own clicks that wait at the head of this thread's input out of the queue. After
// a stop, a click made just before it would otherwise still press a button of ours, such as the start
// button under the pointer (a hotkey is a posted message and is taken before waiting input).
void DropOwnQueuedClicks();

// Installs a stand-in and returns the previous object (pass nullptr to restore the real one).
MessageBoxes* SetMessageBoxes(MessageBoxes* replacement);
SystemInput* SetSystemInput(SystemInput* replacement);
Browser* SetBrowser(Browser* replacement);
ProcessControl* SetProcessControl(ProcessControl* replacement);

// Shorthand used by the handlers.
inline void ShowMessage(std::wstring_view text, std::wstring_view title, MessageIcon icon) {
    Messages().Show(text, title, icon);
}
inline Answer AskQuestion(std::wstring_view text, std::wstring_view title) {
    return Messages().Ask(text, title);
}

}  // namespace rt
