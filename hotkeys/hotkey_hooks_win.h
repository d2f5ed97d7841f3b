#pragma once
// Module4, the window hooks of the hotkey field: its hidden hotkey window and its edit box. Each hook keeps the
// procedure it replaced in the window property "WinProc", so any number of windows can be hooked. A
// hooked window keeps its character set (the edit box stays a Unicode window).

#include <windows.h>

namespace hotkeys::Module4 {

// What a hotkey window reports a WM_HOTKEY to.
class HotKeyTarget {
  public:
    virtual ~HotKeyTarget() = default;
    virtual void RaiseEvents() = 0;
};

// "Object" = target, then the procedure, then "WinProc" = the procedure it replaced.
void SubclassHotKeyWindow(HWND window, HotKeyTarget* target);
// Puts the procedure back, then removes "Object" and "WinProc".
void UnsubclassHotKeyWindow(HWND window);
// WM_HOTKEY raises the target's event; everything else goes to the replaced procedure.
LRESULT CALLBACK HotKeyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void SubclassEditBox(HWND edit);
void UnsubclassEditBox(HWND edit);
// No context menu; everything else goes to the replaced procedure.
LRESULT CALLBACK EditBoxWndProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// The hooks as owners: hooked while the object lives.
class HotKeyWindowHook {
  public:
    HotKeyWindowHook(HWND window, HotKeyTarget* target) : window_(window) { SubclassHotKeyWindow(window, target); }
    HotKeyWindowHook(const HotKeyWindowHook&) = delete;
    HotKeyWindowHook& operator=(const HotKeyWindowHook&) = delete;
    ~HotKeyWindowHook() { UnsubclassHotKeyWindow(window_); }

  private:
    HWND window_;
};

class EditBoxHook {
  public:
    explicit EditBoxHook(HWND edit) : edit_(edit) { SubclassEditBox(edit); }
    EditBoxHook(const EditBoxHook&) = delete;
    EditBoxHook& operator=(const EditBoxHook&) = delete;
    ~EditBoxHook() { UnsubclassEditBox(edit_); }

  private:
    HWND edit_;
};

}  // namespace hotkeys::Module4
