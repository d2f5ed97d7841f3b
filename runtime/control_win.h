#pragma once
// Control, the base of every control on a form: a member of the form object whose child window is made
// when the form loads and goes when it unloads, placed by its design rectangle in twips.

#include <windows.h>

#include <string>

#include "runtime/design_text_win.h"
#include "runtime/input_event_win.h"
#include "runtime/subclass_win.h"

namespace rt {

class Form;

// Left, top, width, height in twips.
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Twips per pixel of the screen (15 at 96 DPI). A loaded form converts at the DPI of its monitor.
double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);

// The whole text of a window (empty for none).
std::wstring WindowText(HWND hwnd);

class Control {
  public:
    Control(Form& form, TwipsRect rect);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    Form& form() const { return form_; }
    // The child window; loads the form if needed.
    HWND hwnd();
    // Null when the form is not loaded; does not load it.
    HWND existingHwnd() const { return hwnd_; }
    TwipsRect designRect() const { return rect_; }
    // The design rectangle in pixels at the form's DPI.
    RECT PixelRect() const;

    bool Visible();
    void SetVisible(bool visible);
    bool Enabled();
    void SetEnabled(bool enabled);

    // A tip named after one of the interface's texts follows the language.
    void SetToolTip(DesignText tip) { toolTip_ = std::move(tip); }
    std::wstring toolTip() const { return toolTip_.Get(); }
    // A custom pointer (cursor resource id) shown over the control.
    void SetPointer(int cursorResource) { pointerResource_ = cursorResource; }
    int pointerResource() const { return pointerResource_; }

    MouseHandler onMouseDown, onMouseUp, onMouseMove;

  protected:
    friend class Form;
    // Creates the child window (or nothing for a windowless control) when the form loads.
    virtual HWND CreateWindowFor(HWND parent, int id) = 0;
    // The form's window is being destroyed: the control returns to its design state.
    virtual void OnDestroyed() {}
    virtual void OnCommand(WORD /*code*/) {}
    // A message of the child window before its own procedure sees it; true when handled.
    virtual bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // The form moved to a monitor of another DPI and has a new font: the control takes its design
    // rectangle and the font anew.
    virtual void OnDpiChanged();
    // The interface's language changed from `before` (the form loaded or not): a design text named after
    // one of its texts, still shown as the design gave it, reads in the new one.
    virtual void OnLanguageChanged(texts::Language /*before*/) {}

    HWND CreateChild(HWND parent, int id, const wchar_t* cls, const std::wstring& text, DWORD style, DWORD exStyle = 0);
    void EnsureLoaded();

  private:
    static LRESULT CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT HandleChildMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const MouseEvent& event);
    void Attach(HWND hwnd);
    void Detach();

    Form& form_;
    TwipsRect rect_;
    HWND hwnd_ = nullptr;
    WindowSubclass subclass_;
    DesignText toolTip_;
    int pointerResource_ = 0;
};

}  // namespace rt
