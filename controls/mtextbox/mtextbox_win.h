#pragma once
// mTextBox: one borderless single-line edit box (txtMain) inside a painted frame that lights up while the
// pointer is over it. The windows only read and write Text; the events are those of the edit box.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "controls/mtextbox/mtextbox.h"
#include "runtime/control_win.h"
#include "runtime/handles_win.h"
#include "runtime/painted_control_win.h"
#include "runtime/property_bag.h"
#include "runtime/subclass_win.h"
#include "runtime/timer_win.h"

namespace mtextbox {

// Every argument by reference to the value the edit box delivered: a handler that sets KeyAscii to 0
// swallows the character. X and Y are in the edit box's pixels.
struct MTextBoxEvents {
    std::function<void()> Click, DblClick, Change;
    std::function<void(int16_t&keyCode, int16_t&shift)> KeyDown, KeyUp;
    std::function<void(int16_t& keyAscii)> KeyPress;
    rt::MouseEventHandler MouseDown, MouseMove, MouseUp;
};

class MTextBox : public rt::Control, public rt::PaintedWindow {
  public:
    MTextBox(rt::Form& form, rt::TwipsRect rect, rt::PropertyBag stored = {});
    ~MTextBox() override;

    std::wstring Text();
    void SetText(std::wstring_view text);
    std::wstring PwdChr();
    void SetPwdChr(std::wstring_view pwdChr);
    // The persisted properties, each left out when it equals its default.
    void WriteProperties(rt::PropertyBag& bag);

    MTextBoxEvents events;

    // For tests and tools; null while the window does not exist.
    HWND txtMain() const { return edit_; }
    bool mouseInside() const { return ring_.inside(); }
    // The pointer-tracking timer, so tests can tick it.
    rt::FormTimer& timMouse() { return timMouse_; }

    void PaintContent(base::PixelSurface& surface, const base::Rect& rect) override;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    bool OnEditMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    void Layout(int width);
    void PointerMoved();
    void PollPointer();
    void Repaint();
    bool OnEditMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const rt::MouseEvent& mouse, LRESULT& result);

    FieldProperties stored_;
    HWND edit_ = nullptr;
    rt::WindowSubclass editSubclass_;
    rt::UniqueFont font_;
    rt::FormTimer timMouse_;
    HoverRing ring_;
    bool leftPressed_ = false;
};

}  // namespace mtextbox
