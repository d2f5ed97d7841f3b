#include "runtime/dib_surface_win.h"

#include <algorithm>
#include <cmath>

#include "runtime/font_win.h"
#include "runtime/window_support_win.h"

namespace rt {

DibSurface::~DibSurface() {
    if (dc_ && previous_) SelectObject(dc_.get(), previous_);
}

bool DibSurface::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (bitmap_ && width == surface_.width() && height == surface_.height()) return true;
    if (!dc_) dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_) return false;
    if (previous_) {
        SelectObject(dc_.get(), previous_);
        previous_ = nullptr;
    }
    surface_ = base::PixelSurface{};
    bitmap_.reset();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits) {
        bitmap_.reset();
        return false;
    }
    previous_ = SelectObject(dc_.get(), bitmap_.get());
    surface_ = base::PixelSurface::View(static_cast<base::Pixel*>(bits), width, height, width);
    return true;
}

void DibSurface::Present(HDC dc, int x, int y) const {
    if (!bitmap_) return;
    GdiFlush();
    BitBlt(dc, x, y, surface_.width(), surface_.height(), dc_.get(), 0, 0, SRCCOPY);
}

UINT DrawTextFlags(uint32_t flags) {
    UINT out = DT_NOCLIP;
    if (flags & base::kTextCenter) out |= DT_CENTER;
    if (flags & base::kTextRight) out |= DT_RIGHT;
    if (flags & base::kTextVCenter) out |= DT_VCENTER;
    if (flags & base::kTextBottom) out |= DT_BOTTOM;
    if (flags & base::kTextSingleLine) out |= DT_SINGLELINE;
    if (flags & base::kTextWordBreak) out |= DT_WORDBREAK;
    if (flags & base::kTextNoPrefix) out |= DT_NOPREFIX;
    if (flags & base::kTextHidePrefix) out |= DT_HIDEPREFIX;
    if (flags & base::kTextEndEllipsis) out |= DT_END_ELLIPSIS;
    if (flags & base::kTextRtlReading) out |= DT_RTLREADING;
    return out;
}

GdiTextPainter::GdiTextPainter() {
    SetDpi(ScreenDpi(LOGPIXELSY));
}

HFONT GdiTextPainter::Font(const base::FontDesc& desc) {
    for (auto& cached : fonts_) {
        if (cached.dpi == dpi() && cached.desc == desc) return cached.font.get();
    }
    constexpr size_t kMaxFonts = 8;
    if (fonts_.size() >= kMaxFonts) fonts_.erase(fonts_.begin());
    fonts_.push_back(CachedFont{desc, dpi(), UniqueFont(CreateFontFor(desc, dpi()))});
    return fonts_.back().font.get();
}

int GdiTextPainter::LineHeight(const base::FontDesc& font) {
    if (!scratch_.Resize(1, 1)) return 0;
    SelectedObject selected(scratch_.dc(), Font(font));
    TEXTMETRICW tm{};
    GetTextMetricsW(scratch_.dc(), &tm);
    return tm.tmHeight;
}

base::TextSize GdiTextPainter::Measure(const base::FontDesc& font,
                                       std::u16string_view text,
                                       uint32_t flags,
                                       int wrapWidth) {
    if (!scratch_.Resize(std::max(scratch_.width(), 1), std::max(scratch_.height(), 1))) return {};
    SelectedObject selected(scratch_.dc(), Font(font));
    RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
    const auto* chars = reinterpret_cast<const wchar_t*>(text.data());
    DrawTextW(scratch_.dc(), chars, static_cast<int>(std::min<size_t>(text.size(), INT32_MAX)), &r,
              DrawTextFlags(flags) | DT_CALCRECT);
    return base::TextSize{r.right - r.left, r.bottom - r.top};
}

void GdiTextPainter::Draw(base::PixelSurface& surface,
                          const base::Rect& r,
                          const base::FontDesc& font,
                          std::u16string_view text,
                          base::Pixel color,
                          uint32_t flags) {
    const base::Rect area = r.Intersect(surface.clip());
    if (area.empty() || text.empty()) return;
    if (!scratch_.Resize(std::max(scratch_.width(), area.width()), std::max(scratch_.height(), area.height()))) return;
    base::PixelSurface& mask = scratch_.surface();
    mask.Fill(base::Rect{0, 0, area.width(), area.height()}, 0);
    {
        SelectedObject selected(scratch_.dc(), Font(font));
        SetBkMode(scratch_.dc(), TRANSPARENT);
        SetTextColor(scratch_.dc(), RGB(255, 255, 255));
        // Laid out in the whole rectangle, drawn through the visible part.
        RECT layout = ToRECT(r.Offset(-area.left, -area.top));
        const UINT drawFlags = DrawTextFlags(flags) & ~static_cast<UINT>(DT_NOCLIP);
        const auto* chars = reinterpret_cast<const wchar_t*>(text.data());
        DrawTextW(scratch_.dc(), chars, static_cast<int>(std::min<size_t>(text.size(), INT32_MAX)), &layout, drawFlags);
        GdiFlush();
    }
    // Each channel of the white-on-black text is that channel's coverage (sub-pixel text keeps its fringes).
    const uint32_t ca = color >> 24, cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    auto scale = [](uint32_t value, uint32_t coverage) { return (value * coverage + 127) / 255; };
    for (int y = 0; y < area.height(); ++y) {
        const base::Pixel* in = mask.row(y);
        base::Pixel* out = surface.row(area.top + y) + area.left;
        for (int x = 0; x < area.width(); ++x) {
            const base::Pixel m = in[x] & 0xFFFFFF;
            if (m == 0) continue;
            const uint32_t mr = (m >> 16) & 0xFF, mg = (m >> 8) & 0xFF, mb = m & 0xFF;
            const uint32_t d = out[x];
            auto channel = [&](int shift, uint32_t c, uint32_t cov) {
                const uint32_t dc = (d >> shift) & 0xFF;
                const uint32_t keep = 255 - scale(ca, cov);
                return std::min<uint32_t>(255, scale(c, cov) + scale(dc, keep));
            };
            const uint32_t cov = std::max({mr, mg, mb});
            const uint32_t a = std::min<uint32_t>(255, scale(ca, cov) + scale(d >> 24, 255 - scale(ca, cov)));
            out[x] = (a << 24) | (channel(16, cr, mr) << 16) | (channel(8, cg, mg) << 8) | channel(0, cb, mb);
        }
    }
}

}  // namespace rt
