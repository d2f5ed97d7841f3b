#include "controls/teskbutton/button_behavior.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace teskbutton {
namespace {

// A window that records what the behaviour asks of it; the pointer is wherever the test says.
class FakeHost : public ButtonHost {
  public:
    void Redraw() override { ++redraws; }
    void CaptureMouse() override { capture = true; }
    void ReleaseMouse() override {
        if (!capture) return;
        capture = false;
        // The system tells the window at once, as WM_CAPTURECHANGED does.
        if (button) button->OnCaptureLost();
    }
    bool HasMouseCapture() override { return capture; }
    void TrackMouseLeave() override { ++leaveRequests; }
    void ShowTooltip() override { ++tooltips, tipShown = true; }
    void HideTooltip() override { tipShown = false; }
    void ShowPopupMenu() override {
        ++menus;
        tipShownWithMenu = tipShownWithMenu || tipShown;
        // The menu's loop takes the mouse, as TrackPopupMenu does.
        if (std::exchange(capture, false) && button) button->OnCaptureLost();
    }
    bool PointerOverSelf() override { return over; }
    void MoveFocus(bool forward) override { focusMoves.push_back(forward ? '+' : '-'); }
    std::vector<ButtonBehavior*> OptionGroup() override { return group; }

    ButtonBehavior* button = nullptr;
    bool over = false, capture = false, tipShown = false;
    int redraws = 0, leaveRequests = 0, tooltips = 0, menus = 0;
    bool tipShownWithMenu = false;
    std::string focusMoves;
    std::vector<ButtonBehavior*> group;
};

// A 65 x 41 button whose events append their names to log.
struct Rig {
    FakeHost host;
    ButtonBehavior button{host, ButtonProperties::Load({}, {})};
    std::string log;

    Rig() {
        host.button = &button;
        button.SetSize(65, 41);
        button.OnParentActivate(true);
        auto add = [this](const char* name) {
            return [this, name] { log += log.empty() ? name : std::string(",") + name; };
        };
        button.events.Click = add("Click");
        button.events.DblClick = add("DblClick");
        button.events.MouseEnter = [] {};  // every move; kept out of the log
        button.events.MouseLeave = add("MouseLeave");
        button.events.KeyDown = [this](int16_t&, int16_t&) { log += log.empty() ? "KeyDown" : ",KeyDown"; };
        button.events.KeyUp = [this](int16_t&, int16_t&) { log += log.empty() ? "KeyUp" : ",KeyUp"; };
        button.events.MouseDown = [this](int16_t&, int16_t&, float&, float&) {
            log += log.empty() ? "MouseDown" : ",MouseDown";
        };
        button.events.MouseUp = [this](int16_t&, int16_t&, float&, float&) {
            log += log.empty() ? "MouseUp" : ",MouseUp";
        };
    }
    void MoveTo(float x, float y) {
        host.over = x >= 0 && x < 65 && y >= 0 && y < 41;
        button.OnMouseMove(0, 0, x, y);
    }
    void Press(float x = 10, float y = 10, int16_t b = kLeft) {
        MoveTo(x, y);
        button.OnMouseDown(b, 0, x, y);
    }
    void Release(float x = 10, float y = 10, int16_t b = kLeft) { button.OnMouseUp(b, 0, x, y); }
};

TEST(ButtonMouse, PressAndReleaseInsideClicks) {
    Rig r;
    r.MoveTo(10, 10);
    EXPECT_EQ(r.button.buttonState(), ButtonState::kHot);
    EXPECT_EQ(r.host.tooltips, 1);
    EXPECT_GE(r.host.leaveRequests, 1);
    r.button.OnMouseDown(kLeft, 0, 10, 10);
    EXPECT_EQ(r.button.buttonState(), ButtonState::kPressed);
    EXPECT_TRUE(r.host.capture);
    EXPECT_TRUE(r.button.hasFocus());
    r.Release();
    EXPECT_EQ(r.log, "MouseDown,Click,MouseUp");
    EXPECT_EQ(r.button.buttonState(), ButtonState::kNormal);
    EXPECT_FALSE(r.host.capture);
}

TEST(ButtonMouse, DraggingOffAndBack) {
    Rig r;
    r.Press();
    r.MoveTo(100, 10);
    EXPECT_EQ(r.button.buttonState(), ButtonState::kNormal);
    r.Release(100, 10);
    EXPECT_EQ(r.log, "MouseDown,MouseUp");

    r.log.clear();
    r.Press();
    r.MoveTo(100, 10);
    r.MoveTo(20, 20);
    EXPECT_EQ(r.button.buttonState(), ButtonState::kPressed);
    r.Release(20, 20);
    EXPECT_EQ(r.log, "MouseDown,Click,MouseUp");
}

TEST(ButtonMouse, ReleaseOnTheEdgesIsNoClick) {
    for (auto [x, y] : {std::pair{0.f, 10.f}, {10.f, 0.f}, {65.f, 10.f}, {10.f, 41.f}, {-3.f, 10.f}}) {
        Rig r;
        r.Press(5, 5);
        r.Release(x, y);
        EXPECT_EQ(r.log, "MouseDown,MouseUp") << x << "," << y;
    }
}

TEST(ButtonMouse, RightButtonRaisesOnlyMouseUp) {
    Rig r;
    r.MoveTo(10, 10);
    const ButtonState before = r.button.buttonState();
    r.button.OnMouseDown(kRight, 0, 10, 10);
    EXPECT_EQ(r.button.buttonState(), before);
    r.Release(10, 10, kRight);
    EXPECT_EQ(r.log, "MouseUp");
}

TEST(ButtonMouse, DoubleClickIsClickDblClickClick) {
    Rig r;
    r.Press();
    r.Release();
    r.button.OnDoubleClick();
    EXPECT_EQ(r.button.buttonState(), ButtonState::kPressed);
    r.Release();
    EXPECT_EQ(r.log, "MouseDown,Click,MouseUp,MouseDown,DblClick,Click,MouseUp");
}

TEST(ButtonMouse, LosingTheCaptureMidPressCancelsTheClick) {
    Rig r;
    r.Press();
    // A message box takes the capture; the release then arrives over the button without it.
    r.host.capture = false;
    r.button.OnCaptureLost();
    EXPECT_FALSE(r.button.mouseDown());
    EXPECT_NE(r.button.buttonState(), ButtonState::kPressed);
    r.Release();
    EXPECT_EQ(r.log, "MouseDown,MouseUp");
    // The next press works as ever.
    r.log.clear();
    r.Press();
    r.Release();
    EXPECT_EQ(r.log, "MouseDown,Click,MouseUp");
}

TEST(ButtonMouse, LeaveClearsHotAndRaisesMouseLeave) {
    Rig r;
    r.MoveTo(10, 10);
    r.host.over = false;
    r.button.OnMouseLeave();
    EXPECT_EQ(r.button.buttonState(), ButtonState::kNormal);
    EXPECT_FALSE(r.button.mouseOver());
    EXPECT_EQ(r.log, "MouseLeave");
}

TEST(ButtonMouse, HoverRepaintsOnlyOnChange) {
    Rig r;
    r.MoveTo(10, 10);
    const int after = r.host.redraws;
    r.MoveTo(11, 10);
    r.MoveTo(12, 12);
    EXPECT_EQ(r.host.redraws, after);
    EXPECT_EQ(r.host.tooltips, 1);
}

TEST(ButtonKeys, SpaceAndEnter) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, int16_t>> keys;  // down?, key (Alt held for negative keys)
        const char* log;
    };
    const std::vector<Case> cases = {
        {"space down and up", {{true, kKeySpace}, {false, kKeySpace}}, "KeyDown,Click,KeyUp"},
        {"alt+space", {{true, -kKeySpace}, {false, -kKeySpace}}, ""},
        {"enter", {{true, kKeyReturn}}, "Click,KeyDown"},
        {"space cancelled by another key",
         {{true, kKeySpace}, {true, 'A'}, {false, kKeySpace}},
         "KeyDown,KeyDown,KeyUp"},
        {"other key up raises nothing", {{false, 'A'}}, ""},
    };
    for (const auto& c : cases) {
        Rig r;
        for (auto [down, key] : c.keys) {
            const int16_t shift = key < 0 ? kAlt : 0;
            const int16_t code = static_cast<int16_t>(key < 0 ? -key : key);
            down ? r.button.OnKeyDown(code, shift) : r.button.OnKeyUp(code, shift);
        }
        EXPECT_EQ(r.log, c.log) << c.name;
    }
}

TEST(ButtonKeys, SpaceShowsPressedAndArrowsMoveTheFocus) {
    Rig r;
    r.button.OnKeyDown(kKeySpace, 0);
    EXPECT_EQ(r.button.buttonState(), ButtonState::kPressed);
    EXPECT_TRUE(r.host.capture);
    r.button.OnKeyUp(kKeySpace, 0);
    EXPECT_EQ(r.button.buttonState(), ButtonState::kNormal);
    EXPECT_FALSE(r.host.capture);
    for (int16_t k : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown})
        r.button.OnKeyDown(k, 0);
    EXPECT_EQ(r.host.focusMoves, "--++");
}

TEST(ButtonKeys, DisabledButtonRaisesNothing) {
    Rig r;
    r.button.SetEnabled(false);
    r.Press();
    r.Release();
    r.button.OnKeyDown(kKeyReturn, 0);
    r.button.OnKeyDown(kKeySpace, 0);
    r.button.OnKeyUp(kKeySpace, 0);
    r.button.Press();
    EXPECT_EQ(r.log, "");
    EXPECT_EQ(r.button.VisualState().enabled, false);
}

TEST(ButtonModes, ToggleAndOptionGroups) {
    Rig a, b, c, other;
    a.button.SetMode(1);
    a.Press();
    a.Release();
    EXPECT_TRUE(a.button.properties().look.value);
    a.button.OnKeyDown(kKeySpace, 0);
    a.button.OnKeyUp(kKeySpace, 0);
    EXPECT_FALSE(a.button.properties().look.value);

    // b and c share a container; `other` is in another one.
    for (Rig* r : {&b, &c, &other})
        r->button.SetMode(2);
    b.host.group = c.host.group = {&b.button, &c.button};
    other.host.group = {&other.button};
    other.button.SetValue(true);
    b.Press();
    b.Release();
    EXPECT_TRUE(b.button.properties().look.value);
    c.Press();
    c.Release();
    EXPECT_TRUE(c.button.properties().look.value);
    EXPECT_FALSE(b.button.properties().look.value);
    EXPECT_TRUE(other.button.properties().look.value);
}

TEST(ButtonModes, ValueIsKeptOnlyOutsidePushMode) {
    Rig r;
    r.button.SetValue(true);
    EXPECT_FALSE(r.button.properties().look.value);
    r.button.SetMode(1);
    r.button.SetValue(true);
    EXPECT_TRUE(r.button.properties().look.value);
    // Back to push mode: the look is normal again, but Value stays what it was.
    r.button.OnKeyDown(kKeySpace, 0);
    r.button.SetMode(0);
    EXPECT_EQ(r.button.buttonState(), ButtonState::kNormal);
    EXPECT_FALSE(r.button.properties().look.value);  // the Space press toggled it off
    r.button.SetMode(1);
    r.button.SetValue(true);
    r.button.SetMode(0);
    EXPECT_TRUE(r.button.properties().look.value);
    EXPECT_FALSE(r.button.VisualState().state == ButtonState::kPressed);
}

TEST(ButtonFocus, FocusAndActivation) {
    Rig r;
    r.button.OnFocus();
    EXPECT_TRUE(r.button.VisualState().hasFocus);
    r.Press();
    r.button.OnParentActivate(false);
    EXPECT_FALSE(r.button.mouseDown());
    EXPECT_FALSE(r.button.hasFocus());
    EXPECT_EQ(r.button.buttonState(), ButtonState::kNormal);
    r.Release();
    EXPECT_EQ(r.log, "MouseDown,MouseUp");
    r.button.OnParentActivate(true);
    r.button.OnFocus();
    r.MoveTo(10, 10);
    r.button.OnKillFocus();
    EXPECT_EQ(r.button.buttonState(), ButtonState::kHot);
}

// Space held, then the focus goes elsewhere (Alt+Tab, a window of code): the press is over, and the mouse
// is free for the next click elsewhere.
TEST(ButtonFocus, LosingTheFocusMidPressReleasesTheCaptureAndThePressedLook) {
    for (const bool bySpace : {true, false}) {
        Rig r;
        r.button.OnFocus();
        bySpace ? r.button.OnKeyDown(kKeySpace, 0) : r.Press();
        ASSERT_TRUE(r.host.capture);
        r.button.OnKillFocus();
        EXPECT_FALSE(r.host.capture) << bySpace;
        EXPECT_NE(r.button.buttonState(), ButtonState::kPressed) << bySpace;
        r.log.clear();
        bySpace ? r.button.OnKeyUp(kKeySpace, 0) : r.Release();
        EXPECT_EQ(r.log, bySpace ? "KeyUp" : "MouseUp") << bySpace;
    }
}

TEST(ButtonTooltip, NoTipWhilePressedOrWhileTheMenuIsOpen) {
    Rig r;
    r.MoveTo(10, 10);
    ASSERT_TRUE(r.host.tipShown);
    r.button.OnMouseDown(kLeft, 0, 10, 10);
    EXPECT_FALSE(r.host.tipShown) << "pressed by the mouse";
    r.MoveTo(12, 12);
    EXPECT_FALSE(r.host.tipShown);
    r.Release(12, 12);
    r.MoveTo(100, 10);
    r.MoveTo(10, 10);
    ASSERT_TRUE(r.host.tipShown);
    r.button.OnKeyDown(kKeySpace, 0);
    EXPECT_FALSE(r.host.tipShown) << "pressed by Space";
    r.button.OnKeyUp(kKeySpace, 0);

    // The press that opens a menu takes the tip away first; the click that closes the menu over the
    // button brings no tip back.
    Rig m;
    m.button.SetPopupMenu(true);
    m.MoveTo(10, 10);
    m.button.OnMouseDown(kLeft, 0, 10, 10);
    EXPECT_EQ(m.host.menus, 1);
    EXPECT_FALSE(m.host.tipShownWithMenu);
    m.button.OnMouseLeave();
    m.MoveTo(100, 10);
    m.MoveTo(10, 10);
    EXPECT_FALSE(m.host.tipShown) << "the menu closed over the button";
}

TEST(ButtonAccessKey, CaptionRules) {
    const std::vector<std::pair<std::u16string, char16_t>> cases = {
        {u"&Save", u's'},      {u"Sa&ve", u'v'}, {u"Fish && &Eggs", u'e'},
        {u"Fish && Chips", 0}, {u"&", 0},        {u"Save&", 0},
        {u"A&&&&B", 0},        {u"x", 0},        {u"&&", 0},
        {u"&&&X", u'x'},       {u"", 0},
    };
    for (const auto& [caption, key] : cases)
        EXPECT_EQ(AccessKeyOf(caption), key) << std::string(caption.begin(), caption.end());
}

TEST(ButtonAccessKey, AccessKeyClicksAndTogglesExceptEnterAndEscape) {
    Rig r;
    r.button.SetMode(1);
    r.button.OnAccessKey('s');
    EXPECT_TRUE(r.button.properties().look.value);
    r.button.OnAccessKey(kKeyReturn);
    EXPECT_TRUE(r.button.properties().look.value);
    EXPECT_EQ(r.log, "Click,Click");
}

TEST(ButtonMenu, PlacementByAlignment) {
    struct Case {
        int32_t align;
        int x, y;
        uint32_t flags;
    };
    const uint32_t given = 0x2;
    for (const Case& c : {Case{0, 0, 41, given},
                          {1, 0, 0, 0x20},
                          {2, 0, 0, given | 0x8},
                          {3, 65, 0, given},
                          Case{4, 0, 0, 0x28},
                          {5, 0, 41, given | 0x8},
                          {6, 65, 0, 0x20},
                          {7, 65, 41, given}}) {
        const auto p = PlaceMenu(c.align, given, 65, 41);
        ASSERT_TRUE(p) << c.align;
        EXPECT_EQ(p->x, c.x) << c.align;
        EXPECT_EQ(p->y, c.y) << c.align;
        EXPECT_EQ(p->flags, c.flags) << c.align;
    }
    EXPECT_FALSE(PlaceMenu(8, given, 65, 41));
    EXPECT_FALSE(PlaceMenu(-1, given, 65, 41));
}

TEST(ButtonMenu, PressOpensTheMenuAndRaisesNoMouseEvents) {
    Rig r;
    r.button.SetPopupMenu(true);
    r.Press();
    EXPECT_EQ(r.host.menus, 1);
    r.Release();
    EXPECT_EQ(r.log, "");
    // The pointer stayed on the button: the press that closed the menu does not reopen it.
    r.Press();
    EXPECT_EQ(r.host.menus, 2);
}

}  // namespace
}  // namespace teskbutton
