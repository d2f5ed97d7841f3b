#include "windows/side_windows_win.h"

#include "resources/resource_ids.h"
#include "runtime/system_win.h"

namespace side {

namespace {}  // namespace

Form2::Form2()
    : rt::Form(rt::FormSpec{.caption = L"关于", .clientWidth = 4425, .clientHeight = 4185, .iconResource = IDI_ABOUT}) {
}

//--- Form5

Form5::Form5()
    : rt::Form(rt::FormSpec{.caption = L"info",
                            .clientWidth = 3630,
                            .clientHeight = 3375,
                            .style = WS_POPUP,
                            .exStyle = WS_EX_TOOLWINDOW,
                            .centered = false}),
      Image1(*this, {3360, 120, 180, 180}, rt::Image::Kind::Icon, IDI_CLOSE),
      Timer1(*this, 10, true),
      Timer2(*this, 10) {
    Image1.SetToolTip(L"关闭");
    Image1.SetPointer(IDC_LINK);
    Image1.onClick = [this] { Timer2.SetEnabled(true); };
    Timer1.onTick = [this] {
        SlideBy(-50);
        RECT r;
        GetWindowRect(existingHwnd(), &r);
        const int restTop = rt::Input().GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top);
        if (restTop >= r.top) {
            SetWindowPos(existingHwnd(), nullptr, r.left, restTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Timer1.SetEnabled(false);
        }
    };
    Timer2.onTick = [this] {
        SlideBy(60);
        RECT r;
        GetWindowRect(existingHwnd(), &r);
        if (r.top >= rt::Input().GetSystemMetrics(SM_CYSCREEN)) {
            Timer2.SetEnabled(false);
            Unload();
        }
    };
}

void Form5::OnLoad() {
    RECT r;
    GetWindowRect(existingHwnd(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(existingHwnd(), nullptr, rt::Input().GetSystemMetrics(SM_CXSCREEN) - w,
                 rt::Input().GetSystemMetrics(SM_CYSCREEN) + h, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form5::SlideBy(int twips) {
    RECT r;
    GetWindowRect(existingHwnd(), &r);
    SetWindowPos(existingHwnd(), nullptr, r.left, r.top + rt::TwipsToPixelsY(twips), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Form5::OnMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
    if (msg != WM_PAINT) return false;
    // The green outline that frames the borderless popup.
    rt::PaintScope ps(existingHwnd());
    RECT client;
    GetClientRect(existingHwnd(), &client);
    FillRect(ps.dc(), &client, GetSysColorBrush(COLOR_BTNFACE));
    rt::UniqueBrush green(CreateSolidBrush(RGB(0, 192, 0)));
    FrameRect(ps.dc(), &client, green.get());
    result = 0;
    return true;
}

//--- Form7

Form7::Form7()
    : rt::Form(rt::FormSpec{.caption = L"搜索",
                            .clientWidth = 4185,
                            .clientHeight = 1290,
                            .exStyle = WS_EX_TOOLWINDOW,
                            .centered = false,
                            .designLeft = 8205,
                            .designTop = 6105}),
      Label1(*this, {720, 840, 2415, 375}, L"在此您可以轻松使用谷歌搜索") {}

}  // namespace side
