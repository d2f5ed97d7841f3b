// The styled button as a person and a screen reader use it: real input through the system's queue.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "controls/teskbutton/button_canvas.h"
#include "controls_test_support.h"
#include "resources/resource_ids.h"
#include "runtime/handles_win.h"
#include "runtime/standard_controls_win.h"
#include "runtime/text_win.h"
#include "win32_test_support.h"

namespace {

using namespace controls_testing;
using testing_support::PumpMessages;
using testing_support::WaitUntil;

class ButtonTest : public testing::Test {
  protected:
    ButtonTest() { ShowInFront(form); }
    ~ButtonTest() override {
        MouseButton(false);
        form.Unload();
        PumpMessages();
    }
    TestForm form;
};

TEST_F(ButtonTest, MouseClickRaisesClickAndShowsEachLook) {
    HWND b = form.button1.hwnd();
    EXPECT_EQ(Printed(b).At(1, 20), Rgb(246, 245, 243)) << "normal";
    MoveOver(b);
    ASSERT_TRUE(WaitUntil([&] { return form.button1.behavior().buttonState() == teskbutton::ButtonState::kHot; }));
    EXPECT_EQ(Printed(b).At(1, 20), Rgb(249, 189, 73)) << "hot border";
    MouseButton(true);
    ASSERT_TRUE(WaitUntil([&] { return form.button1.behavior().buttonState() == teskbutton::ButtonState::kPressed; }));
    EXPECT_EQ(Printed(b).At(20, 20) & 0xFFFFFF, Rgb(223, 222, 218)) << "pressed face";
    EXPECT_EQ(GetCapture(), b);
    MouseButton(false);
    EXPECT_TRUE(WaitUntil([&] { return form.clicks1 == 1; }));
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(form.clicks2 + form.clicks3, 0);
}

TEST_F(ButtonTest, ReleasingOffTheButtonIsNoClick) {
    MoveOver(form.button1.hwnd());
    MouseButton(true);
    ASSERT_TRUE(WaitUntil([&] { return form.button1.behavior().mouseDown(); }));
    MoveOver(form.button2.hwnd());
    MouseButton(false);
    WaitUntil([&] { return !form.button1.behavior().mouseDown(); });
    PumpMessages();
    EXPECT_EQ(form.clicks1 + form.clicks2, 0);
}

// A hotkey that opens a message box mid-press takes the capture away; the later release clicks nothing.
TEST_F(ButtonTest, CaptureLostMidPressClicksNothing) {
    HWND b = form.button1.hwnd();
    MoveOver(b);
    MouseButton(true);
    ASSERT_TRUE(WaitUntil([&] { return GetCapture() == b; }));
    rt::UniqueWindow thief(
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    SetCapture(thief.get());
    ReleaseCapture();
    EXPECT_FALSE(form.button1.behavior().mouseDown());
    MouseButton(false);
    WaitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(form.clicks1, 0);
    // The next press clicks as ever.
    MouseButton(true);
    MouseButton(false);
    EXPECT_TRUE(WaitUntil([&] { return form.clicks1 == 1; }));
}

TEST_F(ButtonTest, DisabledButtonLooksDisabledAndTakesNoClick) {
    HWND b = form.button1.hwnd();
    form.button1.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(b));
    // The face mixes the system's button face with BackColor shifted by +0.1.
    const uint32_t bgr = teskbutton::AverageColor(GetSysColor(COLOR_BTNFACE), teskbutton::ShiftColor(15199212, 0.1f));
    EXPECT_EQ(Printed(b).At(20, 20), Rgb(GetRValue(bgr), GetGValue(bgr), GetBValue(bgr)));
    EXPECT_EQ(Printed(b).At(0, 20), Rgb(210, 209, 205));
    const POINT c = CentreOf(b);
    MoveMouse(c.x, c.y);
    MouseButton(true);
    MouseButton(false);
    SendMessageW(b, BM_CLICK, 0, 0);
    WaitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(form.clicks1, 0);
}

TEST_F(ButtonTest, KeyboardTabsThroughTheFormAndClicksWithSpaceAndEnter) {
    SetFocus(form.field1.txtMain());
    Tap(VK_TAB);
    EXPECT_EQ(GetFocus(), form.field2.txtMain());
    Tap(VK_TAB);
    ASSERT_EQ(GetFocus(), form.button1.hwnd());
    EXPECT_EQ(Printed(form.button1.hwnd()).At(1, 20), Rgb(142, 175, 230)) << "focus border";
    Tap(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return form.clicks1 == 1; }));
    Tap(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return form.clicks1 == 2; }));
    Tap(VK_ESCAPE);
    PumpMessages();
    EXPECT_EQ(form.clicks1, 2);
    EXPECT_TRUE(form.IsVisible());
    EXPECT_EQ(GetFocus(), form.button1.hwnd());
    // Arrows and Shift+Tab move the focus as well.
    Tap(VK_RIGHT);
    EXPECT_EQ(GetFocus(), form.button2.hwnd());
    Tap(VK_LEFT);
    EXPECT_EQ(GetFocus(), form.button1.hwnd());
    Key(VK_SHIFT, true);
    Tap(VK_TAB);
    Key(VK_SHIFT, false);
    EXPECT_EQ(GetFocus(), form.field2.txtMain());
    EXPECT_EQ(form.clicks2 + form.clicks3, 0);
}

// The window takes Escape and Tab from a button; the button raises its key events for them first.
TEST_F(ButtonTest, EscapeAndTabRaiseKeyEventsAndKeepTheirWindowMeaning) {
    std::vector<int16_t> downs, presses;
    form.button1.events().KeyDown = [&](int16_t& key, int16_t&) { downs.push_back(key); };
    form.button1.events().KeyPress = [&](int16_t& ascii) { presses.push_back(ascii); };
    SetFocus(form.button1.hwnd());
    Tap(VK_ESCAPE);
    PumpMessages();
    EXPECT_EQ(downs, std::vector<int16_t>{27});
    EXPECT_EQ(presses, std::vector<int16_t>{27});
    EXPECT_TRUE(form.IsVisible());
    EXPECT_EQ(GetFocus(), form.button1.hwnd());
    Tap(VK_TAB);
    EXPECT_EQ(downs, (std::vector<int16_t>{27, 9}));
    EXPECT_EQ(GetFocus(), form.button2.hwnd()) << "Tab still moves on";
    EXPECT_EQ(form.clicks1, 0);
}

// The start button disables itself when Space clicks it: the keyboard goes on to the next control
// instead of staying with a disabled window that Tab can no longer leave.
TEST_F(ButtonTest, DisablingTheFocusedButtonHandsTheKeyboardOn) {
    SetFocus(form.button1.hwnd());
    ASSERT_EQ(GetFocus(), form.button1.hwnd());
    form.button1.SetEnabled(false);
    EXPECT_EQ(GetFocus(), form.button2.hwnd());
    Tap(VK_TAB);
    EXPECT_NE(GetFocus(), nullptr) << "Tab still moves the focus";
    EXPECT_NE(GetFocus(), form.button1.hwnd());
    form.button1.SetEnabled(true);
}

TEST_F(ButtonTest, TooltipAppearsOverTheButton) {
    form.button2.SetToolTip(L"Saves the settings");
    MoveOver(form.button2.hwnd());
    ASSERT_TRUE(WaitUntil([&] { return form.button2.tooltipWindow() != nullptr; }));
    // Wiggle a little, as a pointer does, so the tip's own timer sees the pointer resting on the tool.
    const POINT c = CentreOf(form.button2.hwnd());
    MoveMouse(c.x + 1, c.y);
    EXPECT_TRUE(
        WaitUntil([&] { return IsWindowVisible(form.button2.tooltipWindow()) != FALSE; }, std::chrono::seconds(5)));
    wchar_t text[64] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = form.button2.hwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(form.button2.hwnd());
    ti.lpszText = text;
    SendMessageW(form.button2.tooltipWindow(), TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, L"Saves the settings");
}

// The text the button's tip window shows.
std::wstring TipText(teskbutton::TeskButton& button) {
    wchar_t text[256] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = button.hwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(button.hwnd());
    ti.lpszText = text;
    SendMessageW(button.tooltipWindow(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
    return text;
}

// The system's tip breaks a line between any two Chinese characters where its width runs out; the button
// gives it lines broken at blanks, each within the tip's width, so that no word is cut in two.
TEST_F(ButtonTest, ALongTipBreaksOnlyAtBlanks) {
    const std::wstring tip = L"200 次后停止 · 2 秒后停止 · 间隔 ±10 毫秒 · 按住 30 毫秒";
    form.button2.SetToolTip(tip);
    MoveOver(form.button2.hwnd());
    ASSERT_TRUE(WaitUntil([&] { return form.button2.tooltipWindow() != nullptr; }));
    HWND window = form.button2.tooltipWindow();
    std::wstring shown = TipText(form.button2);
    const int maxWidth = static_cast<int>(SendMessageW(window, TTM_GETMAXTIPWIDTH, 0, 0));
    rt::WindowDC dc(window);
    rt::SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    size_t start = 0, lines = 0;
    while (start <= shown.size()) {
        const size_t end = std::min(shown.find(L'\n', start), shown.size());
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), shown.c_str() + start, static_cast<int>(end - start), &extent);
        EXPECT_LE(extent.cx, maxWidth) << "line " << lines;
        ++lines;
        start = end + 1;
    }
    EXPECT_GT(lines, 1u);
    std::replace(shown.begin(), shown.end(), L'\n', L' ');
    EXPECT_EQ(shown, tip);
    EXPECT_EQ(form.button2.properties().toolTip, rt::ToU16(tip)) << "the property keeps the text as given";
}

// The form hears of a menu item as of its own menus' items: WM_COMMAND with the item's id.
TEST_F(ButtonTest, MenuItemChosenWithTheKeyboardReachesTheForm) {
    struct Commands {
        static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
            if (msg == WM_COMMAND && lp == 0) reinterpret_cast<std::vector<WORD>*>(data)->push_back(LOWORD(wp));
            return DefSubclassProc(hwnd, msg, wp, lp);
        }
    };
    std::vector<WORD> commands;
    SetWindowSubclass(form.hwnd(), Commands::Proc, 1, reinterpret_cast<DWORD_PTR>(&commands));
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 41, L"First");
    AppendMenuW(menu, MF_STRING, 42, L"Second");
    form.button1.SetPopupMenu(menu, 0, 0);
    MoveOver(form.button1.hwnd());
    // The press opens the menu; the keys wait in the queue for the menu's loop.
    MouseButton(true);
    for (int vk : {VK_DOWN, VK_DOWN, VK_RETURN})
        Key(vk, true), Key(vk, false);
    EXPECT_TRUE(WaitUntil([&] { return !commands.empty(); }));
    EXPECT_EQ(commands, std::vector<WORD>{42});
    MouseButton(false);
    PumpMessages();
    EXPECT_EQ(form.clicks1, 0);
    form.button1.UnsetPopupMenu();
    DestroyMenu(menu);
    RemoveWindowSubclass(form.hwnd(), Commands::Proc, 1);
}

// Space held, then the keyboard goes to another button: the first lets the mouse go, so the next click
// lands where it is aimed and the focus stays there.
TEST_F(ButtonTest, FocusLeavingMidSpaceFreesTheMouse) {
    SetFocus(form.button1.hwnd());
    Key(VK_SPACE, true);
    ASSERT_TRUE(WaitUntil([&] { return GetCapture() == form.button1.hwnd(); }));
    SetFocus(form.button2.hwnd());
    EXPECT_NE(GetCapture(), form.button1.hwnd());
    EXPECT_NE(form.button1.behavior().buttonState(), teskbutton::ButtonState::kPressed);
    MoveOver(form.button3.hwnd());
    MouseButton(true);
    MouseButton(false);
    EXPECT_TRUE(WaitUntil([&] { return form.clicks3 == 1; }));
    EXPECT_EQ(GetFocus(), form.button3.hwnd());
    Key(VK_SPACE, false);
    PumpMessages();
    EXPECT_EQ(form.clicks1, 0);
}

// The access key toggles the look and paints it before Click runs, so a slow handler shows the new state.
TEST_F(ButtonTest, AccessKeyPaintsTheToggledLookBeforeClick) {
    HWND b = form.button2.hwnd();
    form.button2.SetMode(1);
    form.button2.SetCaption(L"&Two");
    PumpMessages();
    bool pendingPaintAtClick = true, valueAtClick = false;
    form.button2.events().Click = [&] {
        pendingPaintAtClick = GetUpdateRect(b, nullptr, FALSE) != FALSE;
        valueAtClick = form.button2.Value();
    };
    SetFocus(form.button1.hwnd());
    Key(VK_MENU, true);
    Tap('T');
    Key(VK_MENU, false);
    ASSERT_TRUE(WaitUntil([&] { return valueAtClick; }));
    EXPECT_FALSE(pendingPaintAtClick);
}

// Every stored property can be set while the program runs: it is stored (and so written with the
// button's properties) and the button repaints.
TEST_F(ButtonTest, RunTimeSettersStoreAndRedraw) {
    teskbutton::TeskButton& b = form.button1;
    const struct {
        const char16_t* key;
        std::function<void()> set;
        rt::PropertyValue stored;
    } cases[] = {
        {u"ForeColor", [&] { b.SetForeColor(0x0000FF); }, uint32_t{0x0000FF}},
        {u"ForeColorHover", [&] { b.SetForeColorHover(0x00FF00); }, uint32_t{0x00FF00}},
        {u"Font",
         [&] {
             b.SetFont(base::FontDesc{u"Verdana", 12, 700, 1});
         },
         base::FontDesc{u"Verdana", 12, 700, 134}},
        {u"CaptionAlign", [&] { b.SetCaptionAlign(2); }, int32_t{2}},
        {u"CaptionEffects", [&] { b.SetCaptionEffects(3); }, int32_t{3}},
        {u"RightToLeft", [&] { b.SetRightToLeft(true); }, true},
        {u"DropDownSymbol", [&] { b.SetDropDownSymbol(6); }, int32_t{6}},
        {u"DropDownSeparator", [&] { b.SetDropDownSeparator(true); }, true},
        {u"PictureNormal", [&] { b.SetPictureNormal(IDI_LOCK); }, int32_t{IDI_LOCK}},
        {u"PictureHot", [&] { b.SetPictureHot(IDI_ABOUT); }, int32_t{IDI_ABOUT}},
        {u"PictureDown", [&] { b.SetPictureDown(IDI_SEARCH); }, int32_t{IDI_SEARCH}},
        {u"PictureAlign", [&] { b.SetPictureAlign(4); }, int32_t{4}},
        {u"UseMaskColor", [&] { b.SetUseMaskColor(false); }, false},
        {u"MaskColor", [&] { b.SetMaskColor(0x010203); }, uint32_t{0x010203}},
        {u"PictureEffectOnOver", [&] { b.SetPictureEffectOnOver(2); }, int32_t{2}},
        {u"PictureEffectOnDown", [&] { b.SetPictureEffectOnDown(1); }, int32_t{1}},
        {u"PicturePushOnHover", [&] { b.SetPicturePushOnHover(true); }, true},
        {u"PictureShadow", [&] { b.SetPictureShadow(true); }, true},
        {u"PictureOpacity", [&] { b.SetPictureOpacity(100); }, int32_t{100}},
        {u"PictureOpacityOnOver", [&] { b.SetPictureOpacityOnOver(200); }, int32_t{200}},
        {u"DisabledPictureMode", [&] { b.SetDisabledPictureMode(1); }, int32_t{1}},
        {u"HandPointer", [&] { b.SetHandPointer(true); }, true},
    };
    HWND h = b.hwnd();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key)));
        ValidateRect(h, nullptr);
        c.set();
        EXPECT_TRUE(GetUpdateRect(h, nullptr, FALSE)) << "repaints";
        rt::PropertyBag bag;
        b.WriteProperties(bag);
        ASSERT_TRUE(bag.Contains(c.key));
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                EXPECT_TRUE(bag.Find<T>(c.key) == value);
            },
            c.stored);
    }
}

TEST_F(ButtonTest, OpenWebsiteOpensTheAddressOwnedByTheButton) {
    testing_support::BrowserRecorder browser;
    form.button1.OpenWebsite(L"http://www.vorlim.example/");
    EXPECT_EQ(browser.defaults, std::vector<std::wstring>{L"http://www.vorlim.example/"});
    EXPECT_EQ(browser.owners, std::vector<HWND>{form.button1.hwnd()});
    EXPECT_EQ(browser.windows, std::vector<rt::BrowserWindow>{rt::BrowserWindow::Normal});
    EXPECT_TRUE(browser.starts.empty());
}

struct Accessible {
    IAccessible* acc = nullptr;
    explicit Accessible(HWND hwnd) {
        AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&acc));
    }
    ~Accessible() {
        if (acc) acc->Release();
    }
    LONG Role() {
        VARIANT self{}, role{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        acc->get_accRole(self, &role);
        return role.vt == VT_I4 ? role.lVal : -1;
    }
    LONG State() {
        VARIANT self{}, state{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        acc->get_accState(self, &state);
        return state.vt == VT_I4 ? state.lVal : -1;
    }
    std::wstring Name() {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        acc->get_accName(self, &name);
        std::wstring out = name ? name : L"";
        SysFreeString(name);
        return out;
    }
    std::wstring DefaultAction() {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR action = nullptr;
        acc->get_accDefaultAction(self, &action);
        std::wstring out = action ? action : L"";
        SysFreeString(action);
        return out;
    }
    HRESULT DoDefaultAction() {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        return acc->accDoDefaultAction(self);
    }
};

TEST_F(ButtonTest, ScreenReadersSeeAPushButton) {
    CoInitialize(nullptr);
    {
        form.button1.SetCaption(L"Save && &Quit");
        Accessible a(form.button1.hwnd());
        ASSERT_TRUE(a.acc);
        EXPECT_EQ(a.Role(), ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(a.Name(), L"Save & Quit");
        EXPECT_EQ(a.DefaultAction(), L"Press");
        EXPECT_EQ(a.State() & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_PRESSED), 0);
        EXPECT_NE(a.State() & STATE_SYSTEM_FOCUSABLE, 0);
        EXPECT_EQ(a.DoDefaultAction(), S_OK);
        EXPECT_TRUE(WaitUntil([&] { return form.clicks1 == 1; }));

        form.button1.SetEnabled(false);
        EXPECT_NE(a.State() & STATE_SYSTEM_UNAVAILABLE, 0);
        EXPECT_NE(a.DoDefaultAction(), S_OK);
        form.button1.SetEnabled(true);

        // A toggle button that is down reads as pressed.
        form.button2.SetMode(1);
        form.button2.SetValue(true);
        Accessible toggle(form.button2.hwnd());
        ASSERT_TRUE(toggle.acc);
        EXPECT_NE(toggle.State() & STATE_SYSTEM_PRESSED, 0);
        EXPECT_EQ(toggle.DoDefaultAction(), S_OK);
        EXPECT_TRUE(WaitUntil([&] { return form.clicks2 == 1; }));
        EXPECT_FALSE(form.button2.Value());
        EXPECT_EQ(toggle.State() & STATE_SYSTEM_PRESSED, 0);
    }
    CoUninitialize();
}

TEST_F(ButtonTest, OptionButtonsOfOneWindowClearEachOther) {
    for (auto* b : {&form.button1, &form.button2, &form.button3})
        b->SetMode(2);
    form.button1.SetValue(true);
    MoveOver(form.button3.hwnd());
    MouseButton(true);
    MouseButton(false);
    ASSERT_TRUE(WaitUntil([&] { return form.clicks3 == 1; }));
    EXPECT_TRUE(form.button3.Value());
    EXPECT_FALSE(form.button1.Value());
    EXPECT_FALSE(form.button2.Value());
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int ThreadWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Windows counts GDI and USER objects; Wine answers 0 there, so the windows of the thread are counted too
// (a tooltip per hover that stayed would show). The painter's own path is run 70,000 times by the
// painted-window test, which exhausts Wine's handle table if a paint leaks.
TEST_F(ButtonTest, HoverAndRepaintLeaveNoObjectsBehind) {
    HWND b = form.button1.hwnd();
    form.button1.SetToolTip(L"tip");
    MoveOver(b);
    rt::DibSurface target;
    target.Resize(65, 41);
    SendMessageW(b, WM_MOUSELEAVE, 0, 0);
    SendMessageW(b, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    PumpMessages();
    const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    const int windows = ThreadWindows();
    constexpr int kRounds = 5000;  // a hover change and a repaint each way: 10,000 of each
    for (int i = 0; i < kRounds; ++i) {
        SendMessageW(b, WM_MOUSELEAVE, 0, 0);
        SendMessageW(b, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.dc()), PRF_CLIENT);
        SendMessageW(b, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
        SendMessageW(b, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.dc()), PRF_CLIENT);
    }
    PumpMessages();
    EXPECT_EQ(form.button1.behavior().buttonState(), teskbutton::ButtonState::kHot);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
    EXPECT_EQ(ThreadWindows(), windows);
    rt::UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    EXPECT_TRUE(brush) << "room left for a new object";
    GdiFlush();
    EXPECT_EQ(target.surface().GetPixel(1, 20) & 0xFFFFFF, Rgb(249, 189, 73)) << "the last paint is whole";
}

}  // namespace

namespace {

struct ImageForm : rt::Form {
    ImageForm()
        : rt::Form(rt::FormDesign{.caption = L"Image", .clientWidth = 1500, .clientHeight = 1500}),
          image(*this, {300, 300, 480, 480}, rt::Image::Kind::Icon, IDI_LOCK) {
        image.onClick = [this] { ++clicks; };
    }
    rt::Image image;
    int clicks = 0;
};

// The clickable pictures of the runtime have the same rule: a press cut short by a lost capture is over.
TEST(ImageTest, CaptureLostMidPressClicksNothing) {
    ImageForm form;
    ShowInFront(form);
    HWND image = form.image.hwnd();
    MoveOver(image);
    MouseButton(true);
    ASSERT_TRUE(WaitUntil([&] { return GetCapture() == image; }));
    rt::UniqueWindow thief(
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    SetCapture(thief.get());
    ReleaseCapture();
    MouseButton(false);
    WaitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(form.clicks, 0);
    // Past the double-click time, so the next press is a press of its own.
    WaitUntil([] { return false; }, std::chrono::milliseconds(GetDoubleClickTime() + 100));
    MouseButton(true);
    MouseButton(false);
    EXPECT_TRUE(WaitUntil([&] { return form.clicks == 1; }));
    form.Unload();
}

}  // namespace

namespace {

// A message box (here another window of the program) takes the activation; closing it gives the keyboard
// back to the button that had it, so Space and Tab go on from there.
TEST(FormKeyboard, FocusComesBackAfterAnotherWindow) {
    TestForm form;
    ShowInFront(form);
    SetFocus(form.button2.hwnd());
    TestForm other;
    ShowInFront(other);
    ASSERT_EQ(GetForegroundWindow(), other.hwnd());
    other.Unload();
    ShowInFront(form);
    EXPECT_EQ(GetFocus(), form.button2.hwnd());
    Tap(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return form.clicks2 == 1; }));
    form.Unload();
}

}  // namespace
