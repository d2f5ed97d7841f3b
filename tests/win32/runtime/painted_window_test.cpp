// Owner-drawn painting through the pixel surface, checked by printing a real window into our own DIB.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "runtime/dib_surface_win.h"
#include "runtime/handles_win.h"
#include "runtime/painted_control_win.h"

namespace {

constexpr base::Pixel kBack = base::Rgb(228, 244, 255);
constexpr base::Pixel kInk = base::Rgb(200, 0, 0);

// A window whose content is a frame, a dotted focus outline and a caption.
class SampleWindow : public rt::PaintedWindow {
  public:
    SampleWindow() {
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"VorlimPaintedSample";
            return RegisterClassW(&wc);
        }();
        (void)atom;
        hwnd_.reset(CreateWindowExW(0, L"VorlimPaintedSample", L"", WS_POPUP, 0, 0, 80, 30, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), this));
    }
    HWND hwnd() const { return hwnd_.get(); }
    int paints = 0;

    void PaintContent(base::PixelSurface& surface, const base::Rect& rect) override {
        ++paints;
        surface.Fill(rect, kBack);
        surface.Frame(rect, base::Rgb(0, 0, 0), 2);
        textPainter().Draw(surface, rect.Inset(2, 2), base::FontDesc{}, u"Save", kInk,
                           base::kTextSingleLine | base::kTextCenter | base::kTextVCenter);
    }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_NCCREATE) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        }
        auto* self = reinterpret_cast<SampleWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        LRESULT result = 0;
        if (self && self->HandlePaintMessage(hwnd, msg, wp, result)) return result;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    rt::UniqueWindow hwnd_;
};

// The window printed into a fresh DIB through WM_PRINTCLIENT.
struct Printed {
    rt::DibSurface dib;
    explicit Printed(HWND hwnd) {
        RECT client{};
        GetClientRect(hwnd, &client);
        dib.Resize(client.right, client.bottom);
        dib.surface().Fill(dib.surface().bounds(), base::Rgb(1, 2, 3));
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
        GdiFlush();
    }
    // Colour without the alpha byte, which a blit does not carry.
    uint32_t At(int x, int y) { return dib.surface().GetPixel(x, y) & 0xFFFFFF; }
};

TEST(PaintedWindowTest, PrintClientDrawsTheContentPixelForPixel) {
    SampleWindow window;
    ASSERT_TRUE(window.hwnd());
    Printed printed(window.hwnd());
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(printed.At(0, 0), 0u) << "frame";
    EXPECT_EQ(printed.At(79, 29), 0u) << "frame, bottom right";
    EXPECT_EQ(printed.At(1, 15), 0u) << "two pixels thick";
    EXPECT_EQ(printed.At(2, 2), kBack & 0xFFFFFF) << "background inside the frame";
    // The caption's pixels are the ink or a blend between ink and background, all in the middle.
    int inked = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 80; ++x) {
            const uint32_t p = printed.At(x, y);
            const bool redder = ((p >> 16) & 0xFF) >= ((p >> 8) & 0xFF) + 40;
            if (!redder) continue;
            ++inked;
            EXPECT_TRUE(x > 15 && x < 65 && y > 5 && y < 25) << "text outside the middle at " << x << "," << y;
        }
    }
    EXPECT_GT(inked, 20) << "the caption is drawn";
}

TEST(PaintedWindowTest, TextOnTranslucentPixelsKeepsTheirAlphaBelowOpaque) {
    rt::GdiTextPainter painter;
    base::PixelSurface surface(60, 20);
    painter.Draw(surface, surface.bounds(), base::FontDesc{}, u"Wide", base::Premultiply(0, 0, 255, 128),
                 base::kTextSingleLine);
    uint8_t maxAlpha = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const base::Pixel p = surface.GetPixel(x, y);
            maxAlpha = std::max(maxAlpha, base::AlphaOf(p));
            EXPECT_LE(base::BlueOf(p), base::AlphaOf(p)) << "premultiplied at " << x << "," << y;
            EXPECT_EQ(base::RedOf(p), 0);
        }
    EXPECT_GE(maxAlpha, 120);
    EXPECT_LE(maxAlpha, 129);
}

// Windows counts GDI objects; Wine answers 0 there, but its handle table holds only some 65,000 objects,
// so a paint that leaked one would leave no room for a new object long before the end of the loop.
TEST(PaintedWindowTest, RepaintsAllocateNoGdiObjects) {
    SampleWindow window;
    rt::DibSurface target;
    target.Resize(80, 30);
    SendMessageW(window.hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.dc()), PRF_CLIENT);
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    constexpr int kPaints = 70000;
    for (int i = 0; i < kPaints; ++i) {
        SendMessageW(window.hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.dc()), PRF_CLIENT);
    }
    EXPECT_EQ(window.paints, kPaints + 1);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
    rt::UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    EXPECT_TRUE(brush) << "room left for a new object";
    Printed printed(window.hwnd());
    EXPECT_EQ(printed.At(2, 2), kBack & 0xFFFFFF) << "the last paint is whole";
}

}  // namespace
