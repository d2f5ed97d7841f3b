#pragma once
// Stand-ins for the seams, installed for the life of a test, and helpers to let real windows run.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "runtime/system_win.h"

namespace testing_support {

struct ShownMessage {
    std::wstring text, title;
    rt::MessageIcon icon;
    bool operator==(const ShownMessage&) const = default;
};

// Records message boxes instead of showing them; an optional action runs while "the box is open".
class MessageRecorder : public rt::MessageBoxes {
  public:
    MessageRecorder() : previous_(rt::SetMessageBoxes(this)) {}
    ~MessageRecorder() override { rt::SetMessageBoxes(previous_); }
    void Show(std::wstring_view text, std::wstring_view title, rt::MessageIcon icon) override {
        shown.push_back({std::wstring(text), std::wstring(title), icon});
        if (whileOpen) whileOpen();
    }
    // A question is noted and answered with `answer` (Cancel unless a test says otherwise).
    rt::Answer Ask(std::wstring_view text, std::wstring_view title) override {
        asked.push_back({std::wstring(text), std::wstring(title)});
        return answer;
    }
    std::vector<ShownMessage> shown;
    std::vector<std::pair<std::wstring, std::wstring>> asked;  // text, title
    rt::Answer answer = rt::Answer::Cancel;
    std::function<void()> whileOpen;

  private:
    rt::MessageBoxes* previous_;
};

struct MouseCall {
    DWORD flags, dx, dy, data;
    ULONG_PTR extra;
    bool operator==(const MouseCall&) const = default;
};

struct KeyCall {
    BYTE vk;
    DWORD flags;
    ULONG_PTR extra;
    bool operator==(const KeyCall&) const = default;
};

// Counts synthesized input and cursor moves; reports a cursor position and metrics of its own.
class InputRecorder : public rt::SystemInput {
  public:
    InputRecorder() : previous_(rt::SetSystemInput(this)) {}
    ~InputRecorder() override { rt::SetSystemInput(previous_); }
    void MouseEvent(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) override {
        mouse.push_back({flags, dx, dy, data, extra});
    }
    void KeyEvent(BYTE vk, DWORD flags, ULONG_PTR extra) override { keys.push_back({vk, flags, extra}); }
    void SetCursorPos(int x, int y) override { cursorSets.push_back({x, y}); }
    POINT GetCursorPos() override { return cursor; }
    void UnicodeText(const wchar_t* units, size_t count, ULONG_PTR) override { text.append(units, count); }
    int GetSystemMetrics(int index) override {
        for (auto& [i, v] : metrics)
            if (i == index) return v;
        return ::GetSystemMetrics(index);
    }
    std::vector<MouseCall> mouse;
    std::vector<KeyCall> keys;
    std::vector<POINT> cursorSets;
    std::wstring text;
    POINT cursor{0, 0};
    std::vector<std::pair<int, int>> metrics;

  private:
    rt::SystemInput* previous_;
};

// Records the end of the process instead of ending it.
class ProcessRecorder : public rt::ProcessControl {
  public:
    ProcessRecorder() : previous_(rt::SetProcessControl(this)) {}
    ~ProcessRecorder() override { rt::SetProcessControl(previous_); }
    void EndProcess(UINT code) override {
        ++ends;
        lastCode = code;
        if (onEnd) onEnd();
    }
    int ends = 0;
    UINT lastCode = 0;
    std::function<void()> onEnd;

  private:
    rt::ProcessControl* previous_;
};

// Records browser starts; `startSucceeds` and `defaultSucceeds` decide whether the fixed browser program
// and the default browser "start". `windows` holds how each call (start or default) asked to show.
class BrowserRecorder : public rt::Browser {
  public:
    BrowserRecorder() : previous_(rt::SetBrowser(this)) {}
    ~BrowserRecorder() override { rt::SetBrowser(previous_); }
    bool Start(const std::wstring& program, const std::wstring& argument, rt::BrowserWindow window) override {
        starts.push_back({program, argument});
        windows.push_back(window);
        return startSucceeds;
    }
    bool OpenDefault(const std::wstring& address, rt::BrowserWindow window, HWND owner) override {
        defaults.push_back(address);
        owners.push_back(owner);
        windows.push_back(window);
        return defaultSucceeds;
    }
    std::vector<std::pair<std::wstring, std::wstring>> starts;
    std::vector<std::wstring> defaults;
    std::vector<HWND> owners;  // of each default start
    std::vector<rt::BrowserWindow> windows;
    bool startSucceeds = true;
    bool defaultSucceeds = true;

  private:
    rt::Browser* previous_;
};

// Runs the thread's message loop until nothing is pending.
void PumpMessages();
// Runs the message loop until `done` holds or the time is up; returns whether it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Runs the message loop for `time`, as the program's loop would run meanwhile. Where a test waits for
// something to happen, WaitUntil; this is for letting time pass (a check that nothing more happens).
void PumpFor(std::chrono::milliseconds time);

// Puts the pointer where no window of this thread is, so that a run's input lands elsewhere and may be
// made off the GUI thread; false when every place tried has one.
bool PointerOffOurWindows();

std::wstring WindowText(HWND hwnd);

// A key pressed and released through the system's input queue (the message loop takes it later).
void TapKey(int vk);

}  // namespace testing_support
