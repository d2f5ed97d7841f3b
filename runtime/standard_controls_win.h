#pragma once
// The standard controls of a form: Label, CheckBox, TextBox, PushButton (the system's STATIC, BUTTON and
// EDIT windows) and Image, a picture from the resources.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "runtime/control_win.h"
#include "runtime/handles_win.h"
#include "runtime/painted_control_win.h"

namespace rt {

class Label : public Control {
  public:
    Label(Form& form, TwipsRect rect, DesignText caption = {}, DWORD align = SS_LEFT);
    std::wstring Caption();
    void SetCaption(std::wstring_view caption);
    // From now on the caption always shows whole on one line: when it is wider than the label in the
    // form's font, the label takes the largest smaller size of that font in which it fits, or of the face
    // `smallFace` when one is given (a face whose glyphs stay apart at the smaller sizes).
    void ShrinkToFit(std::wstring_view smallFace = {}) {
        shrinkToFit_ = true;
        smallFace_ = smallFace;
    }
    // Before the form loads: the label is a tab stop with a focus rectangle, and Enter or Space runs onClick,
    // so a link is reached by the keyboard as well.
    void MakeKeyboardLink() { keyboardLink_ = true; }
    std::function<void()> onClick;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnCommand(WORD code) override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnDestroyed() override { fitted_.reset(); }
    void OnDpiChanged() override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    void FitFont(const std::wstring& text);

    DesignText designCaption_;
    DWORD align_;
    bool shrinkToFit_ = false;
    std::wstring smallFace_;
    bool keyboardLink_ = false;
    UniqueFont fitted_;
};

class CheckBox : public Control {
  public:
    CheckBox(Form& form, TwipsRect rect, DesignText caption);
    int Value();
    // Runs onClick when the value changes, as a user's click would.
    void SetValue(int value);
    std::wstring Caption();
    // Every change of the value, by the user or by code.
    std::function<void()> onClick;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnCommand(WORD code) override;
    void OnDpiChanged() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    // The system draws the focus rectangle on the caption's own line, through glyphs that fill it. The
    // box draws it itself one row outside the line instead; a box too low for that grows evenly above
    // and below, so its box and caption stay centred where the layout puts them.
    void MakeRoomForFocus(HWND h);
    void PaintFocus(HWND h, HDC dc);

    DesignText caption_;
    bool focusCues_ = false;  // the window shows focus rectangles (keyboard in use)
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
    PushButton(Form& form, TwipsRect rect, DesignText caption);
    std::wstring Caption();
    std::function<void()> onClick;
    // As a click by the user, only when enabled.
    void Click();

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnCommand(WORD code) override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    DesignText caption_;
};

// A picture from the resources (an icon or a 32-bit bitmap with alpha), drawn at its own size.
class Image : public Control, public PaintedWindow {
  public:
    enum class Kind { Icon, Bitmap };
    Image(Form& form, TwipsRect rect, Kind kind, int resource);
    // Another picture of the same kind, shown at once.
    void SetPicture(int resource);
    std::function<void()> onClick;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnLanguageChanged(texts::Language before) override;

  public:
    void PaintContent(base::PixelSurface& surface, const base::Rect& rect) override;

  private:
    void LoadPicture();
    Kind kind_;
    int resource_;
    UniqueIcon icon_;
    UniqueBitmap bitmap_;
    bool pressed_ = false;
};

}  // namespace rt
