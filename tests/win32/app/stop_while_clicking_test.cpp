// Stopping while the program clicks at 1 ms onto its own windows: every click is real and lands where
// the pointer rests, so the GUI thread's queue fills with the program's own input. The stop click then
// comes through the system's input, and must be taken within 100 ms, the windows repainted with it.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_win.h"
#include "app/floating_box_win.h"
#include "app/forms_win.h"
#include "hotkeys/hotkey_window_win.h"
#include "runtime/timer_service_win.h"
#include "windows/about_windows_win.h"
#include "win32_test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::BrowserRecorder;
using testing_support::MessageRecorder;
using testing_support::PumpFor;

// The real input, with every click counted and those made while the click timer is off noted.
class CountedInput : public rt::SystemInput {
  public:
    explicit CountedInput(app::Form1& form1) : form1_(form1), previous_(rt::SetSystemInput(this)) {}
    ~CountedInput() override { rt::SetSystemInput(previous_); }
    void MouseEvent(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) override {
        ++clicks;
        if (!form1_.Timer1.Running()) ++whileStopped;
        rt::SystemInput::MouseEvent(flags, dx, dy, data, extra);
    }
    int clicks = 0;
    int whileStopped = 0;

  private:
    app::Form1& form1_;
    rt::SystemInput* previous_;
};

// The real input, clicked through by the timing thread too: counted in an atomic.
class AnyThreadInput : public rt::SystemInput {
  public:
    AnyThreadInput() : previous_(rt::SetSystemInput(this)) {}
    ~AnyThreadInput() override { rt::SetSystemInput(previous_); }
    void MouseEvent(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) override {
        clicks.fetch_add(1);
        rt::SystemInput::MouseEvent(flags, dx, dy, data, extra);
    }
    bool CallableFromAnyThread() const override { return true; }
    std::atomic<int> clicks{0};

  private:
    rt::SystemInput* previous_;
};

POINT Centre(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A move to `at` and a click there, as the mouse makes them.
void ClickAt(POINT at, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP) {
    INPUT in[3]{};
    for (INPUT& i : in)
        i.type = INPUT_MOUSE;
    in[0].mi.dx = static_cast<LONG>(at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    in[0].mi.dy = static_cast<LONG>(at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = down;
    in[2].mi.dwFlags = up;
    SendInput(3, in, sizeof(INPUT));
}

// The opening of a popup menu: its time is noted, the clicks stop so that none picks an item, and
// the menu is closed again from its own loop.
class MenuWatch {
  public:
    explicit MenuWatch(app::Form1& form1)
        : hook_(SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId())) {
        form1_ = &form1;
        opened.reset();
    }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;
    ~MenuWatch() { UnhookWindowsHookEx(hook_); }
    static inline std::optional<Clock::time_point> opened;

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
        if (code == HC_ACTION && m->message == WM_ENTERMENULOOP && !opened) {
            opened = Clock::now();
            form1_->StopClicking();
            SetTimer(nullptr, 0, 30, CloseMenu);
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    static void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        EndMenu();
    }
    static inline app::Form1* form1_ = nullptr;
    HHOOK hook_;
};

// The program's message loop, one message at a time, in the order the system hands them out, until
// `done` holds or the time is up.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        if (rt::TranslateFormKeys(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

// Clears `*flag` and ends the search at a window waiting for a repaint; looks into the children of
// the windows it passes.
BOOL CALLBACK CheckPainted(HWND hwnd, LPARAM flag) {
    auto& clean = *reinterpret_cast<bool*>(flag);
    if (GetUpdateRect(hwnd, nullptr, FALSE)) clean = false;
    if (clean && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) == 0) EnumChildWindows(hwnd, CheckPainted, flag);
    return clean ? TRUE : FALSE;
}

// True when no window of this thread waits for a repaint.
bool NothingToPaint() {
    bool clean = true;
    EnumThreadWindows(GetCurrentThreadId(), CheckPainted, reinterpret_cast<LPARAM>(&clean));
    return clean;
}

class StopWhileClicking : public testing::Test {
  protected:
    StopWhileClicking() {
        form1.mTextBox3.SetText(L"1");
        form1.Check1.SetValue(0);  // the coordinate display would write its label at every move
    }
    ~StopWhileClicking() override {
        form1.StopClicking();
        SetCursorPos(0, 0);
    }

    struct Try {
        double stopMs;  // from the stop click's input to StopClicking
        bool painted;   // every window repainted within 100 ms of it
    };

    // Clicks at 1 ms for `clicking` with the pointer resting on `rest`, then clicks `stop`.
    Try StopOnce(HWND window, HWND rest, HWND stop, std::chrono::milliseconds clicking) {
        SetForegroundWindow(window);
        SetCursorPos(Centre(rest).x, Centre(rest).y);
        PumpFor(50ms);
        const auto end = Clock::now() + clicking;
        form1.StartClicking();
        const int before = input.clicks;
        EXPECT_TRUE(RunUntil([&] { return input.clicks - before > 10; }, clicking + 5s)) << "the clicks did not start";
        // The rest of the time, the program's clicks piling up in the queue.
        RunUntil([&] { return Clock::now() >= end; }, clicking + 1s);
        const auto sent = Clock::now();
        ClickAt(Centre(stop));
        if (!RunUntil([&] { return !form1.Timer1.Running(); }, 20s)) return {1e9, false};
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        const bool painted = RunUntil(NothingToPaint, 100ms);
        // No tick clicks once the stop has run, however long the loop goes on.
        PumpFor(100ms);
        return {ms, painted};
    }

    // Every input was taken within 100 ms; the figures are printed either way.
    static void ExpectQuick(const char* where, std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        std::string figures;
        for (double m : ms)
            figures += std::to_string(static_cast<int>(m)) + " ";
        std::printf("%s: taken after (ms) %s\n", where, figures.c_str());
        EXPECT_LT(ms.back(), 100) << where << ": " << figures;
    }

    void Expect(const char* where, const std::vector<Try>& tries) {
        std::vector<double> ms;
        for (const Try& t : tries) {
            ms.push_back(t.stopMs);
            EXPECT_TRUE(t.painted) << where << ": a window was not repainted within 100 ms of the stop";
        }
        ExpectQuick(where, ms);
        EXPECT_EQ(input.whileStopped, 0) << where << ": clicks after the stop";
    }

    MessageRecorder messages;
    BrowserRecorder browsers;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    CountedInput input{form1};
};

TEST_F(StopWhileClicking, TheStopButtonIsTakenWithThePointerOnTheMainWindow) {
    form1.Show();
    std::vector<Try> tries;
    for (int i = 0; i < 20; ++i)
        tries.push_back(StopOnce(form1.hwnd(), form1.teskbutton1.hwnd(), form1.teskbutton2.hwnd(), 1s));
    Expect("main window", tries);
    EXPECT_TRUE(IsWindowEnabled(form1.teskbutton1.hwnd()));
}

// The clicks go elsewhere, made by the timing thread; then the pointer comes to rest on the main window
// and its clicks land there: the window thread takes them back, and the stop is taken as quickly.
TEST_F(StopWhileClicking, ThePointerArrivingOnOurWindowTakesItsClicksBack) {
    form1.Show();
    AnyThreadInput anyThread;
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        SetForegroundWindow(form1.hwnd());
        RECT main{};
        GetWindowRect(form1.hwnd(), &main);
        SetCursorPos(main.right + 40, main.top);  // the desktop, beside the window
        PumpFor(50ms);
        const uint64_t offBefore = rt::timing::Report().offThread;
        form1.StartClicking();
        ASSERT_TRUE(RunUntil([&] { return rt::timing::Report().offThread - offBefore > 100u; }, 5s))
            << "the timing thread did not click";
        const POINT rest = Centre(form1.teskbutton1.hwnd());
        SetCursorPos(rest.x, rest.y);
        PumpFor(1s);
        const auto sent = Clock::now();
        ClickAt(Centre(form1.teskbutton2.hwnd()));
        ASSERT_TRUE(RunUntil([&] { return !form1.Timer1.Running(); }, 20s));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        const int stoppedAt = anyThread.clicks.load();
        PumpFor(100ms);
        EXPECT_EQ(anyThread.clicks.load(), stoppedAt) << "clicks after the stop";
    }
    ExpectQuick("pointer arriving on the main window", ms);
}

// At rest the program runs no timing thread: the coordinate display ticks on the system's timer, and
// only the clicks wake the precise clock.
TEST_F(StopWhileClicking, OnlyTheClicksRunThePreciseClock) {
    form1.Check1.SetValue(1);
    form1.Show();
    ASSERT_TRUE(form1.Timer2.Running());
    PumpFor(100ms);
    EXPECT_FALSE(rt::timing::Report().threadRunning);
    form1.StartClicking();
    EXPECT_TRUE(rt::timing::Report().threadRunning);
    form1.StopClicking();
    EXPECT_FALSE(rt::timing::Report().threadRunning);
}

// A hotkey is a posted message and is taken ahead of the clicks already made: those must not press the
// start button under the pointer once the stop has enabled it again.
TEST_F(StopWhileClicking, ClicksMadeJustBeforeAStopDoNotStartAgain) {
    form1.Show();
    for (const bool doubleClick : {false, true}) {
        form1.Check5.SetValue(doubleClick ? 1 : 0);
        SetForegroundWindow(form1.hwnd());
        const POINT rest = Centre(form1.teskbutton1.hwnd());
        SetCursorPos(rest.x, rest.y);
        PumpFor(50ms);
        form1.StartClicking();
        PumpFor(300ms);
        // As the last tick before the hotkey: its clicks still wait in the queue when the stop runs.
        form1.Timer1.Tick();
        form1.StopClicking();
        PumpFor(300ms);
        EXPECT_FALSE(form1.Timer1.Running()) << "double click " << doubleClick;
        EXPECT_TRUE(IsWindowEnabled(form1.teskbutton1.hwnd()));
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// Clicks of ours may wait in the queue behind the user's own input (a tick asks about waiting input only
// now and then): a stop must not let any of them press the start button it enables again.
TEST_F(StopWhileClicking, OurClicksQueuedBehindTheUsersInputDoNotStartAgain) {
    form1.Show();
    form1.mTextBox3.SetText(L"1000");
    SetForegroundWindow(form1.hwnd());
    const POINT rest = Centre(form1.teskbutton1.hwnd());
    SetCursorPos(rest.x, rest.y);
    PumpFor(50ms);
    constexpr DWORD kLeftClick = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;
    for (int i = 0; i < 3; ++i) {
        form1.StartClicking();
        // Queued, none taken yet: a click of ours, the user's 1-pixel move, two more clicks of ours.
        rt::SystemInput real;
        real.MouseEvent(kLeftClick, 0, 0, 0, 0);
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dx = i % 2 == 0 ? 1 : -1;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &move, sizeof move);
        real.MouseEvent(kLeftClick, 0, 0, 0, 0);
        real.MouseEvent(kLeftClick, 0, 0, 0, 0);
        form1.StopClicking();  // as the stop hotkey does, ahead of the queued input
        PumpFor(300ms);
        EXPECT_FALSE(form1.Timer1.Enabled()) << "a click of ours started the run again, try " << i;
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// The filter costs every message the thread takes: it is in only from a start until, after the stop, the
// program's own clicks that landed on its windows have all been taken.
TEST_F(StopWhileClicking, TheFilterIsInOnlyWhileOurClicksMayBeOnTheirWay) {
    form1.Show();
    EXPECT_FALSE(forms.ownInput().Armed()) << "at rest";
    SetForegroundWindow(form1.hwnd());
    const POINT rest = Centre(form1.teskbutton1.hwnd());
    SetCursorPos(rest.x, rest.y);
    PumpFor(50ms);
    form1.StartClicking();
    EXPECT_TRUE(forms.ownInput().Armed());
    PumpFor(300ms);
    form1.Timer1.Tick();  // its clicks wait in the queue when the stop runs
    form1.StopClicking();
    EXPECT_TRUE(forms.ownInput().Armed()) << "our clicks still wait";
    EXPECT_TRUE(RunUntil([&] { return !forms.ownInput().Armed(); }, 2s)) << "the filter stays in at rest";
    EXPECT_FALSE(form1.Timer1.Running()) << "a click of ours got through";
}

// The user clicks the very button the program's clicks land on. Those are dropped for our windows, but
// the system has already paired the user's press with the last of them into a double click: the user's
// press still counts as a press.
TEST_F(StopWhileClicking, TheStopButtonUnderOurOwnClicksStops) {
    form1.Show();
    for (const bool box : {false, true}) {
        form1.Check4.SetValue(box ? 1 : 0);
        rt::Form& form = box ? static_cast<rt::Form&>(forms.form6()) : form1;
        HWND stop = box ? forms.form6().Image2.hwnd() : form1.teskbutton2.hwnd();
        for (int i = 0; i < 3; ++i) {
            // Two of the user's clicks closer than this would be a double click of the user's own.
            PumpFor(std::chrono::milliseconds(GetDoubleClickTime() + 100));
            SetForegroundWindow(form.hwnd());
            const POINT at = Centre(stop);
            SetCursorPos(at.x, at.y);
            PumpFor(50ms);
            form1.StartClicking();
            PumpFor(300ms);
            ClickAt(at);  // no move: the same point as the program's clicks
            EXPECT_TRUE(RunUntil([&] { return !form1.Timer1.Running(); }, 2s))
                << (box ? "floating box" : "main window") << ", try " << i;
            form1.StopClicking();
        }
    }
    form1.Check4.SetValue(0);
}

// The clicks land on our windows, but none of them obeys: the banner opens no browser, the start
// button stays as it is.
TEST_F(StopWhileClicking, OurClicksOnOurOwnWindowsPressNothing) {
    form1.Show();
    SetForegroundWindow(form1.hwnd());
    const POINT banner = Centre(form1.Image1.hwnd());
    SetCursorPos(banner.x, banner.y);
    PumpFor(50ms);
    form1.StartClicking();
    // Some hundreds of the program's clicks have landed on the banner and been taken.
    ASSERT_TRUE(RunUntil([&] { return input.clicks >= 500; }, 10s)) << "the clicks did not start";
    form1.StopClicking();
    EXPECT_TRUE(browsers.starts.empty()) << browsers.starts.size() << " browsers started";
    EXPECT_TRUE(browsers.defaults.empty());
}

TEST_F(StopWhileClicking, TheFloatingBoxStopsWithThePointerOnItsStartButton) {
    form1.Check4.SetValue(1);  // the main window gives way to the floating box
    app::Form6& box = forms.form6();
    ASSERT_TRUE(IsWindowVisible(box.hwnd()));
    std::vector<Try> tries;
    for (int i = 0; i < 5; ++i)
        tries.push_back(StopOnce(box.hwnd(), box.Image1.hwnd(), box.Image2.hwnd(), 1s));
    Expect("floating box", tries);
}

TEST_F(StopWhileClicking, TheFloatingBoxMenuOpensWithThePointerOnTheBox) {
    form1.Check4.SetValue(1);
    app::Form6& box = forms.form6();
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        SetForegroundWindow(box.hwnd());
        const POINT rest = Centre(box.Label1.hwnd());
        SetCursorPos(rest.x, rest.y);
        PumpFor(50ms);
        form1.StartClicking();
        PumpFor(1s);
        MenuWatch watch(form1);
        const auto sent = Clock::now();
        ClickAt(rest, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        ASSERT_TRUE(RunUntil([] { return MenuWatch::opened.has_value(); }, 20s)) << "no menu";
        ms.push_back(std::chrono::duration<double, std::milli>(*MenuWatch::opened - sent).count());
        PumpFor(100ms);
    }
    ExpectQuick("floating box menu", ms);
    EXPECT_EQ(input.whileStopped, 0);
    EXPECT_TRUE(IsWindowVisible(box.hwnd())) << "an item was picked";
}

// The other windows of ours: clicking into them at 1 ms leaves the main window's stop button as quick.
TEST_F(StopWhileClicking, TheStopButtonIsTakenWithThePointerOnAnotherWindowOfOurs) {
    form1.Show();
    MoveWindow(form1.hwnd(), 0, 0, 600, 500, TRUE);
    struct Window {
        const char* name;
        rt::Form& form;
        HWND rest;
    };
    hotkeys::Form3& form3 = forms.form3();
    windows::Form2& about = forms.form2();
    const Window windows[] = {{"hotkey window", form3, form3.Label1.hwnd()},
                              {"about window", about, about.Label1.hwnd()}};
    for (const Window& w : windows) {
        w.form.Show();
        RECT r;
        GetWindowRect(w.form.hwnd(), &r);
        MoveWindow(w.form.hwnd(), 650, 0, r.right - r.left, r.bottom - r.top, TRUE);
        std::vector<Try> tries;
        for (int i = 0; i < 5; ++i)
            tries.push_back(StopOnce(w.form.hwnd(), w.rest, form1.teskbutton2.hwnd(), 1s));
        Expect(w.name, tries);
        w.form.Unload();
    }
    EXPECT_TRUE(browsers.starts.empty() && browsers.defaults.empty());
}

}  // namespace
