// What an animating GIF view costs under the real message loop: CPU share of a core while the feedback
// window's picture plays, and microseconds per paint (a whole repaint through WM_PRINTCLIENT, and a frame
// change with its synchronous repaint of the changed rectangles). Prints figures; not a test.
//   anigif_view_bench.exe [SECONDS]

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "controls/anigif/anigif_view_win.h"
#include "resources/resource_ids.h"
#include "runtime/dib_surface_win.h"
#include "runtime/form_win.h"

namespace {

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return ((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

void PumpFor(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::max<int64_t>(left, 0)), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

class ViewForm : public rt::Form {
  public:
    ViewForm(std::vector<uint8_t> gif, int width, int height)
        : rt::Form(rt::FormDesign{.caption = L"GIF view benchmark",
                                  .clientWidth = static_cast<int>((width + 20) * rt::TwipsPerPixelX()),
                                  .clientHeight = static_cast<int>((height + 20) * rt::TwipsPerPixelY())}),
          view(*this,
               rt::TwipsRect{static_cast<int>(10 * rt::TwipsPerPixelX()), static_cast<int>(10 * rt::TwipsPerPixelY()),
                             static_cast<int>(width * rt::TwipsPerPixelX()),
                             static_cast<int>(height * rt::TwipsPerPixelY())},
               rt::PropertyBag{{u"GIF", std::move(gif)}, {u"DelayLoad", int32_t{0}}, {u"Stretch", int32_t{2}}}) {}
    ~ViewForm() override { Unload(); }
    anigif::ucAniGIF view;
};

// The process's CPU (all its threads, the timing thread included) per wall second, in percent of a core.
double CpuShare(double seconds) {
    const double p0 = ProcessCpuSeconds();
    const auto t0 = Clock::now();
    PumpFor(seconds);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return (ProcessCpuSeconds() - p0) / wall * 100;
}

void PrintShare(const char* what, double share) {
    std::printf("  %-34s %6.3f %% of a core\n", what, share);
}

// A large canvas: a full first frame, then 40 x 40 sprites moving over it, each clearing itself.
void Append(std::vector<uint8_t>& out, std::initializer_list<int> bytes) {
    for (int b : bytes)
        out.push_back(static_cast<uint8_t>(b));
}

std::vector<uint8_t> LargeCanvas(int side) {
    std::vector<uint8_t> out;
    Append(out, {'G', 'I', 'F', '8', '9', 'a', side & 255, side >> 8, side & 255, side >> 8, 0x80, 0, 0});
    Append(out, {0, 0, 0, 255, 255, 255});
    Append(out, {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    auto image = [&](int left, int top, int w, int h, int disposal) {
        Append(out, {0x21, 0xF9, 4, disposal << 2, 1, 0, 0, 0});
        Append(out, {0x2C, left & 255, left >> 8, top & 255, top >> 8, w & 255, w >> 8, h & 255, h >> 8, 0, 2});
        // Uncompressed LZW at code size 2 (3-bit codes): clear, then pixel 1 codes, a clear every 2 codes.
        std::vector<uint8_t> data;
        uint32_t acc = 0;
        int bits = 0;
        auto emit = [&](uint32_t code) {
            acc |= code << bits;
            bits += 3;
            while (bits >= 8) {
                data.push_back(static_cast<uint8_t>(acc));
                acc >>= 8;
                bits -= 8;
            }
        };
        const int64_t n = int64_t{w} * h;
        for (int64_t i = 0; i < n; ++i) {
            if (i % 2 == 0) emit(4);
            emit(1);
        }
        emit(5);
        if (bits) data.push_back(static_cast<uint8_t>(acc));
        for (size_t i = 0; i < data.size(); i += 255) {
            const size_t k = std::min<size_t>(255, data.size() - i);
            out.push_back(static_cast<uint8_t>(k));
            out.insert(out.end(), data.begin() + i, data.begin() + i + k);
        }
        out.push_back(0);
    };
    image(0, 0, side, side, 1);
    for (int i = 1; i < 20; ++i)
        image((i * 97) % (side - 40), (i * 61) % (side - 40), 40, 40, 2);
    out.push_back(0x3B);
    return out;
}

void PaintCosts(const char* name, std::vector<uint8_t> gif, int width, int height) {
    ViewForm form(std::move(gif), width, height);
    form.Show();
    PumpFor(0.2);
    anigif::ucAniGIF& view = form.view;
    view.SetAction(anigif::kPause);
    HWND hwnd = view.hwnd();
    RECT r{};
    GetClientRect(hwnd, &r);
    rt::DibSurface dib;
    dib.Resize(r.right, r.bottom);
    constexpr int kPaints = 200;
    auto t0 = Clock::now();
    for (int i = 0; i < kPaints; ++i)
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
    GdiFlush();
    const double whole = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kPaints;
    t0 = Clock::now();
    for (int i = 0; i < kPaints; ++i)
        view.SetAction(anigif::kStep);  // composes the next frame and repaints what changed, at once
    const double step = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kPaints;
    std::printf("  %-26s %5d x %-5d whole paint %9.1f us   frame change with its repaint %9.1f us\n", name,
                static_cast<int>(r.right), static_cast<int>(r.bottom), whole, step);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const double seconds = argc > 1 ? _wtof(argv[1]) : 10;
    std::printf("GIF view benchmark, %.0f s per CPU figure\n\n", seconds);

    std::printf("CPU, share of one core (the feedback window's picture, 146 x 33, 9 frames at 200 ms):\n");
    {
        ViewForm idle(anigif::GifResource(IDR_GIF_FEEDBACK), 146, 33);
        idle.Show();
        idle.view.SetAction(anigif::kPause);
        PumpFor(0.5);
        PrintShare("the window shown, the view paused", CpuShare(seconds));
        idle.view.SetAction(anigif::kPlay);
        int frames = 0;
        idle.view.events.FrameChanged = [&](int32_t&, bool& fromTimer) { frames += fromTimer; };
        PrintShare("the view animating", CpuShare(seconds));
        std::printf("  %-34s %d frame changes in %.0f s\n", "", frames, seconds);
        idle.Hide();
        PrintShare("the window hidden", CpuShare(seconds / 2));
    }

    std::printf("\nMicroseconds per paint:\n");
    PaintCosts("feedback picture", anigif::GifResource(IDR_GIF_FEEDBACK), 146, 33);
    PaintCosts("feedback, stretched x3", anigif::GifResource(IDR_GIF_FEEDBACK), 438, 99);
    PaintCosts("sponsor picture", anigif::GifResource(IDR_GIF_SPONSOR), 19, 23);
    PaintCosts("1000 x 1000, 40 px sprites", LargeCanvas(1000), 1000, 1000);
    PaintCosts("same, shrunk to 250 x 250", LargeCanvas(1000), 250, 250);
    return 0;
}
