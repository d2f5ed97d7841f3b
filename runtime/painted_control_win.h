#pragma once
// Owner-drawn windows paint through one function, PaintContent(surface, rect), into a reused pixel
// surface that reaches the window in one blit: WM_PAINT draws to the screen, WM_PRINTCLIENT into any DC
// (tests print a control into their own bitmap), and the background is never erased first, so nothing
// flickers.

#include <windows.h>

#include "base/pixel_surface.h"
#include "base/text_painter.h"
#include "runtime/dib_surface_win.h"

namespace rt {

class PaintedWindow {
  public:
    PaintedWindow() = default;
    PaintedWindow(const PaintedWindow&) = delete;
    PaintedWindow& operator=(const PaintedWindow&) = delete;
    virtual ~PaintedWindow() = default;

    // Paints the client area; rect is the whole client area in surface pixels (the surface is its size). A
    // repaint of part of the window clips the surface to that part, so drawing outside it costs nothing.
    virtual void PaintContent(base::PixelSurface& surface, const base::Rect& rect) = 0;

    // WM_PAINT, WM_PRINTCLIENT and WM_ERASEBKGND of hwnd; true when msg was one of them.
    bool HandlePaintMessage(HWND hwnd, UINT msg, WPARAM wp, LRESULT& result);
    // Paints the client area of hwnd into dc at (0, 0); with `update`, only that part (the surface's clip).
    void PaintTo(HWND hwnd, HDC dc, const RECT* update = nullptr);
    base::TextPainter& textPainter() { return text_; }
    // The GDI half of the text painter, for controls that draw GDI objects such as icons onto the buffer.
    HDC bufferDC() const { return buffer_.dc(); }

  private:
    DibSurface buffer_;
    GdiTextPainter text_;
};

}  // namespace rt
