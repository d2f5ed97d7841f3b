#pragma once
// Forms: a window built from a layout table in twips, created on first reference and destroyed by
// unload; the next reference creates it afresh. Controls are members of the form object and are real
// child windows, so their texts and states answer the standard messages.

#include <windows.h>

#include <string>
#include <vector>

#include "runtime/control_win.h"
#include "runtime/design_text_win.h"
#include "runtime/handles_win.h"
#include "runtime/input_event_win.h"

namespace rt {

// Sent by the shell when it starts again; forms pass it on to their controls.
UINT TaskbarCreatedMessage();

// What lives on a form without a window of its own (a form timer): it starts when the form's window has
// been made and returns to its design state when the window is destroyed.
class FormPart {
  public:
    virtual void FormLoaded() = 0;
    virtual void FormDestroyed() = 0;

  protected:
    virtual ~FormPart() = default;
};

// Told whenever any form's window comes on screen or leaves it: shown or hidden, minimised or
// restored, destroyed. What shows on several forms asks each of them itself (Form::IsShown).
class ShownWatcher {
  public:
    virtual void FormShownChanged() = 0;

  protected:
    virtual ~ShownWatcher() = default;
};
void AddShownWatcher(ShownWatcher* watcher);
void RemoveShownWatcher(ShownWatcher* watcher);

struct FormDesign {
    DesignText caption;
    int clientWidth = 0, clientHeight = 0;  // twips
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    DWORD exStyle = 0;
    bool centered = true;  // else placed at designLeft/designTop (twips)
    int designLeft = 0, designTop = 0;
    int iconResource = 0;  // 0: no icon
};

class Form {
  public:
    explicit Form(FormDesign design);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    bool IsLoaded() const { return static_cast<bool>(window_); }
    // Creates the window and its controls and runs OnLoad, unless already loaded.
    void Load();
    HWND hwnd();
    HWND existingHwnd() const { return window_.get(); }
    void Show();
    void Hide();
    bool IsVisible() const;
    // On screen: loaded, visible and not minimised.
    bool IsShown() const;
    // Runs OnUnload, then destroys the window. A repeated request while unloading has no effect.
    void Unload();

    std::wstring caption() const { return design_.caption.Get(); }
    HICON icon() const { return bigIcon_.get(); }
    HFONT font() const { return font_.get(); }
    // Dots per inch the layout is in: the monitor's while loaded, the screen's before.
    int dpiX() const { return dpiX_; }
    int dpiY() const { return dpiY_; }
    int ToPixelsX(int twips) const { return MulDiv(twips, dpiX_, 1440); }
    int ToPixelsY(int twips) const { return MulDiv(twips, dpiY_, 1440); }

  protected:
    virtual void OnLoad() {}
    virtual void OnUnload() {}
    // Window messages the form handles itself; return true when handled.
    virtual bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // The control that takes the keyboard when the window is activated and no control had it before;
    // null leaves the keyboard to the system.
    virtual HWND DefaultFocus() { return nullptr; }
    // The user closed the window (close button, Alt+F4): unload.
    virtual void OnClose() { Unload(); }
    // The interface's language changed from `before`: the form writes again the texts it makes itself
    // (loaded or not); its controls' named texts change next.
    virtual void OnLanguageChanged(texts::Language /*before*/) {}

    MouseHandler onMouseDown, onMouseUp;

  public:
    // A part registers itself for its lifetime.
    void AddPart(FormPart* part) { parts_.push_back(part); }
    void RemovePart(FormPart* part) { std::erase(parts_, part); }
    // Its controls, in the order they were made.
    const std::vector<Control*>& controls() const { return controls_; }

  private:
    friend class Control;
    friend void SetInterfaceLanguage(texts::Language language);
    void ApplyLanguage(texts::Language before);
    void RemoveControl(Control* control) { std::erase(controls_, control); }
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnDpiChanged(int dpiX, int dpiY, const RECT& suggested);
    LRESULT OnCommand(WPARAM wp, LPARAM lp);
    LRESULT OnActivate(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMouseUp(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void BroadcastToControls(UINT msg, WPARAM wp, LPARAM lp);
    void AddControl(Control* control) { controls_.push_back(control); }
    void CreateControls();
    void AddToolTips();
    Control* ControlFromHwnd(HWND child) const;
    bool SetPointerFor(HWND child);
    void RestTip(HWND tool);
    void WakeRestingTip(HWND underPointer);
    void NoteShown();

    FormDesign design_;
    std::vector<Control*> controls_;
    std::vector<FormPart*> parts_;
    UniqueWindow window_;
    HWND toolTipWindow_ = nullptr;  // owned by the form window, destroyed with it
    HWND restingTip_ = nullptr;     // the control whose tip is taken away while the pointer rests on it
    HWND lastFocus_ = nullptr;      // the child that had the keyboard when the window was last active
    UniqueIcon bigIcon_, smallIcon_;
    UniqueFont font_;
    int dpiX_ = 96, dpiY_ = 96;
    std::vector<std::pair<int, UniqueCursor>> pointers_;
    bool loading_ = false;
    bool unloading_ = false;
    bool shown_ = false;  // as last told to the watchers
};

// Chooses the language of the interface: every form, loaded or not, shows its texts in it from now on.
void SetInterfaceLanguage(texts::Language language);

// The program's icon resources.
HICON LoadIconResource(int resource, int size);

// Whether `hwnd` is a window of the program's own: a form or a control on one, or a popup menu or a
// message box of this thread.
bool IsProgramWindow(HWND hwnd);

// Keyboard use of every form: Tab and Shift+Tab move through the tab stops, Enter and Escape reach the
// focused control or nothing. Message loops call it before dispatching; true when the message was handled.
bool TranslateFormKeys(MSG& msg);

// Sent by TranslateFormKeys to the focused window before the form acts on Tab, Enter or Escape that the
// window does not take itself (wParam the virtual key, lParam as WM_KEYDOWN's): a control that raises key
// events raises KeyDown and KeyPress for the key there; the form's own meaning of the key follows.
UINT FormKeyMessage();

}  // namespace rt
