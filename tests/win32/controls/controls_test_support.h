#pragma once
// A small form with two fields and three buttons, shown in front, and real input through the system's
// queue (SendInput) to drive it as a person would.

#include <windows.h>

#include "controls/mtextbox/mtextbox_win.h"
#include "controls/teskbutton/teskbutton_win.h"
#include "runtime/dib_surface_win.h"
#include "runtime/form_win.h"

namespace controls_testing {

// The stored look of the program's buttons.
rt::PropertyBag ProgramButton(std::u16string caption);

class TestForm : public rt::Form {
  public:
    TestForm();
    mtextbox::MTextBox field1, field2;
    teskbutton::TeskButton button1, button2, button3;
    int clicks1 = 0, clicks2 = 0, clicks3 = 0;
};

// Shows the form in front with the pointer parked outside it.
void ShowInFront(rt::Form& form);

// Input through the system's queue.
void MoveMouse(int screenX, int screenY);
void MouseButton(bool down);
void Key(int vk, bool down);
void Tap(int vk);
// The centre of a window in screen pixels.
POINT CentreOf(HWND hwnd);
// Moves the pointer to the window's centre and waits until the window knows.
void MoveOver(HWND hwnd);

// A window printed into a fresh DIB through WM_PRINTCLIENT.
struct Printed {
    rt::DibSurface dib;
    explicit Printed(HWND hwnd);
    // Colour as 0x00RRGGBB.
    uint32_t At(int x, int y) { return dib.surface().GetPixel(x, y) & 0xFFFFFF; }
};

constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

}  // namespace controls_testing
