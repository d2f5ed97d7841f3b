#include "controls/anigif/gif_picture_win.h"

#include <cstring>
#include <utility>

#include "runtime/dib_surface_win.h"
#include "runtime/window_support_win.h"

namespace anigif {

GifPicture::GifPicture(GifPicture&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      picture_(std::exchange(other.picture_, nullptr)),
      held_(std::move(other.held_)) {}

GifPicture& GifPicture::operator=(GifPicture&& other) noexcept {
    if (this != &other) {
        if (picture_) picture_->Release();
        bytes_ = std::move(other.bytes_);
        picture_ = std::exchange(other.picture_, nullptr);
        held_ = std::move(other.held_);
    }
    return *this;
}

GifPicture::~GifPicture() {
    if (picture_) picture_->Release();
}

GifPicture GifPicture::FromBytes(std::vector<uint8_t> bytes, Reservation held) {
    GifPicture out;
    if (bytes.size() <= 10 || bytes.size() > 0x7FFFFFFF) return out;
    // The logical screen is the picture's size.
    const int64_t pixels = int64_t{bytes[6] | (bytes[7] << 8)} * (bytes[8] | (bytes[9] << 8));
    if (!held.Grow(static_cast<int64_t>(bytes.size()) + 4 * pixels)) return out;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return out;
    if (void* p = GlobalLock(memory)) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(memory);
    }
    IStream* stream = nullptr;
    // The stream frees the memory when it is released.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream)) || !stream) {
        GlobalFree(memory);
        return out;
    }
    void* picture = nullptr;
    const HRESULT hr = OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture, &picture);
    stream->Release();
    if (FAILED(hr) || !picture) return out;
    out.picture_ = static_cast<IPicture*>(picture);
    out.bytes_ = std::move(bytes);
    out.held_ = std::move(held);
    return out;
}

SIZE GifPicture::PixelSize() const {
    SIZE size{0, 0};
    if (!picture_) return size;
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    picture_->get_Width(&w);
    picture_->get_Height(&h);
    // 2540 HIMETRIC units make an inch; the loader measures pictures at the screen's DPI.
    const int dpiX = rt::ScreenDpi(LOGPIXELSX), dpiY = rt::ScreenDpi(LOGPIXELSY);
    size.cx = MulDiv(w, dpiX, 2540);
    size.cy = MulDiv(h, dpiY, 2540);
    return size;
}

base::PixelSurface GifPicture::Render(base::Pixel background) const {
    const SIZE size = PixelSize();
    base::PixelSurface out(size.cx, size.cy);
    if (!picture_ || size.cx <= 0 || size.cy <= 0) return out;
    rt::DibSurface dib;
    if (!dib.Resize(size.cx, size.cy)) return out;
    dib.surface().Fill(dib.surface().bounds(), background);
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    picture_->get_Width(&w);
    picture_->get_Height(&h);
    picture_->Render(dib.dc(), 0, 0, size.cx, size.cy, 0, h, w, -h, nullptr);
    GdiFlush();
    out.Copy(dib.surface(), dib.surface().bounds(), 0, 0);
    return out;
}

}  // namespace anigif
