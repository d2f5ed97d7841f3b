#pragma once
// Forms: a window built from a layout table in twips, created on first reference and destroyed by
// unload; the next reference creates it afresh. Controls are members of the form object and are real
// child windows, so their texts and states answer the standard messages.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/handles_win.h"
#include "runtime/input_event_win.h"
#include "runtime/painted_control_win.h"
#include "runtime/subclass_win.h"

namespace rt {

class Form;
class FormTimer;

// Left, top, width, height in twips.
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Twips per pixel of the screen (15 at 96 DPI). A loaded form converts at the DPI of its monitor.
double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);

// Sent by the shell when it starts again; forms pass it on to their controls.
UINT TaskbarCreatedMessage();

// The whole text of a window (empty for none).
std::wstring WindowText(HWND hwnd);

//--- Control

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

    void SetToolTip(std::wstring tip) { toolTip_ = std::move(tip); }
    const std::wstring& toolTip() const { return toolTip_; }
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
    std::wstring toolTip_;
    int pointerResource_ = 0;
};

//--- Form

struct FormDesign {
    std::wstring caption;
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
    // Runs OnUnload, then destroys the window. A repeated request while unloading has no effect.
    void Unload();

    const std::wstring& caption() const { return design_.caption; }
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
    // The user closed the window (close button, Alt+F4): unload.
    virtual void OnClose() { Unload(); }

    MouseHandler onMouseDown, onMouseUp;

  private:
    friend class Control;
    friend class FormTimer;
    void AddTimer(FormTimer* timer) { timers_.push_back(timer); }
    void RemoveTimer(FormTimer* timer) { std::erase(timers_, timer); }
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

    FormDesign design_;
    std::vector<Control*> controls_;
    std::vector<FormTimer*> timers_;
    UniqueWindow window_;
    HWND toolTipWindow_ = nullptr;  // owned by the form window, destroyed with it
    HWND lastFocus_ = nullptr;      // the child that had the keyboard when the window was last active
    UniqueIcon bigIcon_, smallIcon_;
    UniqueFont font_;
    int dpiX_ = 96, dpiY_ = 96;
    std::vector<std::pair<int, UniqueCursor>> pointers_;
    bool loading_ = false;
    bool unloading_ = false;
};

//--- Standard controls

class Label : public Control {
  public:
    Label(Form& form, TwipsRect rect, std::wstring caption = {}, DWORD align = SS_LEFT);
    std::wstring Caption();
    void SetCaption(std::wstring_view caption);
    std::function<void()> onClick;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnCommand(WORD code) override;

  private:
    std::wstring designCaption_;
    DWORD align_;
};

class CheckBox : public Control {
  public:
    CheckBox(Form& form, TwipsRect rect, std::wstring caption);
    int Value();
    // Runs onClick when the value changes, as a user's click would.
    void SetValue(int value);
    std::wstring Caption();
    // Every change of the value, by the user or by code.
    std::function<void()> onClick;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnCommand(WORD code) override;

  private:
    std::wstring caption_;
};

class TextBox : public Control {
  public:
    TextBox(Form& form, TwipsRect rect, DWORD style = ES_AUTOHSCROLL);
    std::wstring Text();
    void SetText(std::wstring_view text);
    std::function<void()> onChange;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnCommand(WORD code) override;

  private:
    DWORD style_;
};

// A plain push button with a caption and a click event.
class PushButton : public Control {
  public:
    PushButton(Form& form, TwipsRect rect, std::wstring caption);
    std::wstring Caption();
    std::function<void()> onClick;
    // As a click by the user, only when enabled.
    void Click();

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnCommand(WORD code) override;

  private:
    std::wstring caption_;
};

// A picture from the resources (an icon or a 32-bit bitmap with alpha), drawn at its own size.
class Image : public Control, public PaintedWindow {
  public:
    enum class Kind { Icon, Bitmap };
    Image(Form& form, TwipsRect rect, Kind kind, int resource);
    std::function<void()> onClick;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  public:
    void PaintContent(base::PixelSurface& surface, const base::Rect& rect) override;

  private:
    Kind kind_;
    int resource_;
    UniqueIcon icon_;
    UniqueBitmap bitmap_;
    bool pressed_ = false;
};

// The program's icon resources.
HICON LoadIconResource(int resource, int size);

// Keyboard use of every form: Tab and Shift+Tab move through the tab stops, Enter and Escape reach the
// focused control or nothing. Message loops call it before dispatching; true when the message was handled.
bool TranslateFormKeys(MSG& msg);

}  // namespace rt
