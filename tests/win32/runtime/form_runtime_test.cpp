// The form runtime's shell: messages decoded once, handlers that throw, subclass owners, DPI changes.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "hotkeys/rkhotkey_win.h"
#include "runtime/dispatch_guard.h"
#include "runtime/form_error.h"
#include "runtime/form_win.h"
#include "runtime/standard_controls_win.h"
#include "runtime/input_event_win.h"
#include "runtime/subclass_win.h"
#include "runtime/timer_win.h"
#include "win32_test_support.h"

namespace {

using testing_support::PumpMessages;

//--- Decoding

TEST(DecodeMouse, ButtonsActionsAndSignedCoordinates) {
    const struct {
        const char* label;
        UINT msg;
        WPARAM wp;
        int x, y;
        rt::MouseAction action;
        int button;
    } cases[] = {
        {"left down", WM_LBUTTONDOWN, MK_LBUTTON, 3, 4, rt::MouseAction::Down, rt::kLeftButton},
        {"right down", WM_RBUTTONDOWN, MK_RBUTTON, 0, 0, rt::MouseAction::Down, rt::kRightButton},
        {"middle down", WM_MBUTTONDOWN, MK_MBUTTON, 1, 1, rt::MouseAction::Down, rt::kMiddleButton},
        {"left up", WM_LBUTTONUP, 0, 7, 8, rt::MouseAction::Up, rt::kLeftButton},
        {"right up, captured left of the window", WM_RBUTTONUP, 0, -5, -6, rt::MouseAction::Up, rt::kRightButton},
        {"middle up", WM_MBUTTONUP, 0, 32767, -32768, rt::MouseAction::Up, rt::kMiddleButton},
        {"left double", WM_LBUTTONDBLCLK, MK_LBUTTON, 2, 2, rt::MouseAction::DoubleClick, rt::kLeftButton},
        {"right double", WM_RBUTTONDBLCLK, MK_RBUTTON, 2, 2, rt::MouseAction::DoubleClick, rt::kRightButton},
        {"move, nothing held", WM_MOUSEMOVE, 0, 9, 9, rt::MouseAction::Move, 0},
        {"move, left and middle held", WM_MOUSEMOVE, MK_LBUTTON | MK_MBUTTON | MK_SHIFT, 9, 9, rt::MouseAction::Move,
         rt::kLeftButton | rt::kMiddleButton},
        {"move, right held", WM_MOUSEMOVE, MK_RBUTTON | MK_CONTROL, -1, 0, rt::MouseAction::Move, rt::kRightButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto e = rt::DecodeMouse(c.msg, c.wp, MAKELPARAM(c.x, c.y));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->args.button, c.button);
        EXPECT_EQ(e->args.x, c.x);
        EXPECT_EQ(e->args.y, c.y);
        EXPECT_EQ(e->args.shift, rt::CurrentShiftState());
    }
    for (UINT other : {UINT(WM_KEYDOWN), UINT(WM_MOUSEWHEEL), UINT(WM_NCLBUTTONDOWN), UINT(WM_PAINT)})
        EXPECT_FALSE(rt::DecodeMouse(other, 0, 0).has_value()) << other;
}

TEST(DecodeKey, DownsAndUpsIncludingSystemKeys) {
    const struct {
        const char* label;
        UINT msg;
        WPARAM vk;
        bool down;
    } cases[] = {
        {"key down", WM_KEYDOWN, 'A', true},
        {"system key down", WM_SYSKEYDOWN, VK_F10, true},
        {"key up", WM_KEYUP, VK_F5, false},
        {"system key up", WM_SYSKEYUP, VK_MENU, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto e = rt::DecodeKey(c.msg, c.vk);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->down, c.down);
        EXPECT_EQ(e->keyCode, static_cast<int16_t>(c.vk));
    }
    EXPECT_FALSE(rt::DecodeKey(WM_CHAR, 'a').has_value());
    EXPECT_FALSE(rt::DecodeKey(WM_LBUTTONDOWN, 0).has_value());
}

//--- Subclass owners

std::vector<int> g_seen;

template <int N>
LRESULT CALLBACK Recording(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (msg == WM_APP) g_seen.push_back(N);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

TEST(WindowSubclass, InstallsInFrontAndComesOffInReverseOrder) {
    rt::UniqueWindow window(
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    const LONG_PTR original = GetWindowLongPtrW(window.get(), GWLP_WNDPROC);
    g_seen.clear();
    {
        rt::WindowSubclass first(window.get(), Recording<1>, 1, 0);
        rt::WindowSubclass second(window.get(), Recording<2>, 2, 0);
        SendMessageW(window.get(), WM_APP, 0, 0);
        EXPECT_EQ(g_seen, (std::vector<int>{2, 1})) << "the later one runs first";

        rt::WindowSubclass moved = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_EQ(moved.hwnd(), window.get());
        g_seen.clear();
        SendMessageW(window.get(), WM_APP, 0, 0);
        EXPECT_EQ(g_seen, (std::vector<int>{2, 1})) << "a move keeps the procedure installed once";
    }
    g_seen.clear();
    SendMessageW(window.get(), WM_APP, 0, 0);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(GetWindowLongPtrW(window.get(), GWLP_WNDPROC), original);
}

//--- Handlers that throw

class ThrowingForm : public rt::Form {
  public:
    ThrowingForm()
        : rt::Form(rt::FormDesign{.caption = L"throws", .clientWidth = 3000, .clientHeight = 2000}),
          button(*this, {120, 120, 1200, 375}, L"throw"),
          box(*this, {120, 600, 1200, 255}, L"box"),
          field(*this, {120, 1000, 1335, 375}, L"RKHotKey1"),
          timer(*this, 0) {}
    rt::PushButton button;
    rt::CheckBox box;
    hotkeys::RKHotKey field;
    rt::FormTimer timer;
};

TEST(DispatchBoundary, AThrowingHandlerEndsAndTheProgramGoesOn) {
    ThrowingForm form;
    form.Load();
    int clicks = 0;
    form.button.onClick = [&] {
        ++clicks;
        throw std::runtime_error("handler failed");
    };
    const uint64_t before = rt::HandlerFailureCount();

    // Through the form's procedure (WM_COMMAND) and through a control's subclass (a mouse release).
    SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(form.button.hwnd()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rt::HandlerFailureCount(), before + 1);
    EXPECT_EQ(rt::LastHandlerFailure(), "handler failed");

    form.box.onMouseUp = [](const rt::MouseArgs&) { throw 7; };
    SendMessageW(form.box.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(form.box.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(rt::HandlerFailureCount(), before + 2);
    EXPECT_EQ(form.box.Value(), 1) << "the box's own reaction is not lost";

    // A tick handler: the timer stays usable and ticks again.
    int ticks = 0;
    form.timer.onTick = [&] {
        ++ticks;
        throw std::logic_error("tick failed");
    };
    form.timer.Tick();
    form.timer.Tick();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(rt::HandlerFailureCount(), before + 4);

    // Setting a designer-only property from a handler stops that handler at the boundary...
    bool after = false;
    form.button.onClick = [&] {
        form.field.SetINIFileName(L"other.ini");
        after = true;
    };
    SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(form.button.hwnd()));
    EXPECT_FALSE(after);
    EXPECT_EQ(rt::HandlerFailureCount(), before + 5);
    // ...while the code that sets it directly still gets error 382.
    try {
        form.field.SetINIFileName(L"other.ini");
        ADD_FAILURE() << "no error";
    } catch (const rt::FormError& e) {
        EXPECT_EQ(e.number(), rt::kErrorSetNotSupportedAtRunTime);
    }

    // The window still answers and unloads normally.
    form.button.onClick = [&] { ++clicks; };
    form.button.Click();
    EXPECT_EQ(clicks, 2);
    PumpMessages();
    form.Unload();
    EXPECT_FALSE(form.IsLoaded());
}

//--- Unloading

// A control that refers to its form while its window is destroyed, as a handler running then would.
class RefersWhileDestroyed : public rt::Control {
  public:
    using rt::Control::Control;
    int references = 0;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override { return CreateChild(parent, id, L"STATIC", L"", 0); }
    bool OnChildMessage(UINT msg, WPARAM, LPARAM, LRESULT&) override {
        if (msg == WM_DESTROY) {
            ++references;
            form().hwnd();
        }
        return false;
    }
};

TEST(FormUnload, AReferenceDuringTheWindowsDestructionDoesNotLoadTheFormAgain) {
    rt::Form form{rt::FormDesign{L"unload test"}};
    RefersWhileDestroyed control{form, rt::TwipsRect{0, 0, 300, 300}};
    form.Load();
    ASSERT_TRUE(control.existingHwnd());
    form.Unload();
    EXPECT_EQ(control.references, 1);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(control.existingHwnd());
    form.Load();  // and a reference afterwards loads it afresh
    EXPECT_TRUE(control.existingHwnd());
    form.Unload();
}

//--- Tips

BOOL CALLBACK CollectTip(HWND hwnd, LPARAM out) {
    wchar_t cls[32] = {};
    if (GetClassNameW(hwnd, cls, 32) && wcscmp(cls, TOOLTIPS_CLASSW) == 0)
        reinterpret_cast<std::vector<HWND>*>(out)->push_back(hwnd);
    return TRUE;
}

// The tip windows of this thread that `owner` owns.
std::vector<HWND> TipsOf(HWND owner) {
    std::vector<HWND> tips;
    EnumThreadWindows(GetCurrentThreadId(), CollectTip, reinterpret_cast<LPARAM>(&tips));
    std::erase_if(tips, [&](HWND tip) { return GetWindow(tip, GW_OWNER) != owner; });
    return tips;
}

// The pointer moved by the system's input, as a person moves it.
void MovePointer(POINT to) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(to.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(to.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

POINT CentreOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

thread_local int g_tipTimers = 0;
LRESULT CALLBACK CountTipTimers(int code, WPARAM wp, LPARAM lp) {
    const auto* msg = reinterpret_cast<const MSG*>(lp);
    wchar_t cls[32] = {};
    if (code == HC_ACTION && msg->message == WM_TIMER && GetClassNameW(msg->hwnd, cls, 32) &&
        wcscmp(cls, TOOLTIPS_CLASSW) == 0)
        ++g_tipTimers;
    return CallNextHookEx(nullptr, code, wp, lp);
}

// A tip that has gone while the pointer stays on its control costs nothing more; it shows again once the
// pointer has been elsewhere.
TEST(FormTips, RestOnceTheTipHasGoneWhileThePointerStays) {
    rt::Form form{rt::FormDesign{.caption = L"tips", .clientWidth = 4500, .clientHeight = 3000}};
    rt::Label tipped{form, {600, 600, 1500, 600}, L"tipped"};
    tipped.SetToolTip(L"the tip");
    form.Show();
    const std::vector<HWND> tips = TipsOf(form.hwnd());
    ASSERT_EQ(tips.size(), 1u);
    SendMessageW(tips[0], TTM_SETDELAYTIME, TTDT_INITIAL, 50);
    SendMessageW(tips[0], TTM_SETDELAYTIME, TTDT_AUTOPOP, 400);
    const auto tipShown = [&] {
        for (HWND tip : TipsOf(form.hwnd()))
            if (IsWindowVisible(tip)) return true;
        return false;
    };
    RECT client;
    GetWindowRect(form.hwnd(), &client);
    const POINT elsewhere{client.right - 20, client.bottom - 20};
    const auto pointerAt = [](POINT p) {
        return testing_support::WaitUntil([p] {
            POINT now{};
            GetCursorPos(&now);
            return now.x == p.x && now.y == p.y;
        });
    };
    MovePointer(elsewhere);
    ASSERT_TRUE(pointerAt(elsewhere));
    MovePointer(CentreOf(tipped.hwnd()));
    ASSERT_TRUE(testing_support::WaitUntil(tipShown)) << "the tip did not show";
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !tipShown(); })) << "the tip did not go";

    const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, CountTipTimers, nullptr, GetCurrentThreadId());
    testing_support::WaitUntil([] { return false; }, std::chrono::milliseconds(300));  // what was due settles
    g_tipTimers = 0;
    testing_support::WaitUntil([] { return false; }, std::chrono::seconds(1));
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(g_tipTimers, 0) << "timer messages in one second with the pointer at rest";

    MovePointer(elsewhere);
    ASSERT_TRUE(pointerAt(elsewhere));
    PumpMessages();
    MovePointer(CentreOf(tipped.hwnd()));
    EXPECT_TRUE(testing_support::WaitUntil(tipShown, std::chrono::seconds(3))) << "the tip does not come back";
    form.Unload();
}

//--- DPI

int FontHeight(HFONT font) {
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    return lf.lfHeight;
}

RECT ChildRect(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class LayoutForm : public rt::Form {
  public:
    LayoutForm()
        : rt::Form(rt::FormDesign{.caption = L"layout", .clientWidth = 4695, .clientHeight = 4950}),
          label(*this, {120, 1200, 1815, 255}, L"label"),
          box(*this, {1800, 3360, 1095, 180}, L"box"),
          text(*this, {1440, 1680, 615, 330}),
          button(*this, {840, 4200, 975, 615}, L"button"),
          field(*this,
                {480, 600, 1335, 375},
                L"RKHotKey1",
                {{u"Font", base::FontDesc{u"宋体", 9, 400, 134}}},
                hotkeys::Hosting::Designer) {}
    rt::Label label;
    rt::CheckBox box;
    rt::TextBox text;
    rt::PushButton button;
    hotkeys::RKHotKey field;  // with a font of its own, in points
};

TEST(PerMonitorDpi, AChangeRelaysTheControlsFromTheirTwipsAndRecreatesTheFont) {
    LayoutForm form;
    form.Show();
    ASSERT_EQ(form.dpiY(), 96) << "the test display runs at 96 DPI";
    ASSERT_EQ(FontHeight(form.font()), -12);
    const rt::Control* controls[] = {&form.label, &form.box, &form.text, &form.button, &form.field};

    for (const int dpi : {144, 96}) {
        SCOPED_TRACE(dpi);
        RECT suggested;
        GetWindowRect(form.hwnd(), &suggested);
        suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, dpi, form.dpiX());
        suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, dpi, form.dpiY());
        SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

        EXPECT_EQ(form.dpiX(), dpi);
        EXPECT_EQ(FontHeight(form.font()), -MulDiv(9, dpi, 72));
        RECT now;
        GetWindowRect(form.hwnd(), &now);
        EXPECT_TRUE(EqualRect(&now, &suggested)) << "the window takes the suggested rectangle";
        for (const rt::Control* c : controls) {
            const rt::TwipsRect t = c->designRect();
            HWND h = c->existingHwnd();
            const RECT r = ChildRect(h);
            EXPECT_EQ(r.left, MulDiv(t.left, dpi, 1440));
            EXPECT_EQ(r.right - r.left, MulDiv(t.width, dpi, 1440));
            if (c == &form.box) {
                // A check box lower than its caption's line grows evenly about its middle (room for the
                // focus rectangle).
                EXPECT_EQ(r.top + r.bottom, 2 * MulDiv(t.top, dpi, 1440) + MulDiv(t.height, dpi, 1440));
                EXPECT_GE(r.bottom - r.top, MulDiv(t.height, dpi, 1440));
            } else {
                EXPECT_EQ(r.top, MulDiv(t.top, dpi, 1440));
                EXPECT_EQ(r.bottom - r.top, MulDiv(t.height, dpi, 1440));
            }
            if (c != &form.field) {
                EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)), form.font());
            }
        }
        // The hotkey field's edit box fills the field and has its own 9 points at the new DPI.
        RECT field, edit;
        GetClientRect(form.field.existingHwnd(), &field);
        GetWindowRect(form.field.txtHotKey(), &edit);
        EXPECT_EQ(edit.right - edit.left, field.right);
        EXPECT_EQ(edit.bottom - edit.top, field.bottom);
        const auto editFont = reinterpret_cast<HFONT>(SendMessageW(form.field.txtHotKey(), WM_GETFONT, 0, 0));
        EXPECT_NE(editFont, form.font());
        EXPECT_EQ(FontHeight(editFont), -MulDiv(9, dpi, 72));
        EXPECT_EQ(form.field.Font().points, 9) << "the stored size stays in points";
    }
}

}  // namespace
