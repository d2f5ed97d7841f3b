#include "windows/sponsor_windows_win.h"

#include <windows.h>

#include "resources/resource_ids.h"
#include "runtime/system_win.h"
#include "texts/texts_win.h"
#include "windows/site.h"
#include "windows/site_win.h"

namespace windows {

using texts::Name;
using texts::Wide;

namespace {

constexpr COLORREF kGreen = RGB(0, 192, 0);

std::wstring VisitTip() {
    return texts::WideFormat(Name::SponsorVisitTip, {texts::Get(Name::SiteName)});
}

}  // namespace

//--- Form5

Form5::Form5()
    : rt::Form(rt::FormDesign{.caption = L"info",
                              .clientWidth = 3630,
                              .clientHeight = 3375,
                              .style = WS_POPUP,
                              .exStyle = WS_EX_TOOLWINDOW,
                              .centered = false}),
      Label1(*this, {1328, 240, 975, 255}, Name::SiteName),
      Image1(*this, {3360, 120, 180, 180}, rt::Image::Kind::Icon, IDI_CLOSE),
      ucAniGIF1(*this, {2520, 600, 285, 345}, rt::PropertyBag{{u"GIF", anigif::GifResource(IDR_GIF_SPONSOR)}}),
      Label2(*this, {240, 840, 2175, 255}, Name::SponsorLine1),
      Label3(*this, {240, 1200, 2655, 255}, Name::SponsorLine2),
      Label4(*this, {240, 1560, 2655, 255}, Name::SponsorLine3),
      Image2(*this, {3000, 1080, 540, 540}, rt::Image::Kind::Icon, IDI_VISIT),
      WebBrowser1(*this, {120, 1920, 3375, 735}),
      Timer1(*this, 10, true),
      Timer2(*this, 10) {
    Image1.SetToolTip(Name::SponsorCloseTip);
    Image1.SetPointer(IDC_LINK);
    // The rise goes on if it has not finished: both motions then add up.
    Image1.onClick = [this] { Timer2.SetEnabled(true); };
    Image2.SetToolTip(VisitTip());
    Image2.SetPointer(IDC_LINK);
    Image2.onClick = [] { OpenInBrowser(SitePage(L"/")); };
    Timer1.onTick = [this] {
        if (!slide_) return;
        if (slide_->Rise()) Timer1.SetEnabled(false);
        Place();
    };
    Timer2.onTick = [this] {
        if (!slide_) return;
        const bool gone = slide_->Sink();
        Place();
        if (gone) {
            Timer2.SetEnabled(false);
            Unload();
        }
    };
}

void Form5::OnLanguageChanged(texts::Language) {
    Image2.SetToolTip(VisitTip());
}

void Form5::OnLoad() {
    // Flush with the right edge of the screen, a full window height below its bottom edge.
    RECT r;
    GetWindowRect(existingHwnd(), &r);
    const int screenHeight = MulDiv(rt::Input().GetSystemMetrics(SM_CYSCREEN), 1440, dpiY());
    slide_.emplace(screenHeight, MulDiv(r.bottom - r.top, 1440, dpiY()));
    Place();
    WebBrowser1.Navigate(SitePage(L"/ad/mouse-ad1.html"));
}

void Form5::OnUnload() {
    slide_.reset();
}

void Form5::Place() {
    RECT r;
    GetWindowRect(existingHwnd(), &r);
    const int left = rt::Input().GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left);
    SetWindowPos(existingHwnd(), nullptr, left, ToPixelsY(slide_->top()), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form5::PaintContent(base::PixelSurface& surface, const base::Rect& rect) {
    surface.Fill(rect, base::FromColorRef(GetSysColor(COLOR_BTNFACE)));
    const int w = ToPixelsX(kShape1.width), h = ToPixelsY(kShape1.height);
    const int l = ToPixelsX(kShape1.left), t = ToPixelsY(kShape1.top);
    surface.Frame(base::Rect{l, t, l + w, t + h}, base::FromColorRef(kGreen));
}

bool Form5::OnMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    return HandlePaintMessage(existingHwnd(), msg, wp, result);
}

//--- Form7

Form7::Form7()
    : rt::Form(rt::FormDesign{.caption = Name::SearchCaption,
                              .clientWidth = 4185,
                              .clientHeight = 1290,
                              .exStyle = WS_EX_TOOLWINDOW,
                              .centered = false,
                              .designLeft = 8205,
                              .designTop = 6105}),
      WebBrowser1(*this, {240, 240, 3855, 495}),
      Label1(*this, {720, 840, 2415, 375}, Name::SearchLabel) {}

void Form7::OnLoad() {
    WebBrowser1.Navigate(SitePage(L"/ad/mouse-ad2.html"));
}

}  // namespace windows
