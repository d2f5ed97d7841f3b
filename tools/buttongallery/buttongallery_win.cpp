// buttongallery OUT.png | buttongallery --window SECONDS
// The gallery drawn as the program draws its buttons: text through GDI, style 13 through the system theme
// when one is active. --window shows one button per look in a window for SECONDS, for screenshots.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "controls/teskbutton/button_theme_win.h"
#include "runtime/dib_surface_win.h"
#include "runtime/handles_win.h"
#include "runtime/painted_control_win.h"
#include "tools/buttongallery/gallery.h"
#include "tools/buttongallery/png_writer.h"

namespace {

constexpr UINT_PTR kQuitTimer = 1;

class LooksWindow : public rt::PaintedWindow {
  public:
    LooksWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"VorlimButtonLooks";
        RegisterClassW(&wc);
        const base::Rect b = gallery::LooksBounds();
        RECT r{0, 0, b.width(), b.height()};
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        hwnd_.reset(CreateWindowExW(0, wc.lpszClassName, L"Button looks", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                                    r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, this));
    }
    HWND hwnd() const { return hwnd_.get(); }

    void PaintContent(base::PixelSurface& surface, const base::Rect&) override {
        theme_.SetTarget(bufferDC());
        gallery::RenderLooks(surface, textPainter(), teskbutton::UxThemePainter::ThemesActive() ? &theme_ : nullptr);
    }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_NCCREATE) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        }
        auto* self = reinterpret_cast<LooksWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        LRESULT result = 0;
        if (self && self->HandlePaintMessage(hwnd, msg, wp, result)) return result;
        switch (msg) {
            case WM_THEMECHANGED:
                if (self) self->theme_.Reset();
                break;
            case WM_TIMER:
            case WM_CLOSE: PostQuitMessage(0); return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    rt::UniqueWindow hwnd_;
    teskbutton::UxThemePainter theme_;
};

int ShowWindowFor(int seconds) {
    LooksWindow window;
    if (!window.hwnd()) return 1;
    SetTimer(window.hwnd(), kQuitTimer, static_cast<UINT>(seconds) * 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

int WriteGallery(const wchar_t* path) {
    const base::Rect bounds = gallery::GalleryBounds();
    rt::DibSurface dib;
    if (!dib.Resize(bounds.width(), bounds.height())) return 1;
    rt::GdiTextPainter text;
    teskbutton::UxThemePainter theme;
    theme.SetTarget(dib.dc());
    const bool themed = teskbutton::UxThemePainter::ThemesActive();
    gallery::RenderGallery(dib.surface(), text, themed ? &theme : nullptr);
    std::string narrow;
    for (const wchar_t* p = path; *p; ++p)
        narrow += static_cast<char>(*p < 128 ? *p : '_');
    if (!gallery::WritePng(narrow, dib.surface())) {
        std::fwprintf(stderr, L"buttongallery: cannot write %ls\n", path);
        return 1;
    }
    std::printf("themes %s\n", themed ? "active" : "off");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"--window") == 0) return ShowWindowFor(_wtoi(argv[2]));
    if (argc == 2) return WriteGallery(argv[1]);
    std::fprintf(stderr, "usage: buttongallery OUT.png | buttongallery --window SECONDS\n");
    return 2;
}
