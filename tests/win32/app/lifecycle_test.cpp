#include <windows.h>

#include <gtest/gtest.h>

#include "app/main_window_win.h"
#include "app/floating_box_win.h"
#include "app/forms_win.h"
#include "hotkeys/hotkey_window_win.h"
#include "runtime/single_instance_win.h"
#include "runtime/timer_service_win.h"
#include "tray/tray_test_support.h"
#include "win32_test_support.h"
#include "windows/about_windows_win.h"
#include "windows/sponsor_windows_win.h"

namespace {

using namespace testing_support;

bool IsTopmost(HWND h) {
    return (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Whether the shell still shows the lock notice's icon of `window` (uID 1).
bool BalloonIconPresent(HWND window) {
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V2_SIZE;
    record.hWnd = window;
    record.uID = 1;
    return Shell_NotifyIconA(NIM_MODIFY, &record) != FALSE;
}

class Lifecycle : public testing::Test {
  protected:
    InputRecorder input;
    MessageRecorder messages;
    ProcessRecorder process;
    BrowserRecorder browser;
    NotifyRecorder notify;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    app::Form6& form6 = forms.form6();
};

TEST_F(Lifecycle, SecondInstanceIsRefusedAfterTheSponsorWindowShows) {
    const std::wstring name = L"Local\\VorlimLifecycleTest." + std::to_wstring(GetCurrentProcessId());
    rt::UniqueKernelHandle firstCopy(CreateMutexW(nullptr, FALSE, name.c_str()));
    rt::ResetInstanceCheckForTesting(name);
    bool sponsorShownDuringMessage = false;
    messages.whileOpen = [&] { sponsorShownDuringMessage = forms.form5().IsVisible(); };

    form1.Show();
    ASSERT_EQ(messages.shown, (std::vector<ShownMessage>{{L"本程序已经运行了，请勿重复运行！", L"请勿重复运行",
                                                          rt::MessageIcon::Information}}));
    EXPECT_TRUE(sponsorShownDuringMessage);
    EXPECT_EQ(process.ends, 1);
    EXPECT_EQ(form1.Check1.Value(), 0) << "the steps after the check do not run";
    EXPECT_FALSE(form1.Timer2.Running());

    firstCopy.reset();
    rt::ResetInstanceCheckForTesting(L"Local\\VorlimTests." + std::to_wstring(GetCurrentProcessId()));
}

TEST_F(Lifecycle, FirstInstanceStartsQuietly) {
    form1.Show();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(process.ends, 0);
    EXPECT_TRUE(forms.form5().IsVisible());
    EXPECT_FALSE(forms.form3().IsLoaded()) << "the hotkey window waits for its link";
}

TEST_F(Lifecycle, AlwaysOnTopFollowsItsBox) {
    form1.Show();
    form1.Check2.SetValue(1);
    EXPECT_TRUE(IsTopmost(form1.hwnd()));
    form1.Check2.SetValue(0);
    EXPECT_FALSE(IsTopmost(form1.hwnd()));
}

TEST_F(Lifecycle, TrayStateHidesTheWindowUntilTheIconIsDoubleClicked) {
    form1.Show();
    form1.Check3.SetValue(1);
    EXPECT_FALSE(form1.IsVisible());
    EXPECT_TRUE(form1.OnSystray1.Visible());
    ASSERT_EQ(NotifyRecorder::Count(NIM_ADD), 1);
    EXPECT_STREQ(NotifyRecorder::calls().back().record.szTip, "Vorlim");

    // Clicking and the lock go on while hidden.
    form1.mTextBox3.SetText(L"20");
    form1.StartClicking();
    EXPECT_TRUE(form1.Timer1.Running());

    // Single clicks on the icon do nothing.
    SendMessageW(form1.OnSystray1.existingHwnd(), 0x200, 0, 0x201);
    SendMessageW(form1.OnSystray1.existingHwnd(), 0x200, 0, 0x202);
    EXPECT_FALSE(form1.IsVisible());
    SendMessageW(form1.OnSystray1.existingHwnd(), 0x200, 0, 0x203);
    EXPECT_TRUE(form1.IsVisible());
    EXPECT_EQ(form1.Check3.Value(), 0);
    EXPECT_FALSE(form1.OnSystray1.Visible());
    EXPECT_EQ(NotifyRecorder::Count(NIM_DELETE), 1);
}

// The position and count labels of the floating box overlap by their design; the position label, rewritten
// every 50 ms, paints only the part the count label leaves free, so it never rubs out the count.
TEST_F(Lifecycle, FloatingBoxPositionLabelNeverPaintsOverTheCount) {
    form1.Show();
    form1.Check4.SetValue(1);
    ASSERT_TRUE(form6.IsVisible());
    RECT position{}, count{};
    GetWindowRect(form6.Label2.hwnd(), &position);
    GetWindowRect(form6.Label3.hwnd(), &count);
    ASSERT_LT(count.left, position.right) << "the labels overlap";
    HDC dc = GetDC(form6.Label2.hwnd());
    RECT drawable{};
    GetClipBox(dc, &drawable);
    ReleaseDC(form6.Label2.hwnd(), dc);
    EXPECT_EQ(drawable.right, count.left - position.left);
    form1.Check4.SetValue(0);
}

TEST_F(Lifecycle, FloatingBoxStandsInForTheMainWindow) {
    input.metrics = {{SM_CXSCREEN, 1920}, {SM_CYSCREEN, 1080}};
    form1.Show();
    form1.Check4.SetValue(1);
    EXPECT_FALSE(form1.IsVisible());
    ASSERT_TRUE(form6.IsVisible());
    HWND box = form6.hwnd();
    EXPECT_TRUE(IsTopmost(box));
    const LONG ex = GetWindowLongW(box, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(box, &key, &alpha, &flags));
    EXPECT_EQ(alpha, 200);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(form6.Label1.Caption(), L"屏幕解析度是1920 * 1080");

    // Its pictures run the main window's operations.
    form1.mTextBox3.SetText(L"");
    SendMessageW(form6.Image1.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(form6.Image1.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(messages.shown.size(), 1u) << "the start checks apply although the main window is hidden";
    form1.mTextBox3.SetText(L"30");
    SendMessageW(form6.Image1.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(form6.Image1.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(form1.Timer1.Running());
    form1.Timer1.Tick();
    EXPECT_EQ(form6.Label3.Caption(), L"已点击的次数:1");
    SendMessageW(form6.Image2.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(form6.Image2.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(form1.Timer1.Running());

    form6.MainClick();
    EXPECT_FALSE(form6.IsVisible());
    EXPECT_TRUE(form6.IsLoaded());
    EXPECT_TRUE(form1.IsVisible());
    EXPECT_EQ(form1.Check4.Value(), 0);
    EXPECT_EQ(process.ends, 0);
}

TEST_F(Lifecycle, TheHiddenFloatingBoxDoesNotTakeTheActivation) {
    form1.Show();
    ASSERT_TRUE(WaitUntil([&] { return GetActiveWindow() == form1.hwnd(); }));
    form1.Timer2.Tick();  // the display's first tick loads the box hidden
    ASSERT_TRUE(form6.IsLoaded());
    EXPECT_FALSE(form6.IsVisible());
    PumpMessages();
    EXPECT_EQ(GetActiveWindow(), form1.hwnd());
    EXPECT_TRUE(IsTopmost(form6.hwnd()));
}

TEST_F(Lifecycle, LinksOpenTheirWindowsAndTheSite) {
    form1.Show();
    // A real click on the label: press and release.
    SendMessageW(form1.Label7.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(form1.Label7.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    PumpMessages();
    EXPECT_TRUE(forms.form3().IsVisible());
    EXPECT_EQ(GetWindow(forms.form3().hwnd(), GW_OWNER), nullptr) << "shown without an owner";

    form1.Image2.onClick();
    EXPECT_TRUE(forms.form2().IsVisible());
    form1.Image4.onClick();
    EXPECT_TRUE(forms.form7().IsVisible());

    form1.Image1.onClick();
    ASSERT_EQ(browser.starts.size(), 1u);
    EXPECT_EQ(browser.starts[0].first, L"C:\\Program Files\\Internet Explorer\\iexplore.exe");
    EXPECT_EQ(browser.starts[0].second, L"http://www.vorlim.example/");
    EXPECT_TRUE(browser.defaults.empty());

    browser.startSucceeds = false;
    form1.Image1.onClick();
    EXPECT_EQ(browser.defaults, std::vector<std::wstring>{L"http://www.vorlim.example/"});
}

TEST_F(Lifecycle, ShutDownEndsTheProcessAtTheFloatingBox) {
    form1.Show();
    forms.form2().Show();
    forms.form3().Show();
    forms.form7().Show();
    form1.Timer2.Tick();  // the display's first tick loads the floating box
    ASSERT_TRUE(form6.IsLoaded());

    struct Seen {
        bool form2, form3, form5, form7;
    } seen{};
    process.onEnd = [&] {
        seen = {forms.form2().IsLoaded(), forms.form3().IsLoaded(), forms.form5().IsLoaded(), forms.form7().IsLoaded()};
    };
    SendMessageW(form1.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(process.ends, 1);
    EXPECT_FALSE(seen.form2);
    EXPECT_FALSE(seen.form3);
    EXPECT_FALSE(seen.form5);
    EXPECT_TRUE(seen.form7) << "the process ends before the search popup's turn";
    EXPECT_TRUE(messages.shown.empty()) << "nothing asks";
}

// A changed sequence asks before the close drops it; a cancel keeps every window.
TEST_F(Lifecycle, TheCloseAsksToSaveAChangedSequenceFirst) {
    form1.Show();
    form1.ShowSequences();
    app::SequenceWindow& sequence = forms.sequence();
    sequence.AddClick();  // the fields' own step
    ASSERT_TRUE(sequence.Changed());
    messages.answer = rt::Answer::Cancel;
    SendMessageW(form1.hwnd(), WM_CLOSE, 0, 0);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].first, L"保存对序列的修改吗？");
    EXPECT_TRUE(form1.IsLoaded());
    EXPECT_TRUE(sequence.IsLoaded());
    messages.answer = rt::Answer::No;
    SendMessageW(form1.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form1.IsLoaded());
    EXPECT_FALSE(sequence.IsLoaded());
    EXPECT_EQ(messages.asked.size(), 2u);
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(Lifecycle, ShutDownWithoutTheFloatingBoxUnloadsEverythingAndQuits) {
    form1.Show();
    forms.form7().Show();
    ASSERT_FALSE(form6.IsLoaded());
    form1.Unload();
    EXPECT_EQ(process.ends, 0);
    EXPECT_FALSE(forms.form7().IsLoaded());
    EXPECT_FALSE(forms.form5().IsLoaded());
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Windows ending the session shuts down as the close button does, and the clean-up of a process that
// ends at once runs before the answer: the system may end the process as soon as it has it.
TEST_F(Lifecycle, EndingTheSessionShutsDownAndPutsTheSystemBack) {
    for (const bool floatingBox : {false, true}) {
        SCOPED_TRACE(floatingBox ? "floating box loaded" : "floating box never loaded");
        process.ends = 0;
        NotifyRecorder::calls().clear();
        ASSERT_FALSE(rt::timing::Report().threadRunning);
        form1.Show();
        if (floatingBox) form1.Timer2.Tick();
        ASSERT_EQ(form6.IsLoaded(), floatingBox);
        form1.mTextBox1.SetText(L"10");
        form1.mTextBox2.SetText(L"10");
        form1.LockCursor();
        form1.mTextBox3.SetText(L"1");
        form1.StartClicking();
        form1.Check3.SetValue(1);
        HWND main = form1.hwnd();
        ASSERT_TRUE(form1.OnSystray1.Visible());
        ASSERT_TRUE(rt::timing::Report().threadRunning) << "the timing thread holds the 1 ms resolution";
        const bool balloon = BalloonIconPresent(main);

        EXPECT_EQ(SendMessageW(main, WM_QUERYENDSESSION, 0, 0), TRUE) << "nothing asks, nothing cancels";
        SendMessageW(main, WM_ENDSESSION, FALSE, 0);  // another program cancelled
        EXPECT_TRUE(form1.IsLoaded());
        EXPECT_TRUE(form1.Timer1.Running());

        SendMessageW(main, WM_QUERYENDSESSION, 0, 0);
        SendMessageW(main, WM_ENDSESSION, TRUE, 0);
        EXPECT_EQ(process.ends, floatingBox ? 1 : 0) << "the floating box's unload ends the process";
        EXPECT_FALSE(form1.IsLoaded());
        EXPECT_FALSE(forms.form5().IsLoaded());
        EXPECT_EQ(NotifyRecorder::Count(NIM_DELETE), 1) << "the tray icon is removed";
        // The thread is joined before its resolution is put back; other threads of the system come and go.
        EXPECT_FALSE(rt::timing::Report().threadRunning) << "the timing thread is gone, the resolution back";
        if (balloon) {
            EXPECT_FALSE(BalloonIconPresent(main)) << "the lock notice's icon is removed";
        }
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        forms.form7().Unload();
    }
}

// Opens of the floating box's popup menu, closed again at once.
class MenuWatch {
  public:
    MenuWatch() : hook_(SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId())) { opened = 0; }
    ~MenuWatch() { UnhookWindowsHookEx(hook_); }
    static inline int opened = 0;

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
        if (code == HC_ACTION && m->message == WM_ENTERMENULOOP) {
            ++opened;
            // The menu's own loop runs timers: close the menu from there once it is up.
            SetTimer(nullptr, 0, 30, CloseMenu);
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    static void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        EndMenu();
    }
    HHOOK hook_;
};

TEST_F(Lifecycle, FloatingBoxMenuOpensOnItsBackgroundAndTwoLabelsOnly) {
    form6.Load();
    const struct {
        const char* label;
        HWND target;
        UINT up;
        int menus;
    } cases[] = {
        {"box right", form6.hwnd(), WM_RBUTTONUP, 1},
        {"Label1 right", form6.Label1.hwnd(), WM_RBUTTONUP, 1},
        {"Label2 right", form6.Label2.hwnd(), WM_RBUTTONUP, 1},
        {"Label3 right", form6.Label3.hwnd(), WM_RBUTTONUP, 0},
        {"Image1 right", form6.Image1.hwnd(), WM_RBUTTONUP, 0},
        {"Image2 right", form6.Image2.hwnd(), WM_RBUTTONUP, 0},
        {"box left", form6.hwnd(), WM_LBUTTONUP, 0},
        {"Label1 middle", form6.Label1.hwnd(), WM_MBUTTONUP, 0},
    };
    for (const auto& c : cases) {
        MenuWatch watch;
        SendMessageW(c.target, c.up, 0, MAKELPARAM(3, 3));
        EXPECT_EQ(MenuWatch::opened, c.menus) << c.label;
    }
    EXPECT_EQ(process.ends, 0);
}

TEST_F(Lifecycle, FloatingBoxExitAndCloseEndTheProcess) {
    form6.Show();
    form6.ExitClick();
    EXPECT_EQ(process.ends, 1);
    SendMessageW(form6.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(process.ends, 2);
}

}  // namespace

namespace {

// Whether OLE is initialised on this thread (asking starts it when it is not, so that is undone).
bool OleIsUp() {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(hr)) CoUninitialize();
    return hr == S_FALSE;
}

// The web browser controls of the sponsor and search windows need OLE on the GUI thread. It starts with
// the program and ends with it: unloading a window with a browser does not end it under the others.
TEST(ProgramOle, StartsBeforeTheWindowsAndEndsAfterThem) {
    ASSERT_FALSE(OleIsUp());
    {
        testing_support::MessageRecorder messages;
        testing_support::BrowserRecorder browser;
        app::Forms forms;
        EXPECT_TRUE(OleIsUp()) << "at start-up";
        forms.form5().Show();
        forms.form7().Show();
        forms.form5().Unload();
        EXPECT_TRUE(OleIsUp()) << "after the sponsor popup's unload";
        forms.form7().Unload();
        EXPECT_TRUE(OleIsUp()) << "after the search popup's unload";
    }
    EXPECT_FALSE(OleIsUp()) << "after the program's windows";
}

}  // namespace
