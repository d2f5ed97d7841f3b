#include "runtime/painted_control_win.h"

#include "runtime/handles_win.h"
#include "runtime/window_support_win.h"

namespace rt {

void PaintedWindow::PaintTo(HWND hwnd, HDC dc, const RECT* update) {
    RECT client{};
    GetClientRect(hwnd, &client);
    if (client.right <= 0 || client.bottom <= 0 || !buffer_.Resize(client.right, client.bottom)) return;
    // Text at the DPI of the window's monitor, which a window DC does not report per monitor.
    text_.SetDpi(WindowDpi(hwnd));
    base::PixelSurface& surface = buffer_.surface();
    surface.ResetClip();
    // Only the part that needs it is drawn and copied; the buffer outside it is never shown by this paint.
    if (update) surface.SetClip(ToRect(*update));
    const base::Rect area = surface.clip();
    if (area.empty()) return;
    PaintContent(surface, surface.bounds());
    GdiFlush();
    BitBlt(dc, area.left, area.top, area.width(), area.height(), buffer_.dc(), area.left, area.top, SRCCOPY);
}

bool PaintedWindow::HandlePaintMessage(HWND hwnd, UINT msg, WPARAM wp, LRESULT& result) {
    switch (msg) {
        case WM_PAINT: {
            PaintScope ps(hwnd);
            PaintTo(hwnd, ps.dc(), &ps.rect());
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
