#include "controls/teskbutton/button_picture_win.h"

#include <memory>

#include "controls/teskbutton/button_picture.h"
#include "runtime/dib_surface_win.h"
#include "runtime/handles_win.h"

namespace teskbutton {
namespace {

// A picture's pixels are kept to a sane size; a bigger one is clipped by the button anyway.
constexpr int kMaxSide = 8192;

}  // namespace

ButtonPicture PictureFromBitmap(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return {};
    const int w = info.bmWidth, h = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return {};
    auto pixels = std::make_shared<base::PixelSurface>(w, h);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top-down, as our rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(h), pixels->row(0), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != h) return {};
    bool anyAlpha = false;
    for (int y = 0; y < h && !anyAlpha; ++y)
        for (int x = 0; x < w && !anyAlpha; ++x)
            anyAlpha = base::AlphaOf(pixels->row(y)[x]) != 0;
    const bool alpha = info.bmBitsPixel == 32 && anyAlpha;
    if (!alpha) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels->row(y)[x] |= 0xFF000000u;
    }
    return ButtonPicture{std::move(pixels), alpha ? PictureKind::kAlphaBitmap : PictureKind::kBitmap};
}

ButtonPicture PictureFromIcon(HICON icon, int width, int height) {
    if (!icon) return {};
    if (width <= 0 || height <= 0) {
        ICONINFO ii{};
        if (!GetIconInfo(icon, &ii)) return {};
        rt::UniqueBitmap color(ii.hbmColor), mask(ii.hbmMask);
        BITMAP bm{};
        if (color && GetObjectW(color.get(), sizeof(bm), &bm)) {
            width = bm.bmWidth, height = bm.bmHeight;
        } else if (mask && GetObjectW(mask.get(), sizeof(bm), &bm)) {
            width = bm.bmWidth, height = bm.bmHeight / 2;  // a monochrome icon: AND mask over XOR mask
        }
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    rt::DibSurface dib;
    if (!dib.Resize(width, height)) return {};
    dib.surface().Fill(dib.surface().bounds(), base::FromColorRef(kSilver));
    DrawIconEx(dib.dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    GdiFlush();
    auto pixels = std::make_shared<base::PixelSurface>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels->row(y)[x] = dib.surface().row(y)[x] | 0xFF000000u;
    return ButtonPicture{std::move(pixels), PictureKind::kIcon};
}

}  // namespace teskbutton
