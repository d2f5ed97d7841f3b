// The GIF view's mouse events: decoded by the runtime, coordinates in twips, a click is a press and a
// release over the view.

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "controls/anigif/anigif_view_win.h"
#include "runtime/form_win.h"
#include "win32_test_support.h"

namespace {

class MouseForm : public rt::Form {
  public:
    MouseForm()
        : rt::Form(rt::FormDesign{.caption = L"GIF view mouse", .clientWidth = 1500, .clientHeight = 1500}),
          ucAniGIF1(*this, {150, 150, 600, 600}) {}
    ~MouseForm() override { Unload(); }
    anigif::ucAniGIF ucAniGIF1;
};

struct Seen {
    char kind;
    int16_t button, shift;
    float x, y;
    bool operator==(const Seen&) const = default;
};

TEST(GifViewMouse, EventsCarryButtonsAndTwipsAndAClickNeedsBothEndsInside) {
    MouseForm form;
    form.Show();
    HWND view = form.ucAniGIF1.hwnd();
    ASSERT_TRUE(view);
    std::vector<Seen> seen;
    int clicks = 0;
    auto& events = form.ucAniGIF1.events;
    events.MouseDown = [&](int16_t& b, int16_t& s, float& x, float& y) { seen.push_back({'d', b, s, x, y}); };
    events.MouseUp = [&](int16_t& b, int16_t& s, float& x, float& y) { seen.push_back({'u', b, s, x, y}); };
    events.MouseMove = [&](int16_t& b, int16_t& s, float& x, float& y) { seen.push_back({'m', b, s, x, y}); };
    events.Click = [&] { ++clicks; };
    const float twips = static_cast<float>(1440.0 / form.dpiX());

    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 6));
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(5, 6));
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(5, 7));
    SendMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1));
    SendMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(1, 1));
    const std::vector<Seen> expected = {
        {'d', 1, 0, 4 * twips, 6 * twips}, {'m', 3, 0, 5 * twips, 6 * twips}, {'u', 1, 0, 5 * twips, 7 * twips},
        {'d', 2, 0, 1 * twips, 1 * twips}, {'u', 2, 0, 1 * twips, 1 * twips},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(clicks, 1) << "the right button does not click";

    // Released outside (captured, so the coordinates are negative): no click.
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 6));
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(-3, 6));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen.back(), (Seen{'u', 1, 0, -3 * twips, 6 * twips}));
    EXPECT_NE(GetCapture(), view);
}

}  // namespace
