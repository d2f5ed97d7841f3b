#include "runtime/painted_control_win.h"

#include "runtime/handles_win.h"

namespace rt {

void PaintedWindow::PaintTo(HWND hwnd, HDC dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    if (client.right <= 0 || client.bottom <= 0 || !buffer_.Resize(client.right, client.bottom)) return;
    const HDC screen = GetDC(hwnd);
    if (screen) {
        text_.SetDpi(GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(hwnd, screen);
    }
    base::PixelSurface& surface = buffer_.surface();
    surface.ResetClip();
    PaintContent(surface, surface.bounds());
    buffer_.Present(dc);
}

bool PaintedWindow::HandlePaintMessage(HWND hwnd, UINT msg, WPARAM wp, LRESULT& result) {
    switch (msg) {
        case WM_PAINT: {
            PaintScope ps(hwnd);
            PaintTo(hwnd, ps.dc());
            result = 0;
            return true;
        }
        case WM_PRINTCLIENT:
            PaintTo(hwnd, reinterpret_cast<HDC>(wp));
            result = 0;
            return true;
        case WM_ERASEBKGND: result = 1; return true;
        default: return false;
    }
}

}  // namespace rt
