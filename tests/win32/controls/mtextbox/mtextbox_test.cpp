// The framed field as a person uses it: real pointer moves and typing through the system's queue.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "controls_test_support.h"
#include "win32_test_support.h"

namespace {

using namespace controls_testing;
using testing_support::PumpMessages;
using testing_support::WaitUntil;

class FieldTest : public testing::Test {
  protected:
    FieldTest() { ShowInFront(form); }
    ~FieldTest() override {
        form.Unload();
        PumpMessages();
    }
    TestForm form;
};

TEST_F(FieldTest, AlwaysTwentyTwoPixelsHighWithTheTextInside) {
    RECT r;
    GetClientRect(form.field1.hwnd(), &r);
    EXPECT_EQ(r.bottom, 22);
    EXPECT_EQ(r.right, 80);
    SetWindowPos(form.field1.hwnd(), nullptr, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(form.field1.hwnd(), &r);
    EXPECT_EQ(r.bottom, 22) << "any other height is refused";
    RECT text;
    GetWindowRect(form.field1.txtMain(), &text);
    MapWindowPoints(nullptr, form.field1.hwnd(), reinterpret_cast<POINT*>(&text), 2);
    EXPECT_EQ(text.left, 6);
    EXPECT_EQ(text.top, 3);
    EXPECT_EQ(text.right - text.left, 100 - 12);
    EXPECT_EQ(text.bottom - text.top, 15);
    // Too narrow for its margins: the text box gets no width, the frame still paints.
    SetWindowPos(form.field1.hwnd(), nullptr, 0, 0, 8, 22, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(form.field1.txtMain(), &text);
    EXPECT_EQ(text.right - text.left, 0);
    EXPECT_EQ(Printed(form.field1.hwnd()).At(1, 10), Rgb(78, 160, 209));
}

TEST_F(FieldTest, HoverRingComesWithThePointerAndGoesWithinATick) {
    HWND box = form.field1.hwnd();
    EXPECT_EQ(Printed(box).At(0, 10), Rgb(228, 244, 255));
    EXPECT_EQ(Printed(box).At(1, 10), Rgb(78, 160, 209));
    EXPECT_EQ(Printed(box).At(2, 2), Rgb(195, 214, 229));
    MoveOver(form.field1.txtMain());
    ASSERT_TRUE(WaitUntil([&] { return form.field1.mouseInside(); }));
    EXPECT_TRUE(form.field1.timMouse().Running());
    EXPECT_EQ(Printed(box).At(0, 10), Rgb(133, 228, 255));
    MoveOver(form.button1.hwnd());
    const auto left = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] { return !form.field1.mouseInside(); }, std::chrono::seconds(2)));
    EXPECT_LT(std::chrono::steady_clock::now() - left, std::chrono::milliseconds(400));
    EXPECT_FALSE(form.field1.timMouse().Running());
    EXPECT_EQ(Printed(box).At(0, 10), Rgb(228, 244, 255));
}

// A form hidden with the pointer over a field leaves the pointer "inside" the hidden window's rectangle:
// the polls rest until the form shows again, and the ring goes at the first poll then.
TEST_F(FieldTest, TheHoverPollsRestWhileTheFormIsOffScreen) {
    MoveOver(form.field1.txtMain());
    ASSERT_TRUE(WaitUntil([&] { return form.field1.mouseInside(); }));
    form.Hide();
    EXPECT_TRUE(form.field1.timMouse().Resting());
    EXPECT_TRUE(form.field1.timMouse().Running());
    MoveMouse(1, 1);
    ShowInFront(form);
    EXPECT_FALSE(form.field1.timMouse().Resting());
    EXPECT_TRUE(WaitUntil([&] { return !form.field1.mouseInside(); }, std::chrono::seconds(2)));
    EXPECT_FALSE(form.field1.timMouse().Running());
}

TEST_F(FieldTest, AClickInTheMarginRoundTheTextFocusesTheField) {
    SetFocus(form.field1.txtMain());
    RECT frame{}, text{};
    GetWindowRect(form.field2.hwnd(), &frame);
    GetWindowRect(form.field2.txtMain(), &text);
    ASSERT_GT(text.left, frame.left + 3) << "there is a margin left of the text";
    MoveMouse(frame.left + 3, (frame.top + frame.bottom) / 2);
    MouseButton(true);
    MouseButton(false);
    EXPECT_TRUE(WaitUntil([&] { return GetFocus() == form.field2.txtMain(); }));
}

TEST_F(FieldTest, TextPasswordAndChange) {
    int changes = 0;
    form.field1.events.Change = [&] { ++changes; };
    form.field1.SetText(L"1234");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.field1.Text(), L"1234");
    form.field1.SetPwdChr(L"*");
    EXPECT_EQ(form.field1.PwdChr(), L"*");
    EXPECT_EQ(SendMessageW(form.field1.txtMain(), EM_GETPASSWORDCHAR, 0, 0), L'*');
    EXPECT_EQ(form.field1.Text(), L"1234");
    rt::PropertyBag bag;
    form.field1.WriteProperties(bag);
    EXPECT_EQ(bag.Read<std::u16string>(u"text", u""), u"1234");
    EXPECT_EQ(bag.Read<std::u16string>(u"pwdchr", u""), u"*");
}

TEST_F(FieldTest, TabbingInSelectsAllAndTypingReplacesIt) {
    form.field2.SetText(L"250");
    SetFocus(form.field1.txtMain());
    Tap(VK_TAB);
    ASSERT_EQ(GetFocus(), form.field2.txtMain());
    DWORD start = 1, end = 0;
    SendMessageW(form.field2.txtMain(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    Tap('7');
    EXPECT_TRUE(WaitUntil([&] { return form.field2.Text() == L"7"; }));
}

TEST_F(FieldTest, KeyEventsChangeWhatTheBoxReceives) {
    std::vector<int16_t> downs;
    form.field1.events.KeyDown = [&](int16_t& key, int16_t&) { downs.push_back(key); };
    form.field1.events.KeyPress = [](int16_t& ascii) {
        if (ascii == 'x') ascii = 0;  // swallowed
        if (ascii == 'a') ascii = 'b';
    };
    SetFocus(form.field1.txtMain());
    for (int vk : {'X', 'A', 'C'})
        Tap(vk);
    EXPECT_TRUE(WaitUntil([&] { return form.field1.Text() == L"bc"; })) << form.field1.Text();
    EXPECT_EQ(downs, (std::vector<int16_t>{'X', 'A', 'C'}));
}

// The window takes Tab, Enter and Escape, and Alt+key goes to its menu: the field raises its key events
// for them all the same, and each key keeps its window meaning afterwards (Tab moves on).
TEST_F(FieldTest, EnterEscapeTabAndAltKeysRaiseKeyEventsAndKeepTheirWindowMeaning) {
    std::vector<std::pair<int16_t, int16_t>> downs;
    std::vector<int16_t> presses;
    form.field1.events.KeyDown = [&](int16_t& key, int16_t& shift) { downs.emplace_back(key, shift); };
    form.field1.events.KeyPress = [&](int16_t& ascii) { presses.push_back(ascii); };
    form.field1.SetText(L"5");
    SetFocus(form.field1.txtMain());
    Tap(VK_RETURN);
    Tap(VK_ESCAPE);
    Key(VK_MENU, true);
    Tap('X');
    Key(VK_MENU, false);
    PumpMessages();
    EXPECT_EQ(downs, (std::vector<std::pair<int16_t, int16_t>>{{13, 0}, {27, 0}, {18, 4}, {'X', 4}}));
    EXPECT_EQ(presses, (std::vector<int16_t>{13, 27, 'x'}));
    EXPECT_EQ(form.field1.Text(), L"5");
    EXPECT_TRUE(form.IsVisible());
    ASSERT_EQ(GetFocus(), form.field1.txtMain());
    downs.clear();
    Tap(VK_TAB);
    EXPECT_EQ(downs, (std::vector<std::pair<int16_t, int16_t>>{{9, 0}}));
    EXPECT_EQ(GetFocus(), form.field2.txtMain()) << "Tab still moves on";
}

// A field that held a long, scrolled text shows a short new one from its first character.
TEST_F(FieldTest, ATextThatFitsShowsFromItsFirstCharacter) {
    HWND edit = form.field1.txtMain();
    SetFocus(edit);
    for (int i = 0; i < 30; ++i)
        Key('9', true), Key('9', false);
    PumpMessages();
    ASSERT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the long text is scrolled";
    // Select all as the keyboard does (back into the field), delete, type a short value.
    Tap(VK_TAB);
    Key(VK_SHIFT, true);
    Tap(VK_TAB);
    Key(VK_SHIFT, false);
    ASSERT_EQ(GetFocus(), edit);
    Tap(VK_BACK);
    ASSERT_EQ(form.field1.Text(), L"");
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "emptied";
    Tap('1');
    Tap('2');
    ASSERT_TRUE(WaitUntil([&] { return form.field1.Text() == L"12"; })) << form.field1.Text();
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // The same after a text set by code.
    form.field1.SetText(std::wstring(60, L'8'));
    SendMessageW(edit, EM_SETSEL, 60, 60);
    form.field1.SetText(L"250");
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

}  // namespace
