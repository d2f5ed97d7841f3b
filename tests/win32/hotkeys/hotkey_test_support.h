#pragma once
// Helpers for the hotkey tests: a folder of their own for setting.ini, real keyboard input, and a small
// window that hosts hotkey fields.

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "hotkeys/rkhotkey_win.h"
#include "runtime/form_win.h"
#include "runtime/handles_win.h"

namespace hotkey_testing {

// A fresh temporary folder that the INI module takes for the program's folder; removed afterwards.
// `suffix` ends its name (a name the system's code page cannot hold, for instance).
class TempProgramFolder {
  public:
    explicit TempProgramFolder(const wchar_t* suffix = L"");
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;
    const std::wstring& path() const { return path_; }
    std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }
    // The raw bytes of a file in the folder ("" when it does not exist).
    std::string Read(const wchar_t* name) const;
    void Write(const wchar_t* name, const std::string& bytes) const;
    // Holds the file open as another program may: others may read it, nobody may write it.
    rt::UniqueKernelHandle HoldAgainstWriting(const wchar_t* name) const;

  private:
    std::wstring path_;
};

// Keys as a person presses them: each entry is a virtual key, pressed when positive, released when
// negative. The input goes through the system's queue (SendInput).
void Press(std::initializer_list<int> strokes);
// Down then up, modifiers first: Chord({VK_CONTROL, VK_F5}).
void Chord(std::initializer_list<int> keys);
// Runs the message loop until every key sent so far has been handled: a marker hotkey (F24) registered
// on a window of its own is pressed last, and its WM_HOTKEY comes after everything before it.
bool DrainInput();

// A window with two hotkey fields, laid out like those of the settings window.
class FieldsForm : public rt::Form {
  public:
    explicit FieldsForm(rt::PropertyBag layout = DefaultLayout(), hotkeys::Hosting hosting = hotkeys::Hosting::Running);
    static rt::PropertyBag DefaultLayout();
    hotkeys::RKHotKey RKHotKey1, RKHotKey2;
};

// Gives the window the foreground and the field's edit box the focus.
void FocusField(rt::Form& form, hotkeys::RKHotKey& field);

// A window of its own on which a test tries a combination: the system refuses one that is taken.
class HotKeyProbe {
  public:
    HotKeyProbe();
    ~HotKeyProbe();
    HotKeyProbe(const HotKeyProbe&) = delete;
    HotKeyProbe& operator=(const HotKeyProbe&) = delete;
    bool Register(UINT modifiers, UINT key);
    void Unregister();
    HWND hwnd() const { return hwnd_; }

  private:
    HWND hwnd_;
};

}  // namespace hotkey_testing
