#include <gtest/gtest.h>

#include "app/main_window_win.h"
#include "app/forms_win.h"
#include "win32_test_support.h"
#include "windows/about_windows_win.h"
#include "windows/site.h"
#include "windows/sponsor_windows_win.h"

#include <vector>

namespace {

using namespace testing_support;

// A 1000 x 800 pixel screen, so the popup's way is the same on every test machine.
constexpr int kScreenW = 1000, kScreenH = 800;

class Sponsor : public testing::Test {
  protected:
    Sponsor() { input.metrics = {{SM_CXSCREEN, kScreenW}, {SM_CYSCREEN, kScreenH}}; }
    void SetUp() override {
        form5.Show();
        // The test drives the ticks itself.
        form5.Timer1.SetEnabled(false);
    }
    RECT Rect() {
        RECT r;
        GetWindowRect(form5.existingHwnd(), &r);
        return r;
    }
    // Pixel top for a top in twips at this screen's DPI.
    static int Top(int twips) { return rt::TwipsToPixelsY(twips); }
    int screenTwips = kScreenH * 15, heightTwips = 3375;  // at 96 DPI

    InputRecorder input;
    MessageRecorder messages;
    BrowserRecorder browser;
    windows::Form5 form5;
};

TEST_F(Sponsor, StartsAFullHeightBelowTheRightEdge) {
    const RECT r = Rect();
    const int w = rt::TwipsToPixelsX(3630), h = rt::TwipsToPixelsY(3375);
    EXPECT_EQ(r.right - r.left, w);
    EXPECT_EQ(r.bottom - r.top, h);
    EXPECT_EQ(r.left, kScreenW - w);
    EXPECT_EQ(r.top, kScreenH + h);
    EXPECT_EQ(WindowText(form5.existingHwnd()), L"info");
    EXPECT_EQ(GetWindowLongW(form5.existingHwnd(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0);
    EXPECT_TRUE(GetWindowLongW(form5.existingHwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "not in the taskbar";
    EXPECT_EQ(SendMessageW(form5.existingHwnd(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(form5.Image1.toolTip(), L"关闭");
    EXPECT_EQ(form5.Label1.Caption(), L"Vorlim之家");
    EXPECT_GT(form5.ucAniGIF1.FrameCount(), 1) << "its stored picture plays";
}

TEST_F(Sponsor, RisesTickByTickAndRestsInTheCorner) {
    if (rt::TwipsToPixelsY(1440) != 96) GTEST_SKIP() << "figures for 96 DPI";
    // 6750 twips to climb at 50 a tick: 135 ticks of 3 1/3 pixels, each top rounded.
    std::vector<int> tops;
    for (int tick = 1; tick <= 135; ++tick) {
        EXPECT_NE(Rect().bottom, kScreenH) << "at rest before tick " << tick;
        form5.Timer1.Tick();
        tops.push_back(Rect().top);
        EXPECT_EQ(Rect().top, Top(screenTwips + heightTwips - 50 * tick)) << "tick " << tick;
    }
    EXPECT_EQ(std::vector<int>(tops.begin(), tops.begin() + 4), (std::vector<int>{1022, 1018, 1015, 1012}));
    const RECT rest = Rect();
    EXPECT_EQ(rest.left, kScreenW - 242);
    EXPECT_EQ(rest.top, kScreenH - 225);
    EXPECT_EQ(rest.right, kScreenW);
    EXPECT_EQ(rest.bottom, kScreenH) << "bottom edge on the screen's bottom edge";
}

TEST_F(Sponsor, RiseStopsItsTimerAtRest) {
    form5.Timer1.SetEnabled(true);
    for (int i = 0; i < 300 && form5.Timer1.Enabled(); ++i)
        form5.Timer1.Tick();
    EXPECT_FALSE(form5.Timer1.Enabled());
    EXPECT_EQ(Rect().bottom, kScreenH);
    EXPECT_EQ(Rect().right, kScreenW);
    form5.Timer1.Tick();  // a late tick changes nothing
    EXPECT_EQ(Rect().bottom, kScreenH);
}

TEST_F(Sponsor, CloseImageSinksItSixtyPerTickAndUnloadsIt) {
    form5.Timer1.SetEnabled(true);
    while (form5.Timer1.Enabled())
        form5.Timer1.Tick();
    form5.Image1.onClick();
    EXPECT_TRUE(form5.Timer2.Enabled());
    form5.Timer2.SetEnabled(false);  // ticks by hand from here
    form5.Timer2.SetEnabled(true);
    int ticks = 0;
    while (form5.IsLoaded() && ticks < 200) {
        const int before = Rect().top;
        form5.Timer2.Tick();
        ++ticks;
        if (form5.IsLoaded()) {
            EXPECT_EQ(Rect().top, Top(screenTwips - heightTwips + 60 * ticks)) << "tick " << ticks;
            EXPECT_GT(Rect().top, before);
        }
    }
    EXPECT_EQ(ticks, 57);  // 3375 twips, 60 a tick
    EXPECT_FALSE(form5.IsLoaded());
    EXPECT_FALSE(form5.Timer1.Running());
    EXPECT_FALSE(form5.Timer2.Running());
    EXPECT_FALSE(form5.ucAniGIF1.timer().Running());
}

TEST_F(Sponsor, ClosedWhileRisingBothTimersRunAndItDriftsAway) {
    form5.Timer1.SetEnabled(true);
    for (int i = 0; i < 100; ++i)
        form5.Timer1.Tick();
    form5.Image1.onClick();
    EXPECT_TRUE(form5.Timer1.Enabled()) << "the close image leaves the rise alone";
    EXPECT_TRUE(form5.Timer2.Enabled());
    const int start = screenTwips + heightTwips - 100 * 50;
    int pairs = 0;
    while (form5.IsLoaded() && pairs < 1000) {
        form5.Timer1.Tick();
        form5.Timer2.Tick();
        ++pairs;
        if (form5.IsLoaded()) {
            EXPECT_EQ(Rect().top, Top(start + 10 * pairs)) << "pair " << pairs;
        }
    }
    EXPECT_EQ(pairs, (screenTwips - start + 9) / 10);
    EXPECT_FALSE(form5.IsLoaded());
    EXPECT_FALSE(form5.Timer1.Running());
    EXPECT_FALSE(form5.Timer2.Running());
    EXPECT_FALSE(form5.ucAniGIF1.timer().Running());
}

TEST_F(Sponsor, RealTimersBringItToRestAndAway) {
    form5.Timer1.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return !form5.Timer1.Enabled(); }, std::chrono::seconds(20)));
    EXPECT_EQ(Rect().bottom, kScreenH);
    form5.Image1.onClick();
    ASSERT_TRUE(WaitUntil([&] { return !form5.IsLoaded(); }, std::chrono::seconds(20)));
    EXPECT_FALSE(form5.Timer2.Running());
}

TEST_F(Sponsor, GreenFrameAndVisitImage) {
    const int w = rt::TwipsToPixelsX(3630), h = rt::TwipsToPixelsY(3375);
    const int frameW = rt::TwipsToPixelsX(3615);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(form5.existingHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    const COLORREF green = RGB(0, 192, 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), green);
    EXPECT_EQ(GetPixel(dc, frameW - 1, h / 2), green);
    EXPECT_EQ(GetPixel(dc, 10, h - 1), green);
    EXPECT_EQ(GetPixel(dc, frameW, h / 2), GetSysColor(COLOR_BTNFACE)) << "the frame is one pixel narrower";
    EXPECT_EQ(GetPixel(dc, 5, 5), GetSysColor(COLOR_BTNFACE));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);

    form5.Image2.onClick();
    ASSERT_EQ(browser.starts.size(), 1u);
    EXPECT_EQ(browser.starts[0].second, L"http://www.vorlim.example/");
    EXPECT_EQ(browser.windows, std::vector<rt::BrowserWindow>{rt::BrowserWindow::Normal});
}

//--- Form7 through the main window

BOOL CALLBACK CountSearchWindow(HWND h, LPARAM count) {
    if (WindowText(h) == L"搜索" && IsWindowVisible(h)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

class Search : public testing::Test {
  protected:
    InputRecorder input;
    MessageRecorder messages;
    ProcessRecorder process;
    BrowserRecorder browser;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    windows::Form7& form7 = forms.form7();
};

TEST_F(Search, SearchImageShowsOneWindowAndBringsItForward) {
    form1.Show();
    EXPECT_FALSE(form7.IsLoaded());
    form1.Image4.onClick();
    const HWND first = form7.existingHwnd();
    ASSERT_TRUE(first);
    EXPECT_TRUE(form7.IsVisible());
    EXPECT_EQ(WindowText(first), L"搜索");
    EXPECT_TRUE(GetWindowLongW(first, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindowLongW(first, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_EQ(form7.Label1.Caption(), L"在此您可以轻松使用谷歌搜索");
    RECT r;
    GetWindowRect(first, &r);
    RECT client;
    GetClientRect(first, &client);
    EXPECT_EQ(client.right, rt::TwipsToPixelsX(4185));
    EXPECT_EQ(client.bottom, rt::TwipsToPixelsY(1290));
    EXPECT_EQ(r.left, rt::TwipsToPixelsX(8205));
    EXPECT_EQ(r.top, rt::TwipsToPixelsY(6105));

    form1.Show();  // the main window comes forward, then the search image again
    SetWindowPos(form1.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    form1.Image4.onClick();
    form1.Image4.onClick();
    EXPECT_EQ(form7.existingHwnd(), first) << "the same window, not a second one";
    int searchWindows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountSearchWindow, reinterpret_cast<LPARAM>(&searchWindows));
    EXPECT_EQ(searchWindows, 1);
    // Above the main window in the z-order.
    bool aboveMain = false;
    for (HWND h = GetWindow(form1.hwnd(), GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
        if (h == first) aboveMain = true;
    EXPECT_TRUE(aboveMain);

    SendMessageW(first, WM_CLOSE, 0, 0);
    EXPECT_FALSE(form7.IsLoaded()) << "its close button unloads it";
    form1.Image4.onClick();
    EXPECT_TRUE(form7.IsVisible());
}

TEST_F(Search, ShutDownWhileThePopupSlidesLeavesNoTimer) {
    form1.Show();
    windows::Form5& form5 = forms.form5();
    ASSERT_TRUE(form5.IsLoaded());
    form5.Image1.onClick();  // both timers now
    EXPECT_TRUE(form5.Timer1.Running());
    EXPECT_TRUE(form5.Timer2.Running());
    form1.Image2.onClick();
    forms.form2().form4().Show();
    form1.Image4.onClick();
    SendMessageW(form1.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form5.IsLoaded());
    EXPECT_FALSE(form5.Timer1.Running());
    EXPECT_FALSE(form5.Timer2.Running());
    EXPECT_FALSE(forms.form2().IsLoaded());
    EXPECT_FALSE(forms.form2().form4().IsLoaded());
}

}  // namespace
