#include "app/main_window_win.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <climits>
#include <functional>
#include <string>

#include "app/floating_box_win.h"
#include "app/forms_win.h"
#include "hotkeys/hotkey_window_win.h"
#include "runtime/dib_surface_win.h"
#include "win32_test_support.h"

namespace {

using testing_support::InputRecorder;
using testing_support::MessageRecorder;
using testing_support::MouseCall;
using testing_support::ShownMessage;
using testing_support::WaitUntil;
using testing_support::WindowText;

constexpr rt::MessageIcon kInfo = rt::MessageIcon::Information;
const ShownMessage kEmptyFrequency{L"请输入鼠标点击频率！", L"错误", kInfo};
const ShownMessage kBadFrequency{L"鼠标频率应该设置在1-5000范围内！", L"范围错误", kInfo};
const ShownMessage kNeedCoordinates{L"请输入鼠标点击的坐标！", L"错误", kInfo};

// Counts the texts written to a window.
class TextWrites {
  public:
    explicit TextWrites(HWND hwnd) : hwnd_(hwnd) {
        SetWindowSubclass(hwnd, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    TextWrites(const TextWrites&) = delete;
    TextWrites& operator=(const TextWrites&) = delete;
    ~TextWrites() { RemoveWindowSubclass(hwnd_, Proc, 1); }
    int count = 0;

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
        if (msg == WM_SETTEXT) ++reinterpret_cast<TextWrites*>(self)->count;
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    HWND hwnd_;
};

class MainWindow : public testing::Test {
  protected:
    MainWindow() { form1.Load(); }
    InputRecorder input;
    MessageRecorder messages;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    app::Form6& form6 = forms.form6();
};

TEST_F(MainWindow, StartsWithTheDisplayOnAndNothingClicking) {
    EXPECT_EQ(WindowText(form1.hwnd()), L"VorlimV2.0");
    EXPECT_EQ(form1.Check1.Value(), 1);
    EXPECT_TRUE(form1.Timer2.Running());
    EXPECT_TRUE(form1.Label1.Visible());
    EXPECT_FALSE(form1.Timer1.Running());
    EXPECT_FALSE(form1.Timer3.Running());
    for (auto* box : {&form1.Check2, &form1.Check3, &form1.Check4, &form1.Check5})
        EXPECT_EQ(box->Value(), 0);
    // Captions and states answer the standard messages.
    EXPECT_EQ(WindowText(form1.teskbutton1.hwnd()), L"开始点击");
    EXPECT_EQ(WindowText(form1.teskbutton2.hwnd()), L"停止点击/解锁");
    EXPECT_EQ(WindowText(form1.Check5.hwnd()), L"双击模式");
    EXPECT_EQ(SendMessageW(form1.Check1.hwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindow, MouseButtonLineUsesTheSystemCount) {
    input.metrics = {{SM_CMOUSEBUTTONS, 3}};
    app::Forms fresh;
    fresh.form1().Load();
    EXPECT_EQ(fresh.form1().Label8.Caption(), L"你的鼠标是 3 键鼠标");
}

TEST_F(MainWindow, RefusedFrequenciesChangeNothing) {
    const struct {
        const wchar_t* text;
        const ShownMessage& message;
    } cases[] = {
        {L"", kEmptyFrequency},  {L"   ", kBadFrequency},     {L"abc", kBadFrequency},  {L"0", kBadFrequency},
        {L"-5", kBadFrequency},  {L"0.5", kBadFrequency},     {L"5001", kBadFrequency}, {L"5000.4", kBadFrequency},
        {L"1e3", kBadFrequency}, {L"0.99999", kBadFrequency},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        form1.mTextBox3.SetText(c.text);
        form1.StartClicking();
        ASSERT_EQ(messages.shown.size(), 1u) << c.text;
        EXPECT_EQ(messages.shown[0], c.message) << c.text;
        EXPECT_FALSE(form1.Timer1.Enabled()) << c.text;
        EXPECT_TRUE(form1.teskbutton1.Enabled()) << c.text;
    }
}

TEST_F(MainWindow, AcceptedFrequenciesSetTheRoundedInterval) {
    const struct {
        const wchar_t* text;
        int interval;
    } cases[] = {{L"1", 1}, {L"5000", 5000}, {L" 100 ", 100}, {L"2.5", 2}, {L"3.5", 4}, {L"4999.5", 5000}, {L"1.4", 1}};
    for (const auto& c : cases) {
        form1.StopClicking();
        form1.mTextBox3.SetText(c.text);
        form1.StartClicking();
        EXPECT_TRUE(messages.shown.empty()) << c.text;
        EXPECT_TRUE(form1.Timer1.Running()) << c.text;
        EXPECT_EQ(form1.Timer1.Interval(), c.interval) << c.text;
        EXPECT_FALSE(form1.teskbutton1.Enabled()) << c.text;
    }
}

TEST_F(MainWindow, RestartWhileClickingAppliesOnlyAValidNewInterval) {
    form1.mTextBox3.SetText(L"100");
    form1.StartClicking();
    form1.mTextBox3.SetText(L"250");
    form1.StartClicking();  // as the start hotkey does while the button is disabled
    EXPECT_EQ(form1.Timer1.Interval(), 250);

    form1.mTextBox3.SetText(L"9999");
    form1.StartClicking();
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kBadFrequency});
    EXPECT_TRUE(form1.Timer1.Running());
    EXPECT_EQ(form1.Timer1.Interval(), 250);
    EXPECT_FALSE(form1.teskbutton1.Enabled());
}

// The floating box's count label is narrower than a long count: its text still shows whole, on one line,
// in the label's designed rectangle, at 96 and at 144 DPI.
TEST_F(MainWindow, FloatingBoxShowsTheWholeCountUpTo2147483647) {
    form6.Show();
    HWND label = form6.Label3.hwnd();
    for (const int dpi : {96, 144, 96}) {
        SCOPED_TRACE(dpi);
        if (form6.dpiY() != dpi) {
            RECT suggested;
            GetWindowRect(form6.hwnd(), &suggested);
            suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, dpi, form6.dpiX());
            suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, dpi, form6.dpiY());
            SendMessageW(form6.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        }
        RECT client;
        GetClientRect(label, &client);
        EXPECT_EQ(client.right, MulDiv(1455, dpi, 1440));
        EXPECT_EQ(client.bottom, MulDiv(255, dpi, 1440));
        for (const wchar_t* count : {L"1", L"107331", L"99999999", L"2147483647", L"12"}) {
            const std::wstring text = std::wstring(L"已点击的次数:") + count;
            form6.Label3.SetCaption(text);
            rt::WindowDC dc(label);
            rt::SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
            EXPECT_LE(extent.cx, client.right) << count;
            EXPECT_LE(extent.cy, client.bottom) << count;
            // As large as fits: a short count keeps the window's own font.
            if (text.size() <= 9) {
                EXPECT_EQ(SendMessageW(label, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(form6.font()));
            }
        }
    }
}

// A screen 1920 pixels wide has four-digit coordinates: the X and Y fields show four digits whole and stay
// where the layout puts them. (The 144 DPI layout is the same test in a prefix at that scale.)
TEST_F(MainWindow, CoordinateFieldsShowFourDigitsWhole) {
    const int dpi = form1.dpiX();
    for (mtextbox::MTextBox* field : {&form1.mTextBox1, &form1.mTextBox2}) {
        RECT frame;
        GetWindowRect(field->hwnd(), &frame);
        MapWindowPoints(nullptr, form1.hwnd(), reinterpret_cast<POINT*>(&frame), 2);
        EXPECT_EQ(frame.left, MulDiv(field->designRect().left, dpi, 1440));
        EXPECT_EQ(frame.right - frame.left, MulDiv(615, dpi, 1440));
        HWND edit = field->txtMain();
        RECT client;
        GetClientRect(edit, &client);
        const LRESULT margins = SendMessageW(edit, EM_GETMARGINS, 0, 0);
        const int room = client.right - LOWORD(margins) - HIWORD(margins);
        for (const wchar_t* digits : {L"1050", L"1920", L"8888"}) {
            rt::WindowDC dc(edit);
            rt::SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32W(dc.get(), digits, 4, &extent);
            // One pixel more for the caret after the last digit.
            EXPECT_LT(extent.cx, room) << "four digits take " << extent.cx << " px of " << room;
        }
    }
}

// A check box lower than its caption's line (12 px at 96 DPI) would draw its focus rectangle through the
// glyphs: it takes the rows the rectangle needs, above and below, and its box and caption stay where the
// layout puts them.
TEST_F(MainWindow, CheckBoxesHaveRoomForTheirFocusRectangle) {
    hotkeys::Form3& form3 = forms.form3();
    form3.Load();
    for (rt::CheckBox* box : {&form1.Check1, &form1.Check2, &form1.Check3, &form1.Check4, &form1.Check5, &form3.Check1,
                              &form3.Check2, &form3.Check3}) {
        HWND h = box->hwnd();
        SCOPED_TRACE(testing::Message() << WindowText(h).size() << " characters, design height "
                                        << box->designRect().height);
        TEXTMETRICW tm{};
        {
            rt::WindowDC dc(h);
            rt::SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
            GetTextMetricsW(dc.get(), &tm);
        }
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_GE(r.bottom - r.top, tm.tmHeight + 4);
        const RECT design = box->PixelRect();
        EXPECT_EQ(r.top + r.bottom, design.top + design.bottom) << "the same middle";
        EXPECT_EQ(r.left, design.left);
        EXPECT_EQ(r.right, design.right);

        // With the keyboard's focus cues on, the rows the focus rectangle draws along hold no glyph.
        const int w = r.right - r.left, height = r.bottom - r.top;
        auto print = [&](rt::DibSurface& dib) {
            dib.Resize(w, height);
            dib.surface().Fill(dib.surface().bounds(), base::Rgb(240, 240, 240));
            SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT | PRF_ERASEBKGND);
            GdiFlush();
        };
        HWND root = GetAncestor(h, GA_ROOT);
        SetForegroundWindow(root);
        SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        SetFocus(nullptr);
        rt::DibSurface plain, focused;
        print(plain);
        SetFocus(h);
        ASSERT_EQ(GetFocus(), h);
        print(focused);
        int lineRows = 0;
        for (int y = 0; y < height; ++y) {
            int changed = 0, ink = 0;
            for (int x = 0; x < w; ++x) {
                const uint32_t before = plain.surface().GetPixel(x, y) & 0xFFFFFF;
                if (before != (focused.surface().GetPixel(x, y) & 0xFFFFFF)) ++changed;
                if (x > 16 && ((before >> 8) & 0xFF) < 128) ++ink;  // the caption, right of the box
            }
            if (changed < w / 3) continue;  // a row the rectangle only crosses with its sides
            ++lineRows;
            EXPECT_EQ(ink, 0) << "the focus rectangle runs along row " << y << " through the caption";
        }
        EXPECT_EQ(lineRows, 2) << "a focus rectangle with its top and bottom";
    }
}

TEST_F(MainWindow, EachTickClicksCountsAndMirrorsTheCount) {
    EXPECT_FALSE(form6.IsLoaded()) << "nothing has written the floating box yet";
    form1.Timer1.Tick();
    EXPECT_EQ(input.mouse, (std::vector<MouseCall>{{6, 0, 0, 0, 0}}));
    EXPECT_EQ(form1.clickCount(), 1);
    EXPECT_EQ(form1.Label9.Caption(), L"已点击的次数:1");
    EXPECT_TRUE(form6.IsLoaded());
    EXPECT_FALSE(form6.IsVisible());
    EXPECT_EQ(form6.Label3.Caption(), L"已点击的次数:1");

    // Double-click mode is read at every tick: two calls, still one count.
    form1.Check5.SetValue(1);
    form1.Timer1.Tick();
    EXPECT_EQ(input.mouse.size(), 3u);
    EXPECT_EQ(input.mouse[1], (MouseCall{6, 0, 0, 0, 0}));
    EXPECT_EQ(input.mouse[2], (MouseCall{6, 0, 0, 0, 0}));
    EXPECT_EQ(form1.clickCount(), 2);
    Sleep(20);  // a frame after the last write: the next count is written at once
    form1.Timer1.Tick();
    EXPECT_EQ(form1.Label9.Caption(), L"已点击的次数:3");
    EXPECT_EQ(form6.Label3.Caption(), L"已点击的次数:3");
    form1.Check5.SetValue(0);
    form1.Timer1.Tick();
    EXPECT_EQ(input.mouse.size(), 6u);
}

TEST_F(MainWindow, CountGoesOnAcrossStopAndStartAndStopsAtTheLimit) {
    form1.mTextBox3.SetText(L"10");
    form1.StartClicking();
    for (int i = 0; i < 15; ++i)
        form1.Timer1.Tick();
    form1.StopClicking();
    EXPECT_EQ(form1.Label9.Caption(), L"已点击的次数:15");  // stopping shows the count at once
    form1.StartClicking();
    form1.Timer1.Tick();
    form1.StopClicking();  // (the timer runs, so no message loop here: it would tick on its own)
    EXPECT_EQ(form1.Label9.Caption(), L"已点击的次数:16");

    form1.StartClicking();
    form1.SetClickCountForTesting(INT_MAX - 1);
    form1.Timer1.Tick();
    form1.Timer1.Tick();
    form1.Timer1.Tick();
    form1.StopClicking();
    EXPECT_EQ(form1.clickCount(), INT_MAX);
    EXPECT_EQ(form1.Label9.Caption(), L"已点击的次数:2147483647");
    EXPECT_EQ(input.mouse.size(), 19u) << "clicking goes on at the limit";
}

// At 1 ms the count changes 16 times a frame: each tick counts and clicks, the labels are written at
// most once a frame, and stopping (or a new speed) shows the true count.
TEST_F(MainWindow, TheCountLabelsAreWrittenAtMostOncePerFrameAndEndOnTheCount) {
    const struct {
        const char* row;
        std::function<void()> end;
    } ends[] = {
        {"stop", [&] { form1.StopClicking(); }},
        {"new speed",
         [&] {
             form1.mTextBox3.SetText(L"5000");
             form1.StartClicking();
         }},
    };
    for (const auto& e : ends) {
        form1.Timer1.Tick();  // loads the floating box
        const int before = form1.clickCount();
        TextWrites main(form1.Label9.hwnd()), box(form6.Label3.hwnd());
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i)
            form1.Timer1.Tick();
        const auto frames = (std::chrono::steady_clock::now() - start) / std::chrono::microseconds(16'667);
        EXPECT_EQ(form1.clickCount(), before + 200) << e.row;
        EXPECT_LE(main.count, frames + 1) << e.row;
        e.end();
        const std::wstring count = L"已点击的次数:" + std::to_wstring(before + 200);
        EXPECT_EQ(form1.Label9.Caption(), count) << e.row;
        EXPECT_EQ(form6.Label3.Caption(), count) << e.row;
        EXPECT_EQ(box.count, main.count) << e.row;
        form1.StopClicking();
        EXPECT_EQ(main.count, box.count) << e.row << ": nothing was left to write";
    }
}

TEST_F(MainWindow, StopWhileIdleIsQuietAndEndsALock) {
    form1.StopClicking();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(form1.teskbutton1.Enabled());

    form1.mTextBox1.SetText(L"100");
    form1.mTextBox2.SetText(L"200");
    form1.LockCursor();
    form1.mTextBox3.SetText(L"20");
    form1.StartClicking();
    form1.StopClicking();
    EXPECT_FALSE(form1.Timer1.Running());
    EXPECT_FALSE(form1.Timer3.Running());
    EXPECT_TRUE(form1.teskbutton1.Enabled());
}

TEST_F(MainWindow, TheStartButtonIsTheTrigger) {
    form1.mTextBox3.SetText(L"40");
    SendMessageW(form1.teskbutton1.hwnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(form1.Timer1.Running());
    SendMessageW(form1.teskbutton2.hwnd(), BM_CLICK, 0, 0);
    EXPECT_FALSE(form1.Timer1.Running());
}

TEST_F(MainWindow, CoordinateDisplayShowsAndMirrorsThePointer) {
    input.cursor = {-12, 345};
    form1.Timer2.Tick();
    EXPECT_EQ(form1.Label1.Caption(), L"X: -12 Y: 345");
    EXPECT_EQ(form6.Label2.Caption(), L"X: -12 Y: 345");
    {
        // With the pointer still nothing is rewritten.
        TextWrites main(form1.Label1.hwnd()), box(form6.Label2.hwnd());
        form1.Timer2.Tick();
        form1.Timer2.Tick();
        EXPECT_EQ(main.count + box.count, 0);
        input.cursor = {-12, 346};
        form1.Timer2.Tick();
        EXPECT_EQ(main.count, 1);
        EXPECT_EQ(box.count, 1);
        EXPECT_EQ(form6.Label2.Caption(), L"X: -12 Y: 346");
    }

    form1.Check1.SetValue(0);
    EXPECT_FALSE(form1.Timer2.Running());
    EXPECT_FALSE(form1.Label1.Visible());
    form1.Check1.SetValue(1);
    EXPECT_TRUE(form1.Timer2.Running());
    EXPECT_TRUE(form1.Label1.Visible());
}

// The coordinate display rests while neither the main window nor the floating box is on screen, and
// shows the current position on both as soon as either comes back.
TEST_F(MainWindow, TheCoordinateDisplayRestsWhileNeitherWindowShowingItIsOnScreen) {
    EXPECT_TRUE(form1.Timer2.Resting()) << "loaded, not shown yet";
    EXPECT_TRUE(form1.Timer2.Enabled());
    EXPECT_TRUE(form1.Timer2.Running());
    form1.Show();
    ASSERT_FALSE(form1.Timer2.Resting());
    form1.Timer2.Tick();

    HWND main = form1.hwnd();
    const struct {
        const char* name;
        std::function<void()> away, back;
        bool boxShows;  // it comes back on the floating box
    } ways[] = {
        {"hidden", [&] { form1.Hide(); }, [&] { form1.Show(); }, false},
        {"minimised", [main] { ShowWindow(main, SW_MINIMIZE); }, [main] { ShowWindow(main, SW_RESTORE); }, false},
        {"in the tray", [&] { form1.Check3.SetValue(1); }, [&] { form1.OnSystray1.DoubleClick(); }, false},
        {"the box goes and the main window stays hidden",
         [&] {
             form1.Check4.SetValue(1);
             form6.Hide();
         },
         [&] { form6.Show(); }, true},
    };
    int x = 100;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.away();
        EXPECT_FALSE(form1.IsShown() || form6.IsShown());
        EXPECT_TRUE(form1.Timer2.Resting());
        EXPECT_TRUE(form1.Timer2.Enabled()) << "what the code and the user set stays";
        EXPECT_EQ(form1.Check1.Value(), 1);
        input.cursor = {++x, 7};
        way.back();
        EXPECT_FALSE(form1.Timer2.Resting());
        const std::wstring now = L"X: " + std::to_wstring(x) + L" Y: 7";
        EXPECT_EQ(form1.Label1.Caption(), now) << "no stale position, not even for a tick";
        EXPECT_EQ(form6.Label2.Caption(), now);
        EXPECT_EQ(form6.IsShown(), way.boxShows);
        if (way.boxShows) form6.MainClick();
    }

    // The floating box in the main window's place keeps the display going.
    form1.Check4.SetValue(1);
    EXPECT_FALSE(form1.IsShown());
    EXPECT_FALSE(form1.Timer2.Resting());
    input.cursor = {3, 4};
    ASSERT_TRUE(WaitUntil([&] { return form6.Label2.Caption() == L"X: 3 Y: 4"; })) << "real ticks on the box";
    form6.MainClick();
    EXPECT_FALSE(form1.Timer2.Resting());
}

// The cursor lock and the clicks are not displays: hidden in the tray they still run and tick.
TEST_F(MainWindow, TheLockAndTheClicksNeverRest) {
    form1.Show();
    form1.mTextBox1.SetText(L"10");
    form1.mTextBox2.SetText(L"20");
    form1.LockCursor();
    form1.mTextBox3.SetText(L"10");
    form1.StartClicking();
    form1.Check3.SetValue(1);
    ASSERT_TRUE(form1.Timer2.Resting());
    EXPECT_FALSE(form1.Timer3.Resting());
    EXPECT_FALSE(form1.Timer1.Resting());
    input.cursorSets.clear();
    const int32_t clicks = form1.clickCount();
    EXPECT_TRUE(WaitUntil([&] { return input.cursorSets.size() >= 2 && form1.clickCount() >= clicks + 2; }));
    ASSERT_FALSE(input.cursorSets.empty());
    EXPECT_EQ(input.cursorSets.back().x, 10);
    EXPECT_EQ(input.cursorSets.back().y, 20);
    form1.StopClicking();
}

TEST_F(MainWindow, MoveNeedsBothCoordinatesAsNumbers) {
    const struct {
        const wchar_t *x, *y;
    } refused[] = {{L"", L"200"}, {L"100", L""}, {L"", L""}, {L"abc", L"1"}, {L"1", L"99999999999"}, {L"1", L"2x"}};
    for (const auto& c : refused) {
        messages.shown.clear();
        form1.mTextBox1.SetText(c.x);
        form1.mTextBox2.SetText(c.y);
        form1.MoveToCoordinate();
        EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kNeedCoordinates}) << c.x << L"," << c.y;
    }
    EXPECT_TRUE(input.cursorSets.empty());

    form1.mTextBox1.SetText(L"100");
    form1.mTextBox2.SetText(L" -200.5 ");
    SendMessageW(form1.teskbutton3.hwnd(), BM_CLICK, 0, 0);
    ASSERT_EQ(input.cursorSets.size(), 1u);
    EXPECT_EQ(input.cursorSets[0].x, 100);
    EXPECT_EQ(input.cursorSets[0].y, -200);
    EXPECT_FALSE(form1.Timer3.Running()) << "a move does not lock";
}

TEST_F(MainWindow, LockFollowsTheFieldsAtEveryTick) {
    form1.mTextBox1.SetText(L"100");
    form1.LockCursor();
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kNeedCoordinates});
    EXPECT_FALSE(form1.Timer3.Running());

    form1.mTextBox2.SetText(L"200");
    form1.LockCursor();
    EXPECT_TRUE(form1.Timer3.Running());
    EXPECT_EQ(form1.Timer3.Interval(), 50);
    EXPECT_FALSE(form1.Timer1.Running()) << "locking does not start clicking";

    form1.Timer3.Tick();
    form1.mTextBox2.SetText(L"300");
    form1.Timer3.Tick();
    form1.mTextBox2.SetText(L"not a number");
    form1.Timer3.Tick();  // the cursor stays free until the field holds a number again
    form1.mTextBox2.SetText(L"");
    form1.Timer3.Tick();
    ASSERT_EQ(input.cursorSets.size(), 2u);
    EXPECT_EQ(input.cursorSets[0].y, 200);
    EXPECT_EQ(input.cursorSets[1].y, 300);

    // A failed second lock leaves the running lock alone.
    messages.shown.clear();
    form1.LockCursor();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(form1.Timer3.Running());
}

TEST_F(MainWindow, RealTicksArriveThroughTheMessageLoop) {
    form1.mTextBox3.SetText(L"10");
    form1.StartClicking();
    ASSERT_TRUE(testing_support::WaitUntil([&] { return form1.clickCount() >= 3; }));
    form1.StopClicking();
    const int32_t stopped = form1.clickCount();
    testing_support::WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(form1.clickCount(), stopped) << "no tick after the timer is switched off";
    EXPECT_EQ(input.mouse.size(), static_cast<size_t>(stopped));
}

TEST_F(MainWindow, UnloadGivesAFreshWindowOnTheNextReference) {
    form1.mTextBox3.SetText(L"123");
    form1.Check5.SetValue(1);
    form1.Unload();
    EXPECT_FALSE(form1.IsLoaded());
    EXPECT_EQ(form1.mTextBox3.Text(), L"") << "reading a control loads the form afresh";
    EXPECT_TRUE(form1.IsLoaded());
    EXPECT_EQ(form1.Check5.Value(), 0);
}

}  // namespace
