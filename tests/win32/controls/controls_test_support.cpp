#include "controls_test_support.h"

#include "win32_test_support.h"

namespace controls_testing {

rt::PropertyBag ProgramButton(std::u16string caption) {
    return rt::PropertyBag{{u"buttonstyle", int32_t{2}},
                           {u"backcolor", int32_t{15199212}},
                           {u"font", base::FontDesc{u"Tahoma", 8.25, 400, 1}},
                           {u"caption", std::move(caption)},
                           {u"tooltipbackcolor", int32_t{0}}};
}

TestForm::TestForm()
    : rt::Form(rt::FormDesign{.caption = L"Controls", .clientWidth = 4500, .clientHeight = 2400}),
      field1(*this, {300, 300, 1200, 330}),
      field2(*this, {1800, 300, 1200, 330}),
      button1(*this, {300, 1200, 975, 615}, ProgramButton(u"One")),
      button2(*this, {1500, 1200, 975, 615}, ProgramButton(u"Two")),
      button3(*this, {2700, 1200, 975, 615}, ProgramButton(u"Three")) {
    button1.events().Click = [this] { ++clicks1; };
    button2.events().Click = [this] { ++clicks2; };
    button3.events().Click = [this] { ++clicks3; };
}

void ShowInFront(rt::Form& form) {
    SetCursorPos(5, 5);
    form.Show();
    SetForegroundWindow(form.hwnd());
    testing_support::WaitUntil([&] { return GetForegroundWindow() == form.hwnd(); }, std::chrono::seconds(3));
    testing_support::PumpMessages();
}

void MoveMouse(int x, int y) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    in.mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

void MouseButton(bool down) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
}

void Key(int vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = static_cast<WORD>(vk);
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC));
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
}

void Tap(int vk) {
    Key(vk, true);
    Key(vk, false);
    testing_support::WaitUntil([] { return false; }, std::chrono::milliseconds(60));
}

POINT CentreOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void MoveOver(HWND hwnd) {
    const POINT c = CentreOf(hwnd);
    MoveMouse(c.x, c.y);
    testing_support::WaitUntil(
        [&] {
            POINT p;
            GetCursorPos(&p);
            return WindowFromPoint(p) == hwnd;
        },
        std::chrono::seconds(2));
    testing_support::WaitUntil([] { return false; }, std::chrono::milliseconds(50));
}

Printed::Printed(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    dib.Resize(client.right, client.bottom);
    dib.surface().Fill(dib.surface().bounds(), base::Rgb(1, 2, 3));
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
    GdiFlush();
}

}  // namespace controls_testing
