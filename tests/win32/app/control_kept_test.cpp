// The user never loses the mouse: whichever way a run is stopped or the program is quit, in whichever
// click mode and on whichever thread the clicks are made, every press the program made is released
// when the stop returns, no press follows it, the count shows the ticks made, and nothing starts again
// by itself. Real timers; the input seam logs every press, release, key and move with its time and thread.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/click_options_window_win.h"
#include "app/click_rules.h"
#include "app/command_line.h"
#include "app/floating_box_win.h"
#include "app/forms_win.h"
#include "app/main_window_win.h"
#include "hotkeys/hotkey_test_support.h"
#include "hotkeys/hotkey_window_win.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "tray/tray_test_support.h"
#include "sequence_steps.h"
#include "win32_test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::PointerOffOurWindows;
using testing_support::PumpFor;
using testing_support::Steps;
using testing_support::WaitUntil;

// Every press, release, key and move of the program, with its time and whether the window thread made it,
// on whichever thread it comes.
class InputLog : public rt::SystemInput {
  public:
    explicit InputLog(bool anyThread)
        : anyThread_(anyThread), gui_(GetCurrentThreadId()), previous_(rt::SetSystemInput(this)) {}
    ~InputLog() override { rt::SetSystemInput(previous_); }
    InputLog(const InputLog&) = delete;
    InputLog& operator=(const InputLog&) = delete;

    enum class Kind { Mouse, Key, Move };
    struct Event {
        Clock::time_point at;
        Kind kind;
        DWORD flags;  // a button's, or a key's (KEYEVENTF_KEYUP)
        bool onGui;   // made by the window thread
    };

    void MouseEvent(DWORD flags, DWORD, DWORD, DWORD, ULONG_PTR) override { Add(Kind::Mouse, flags); }
    void KeyEvent(BYTE, DWORD flags, ULONG_PTR) override { Add(Kind::Key, flags); }
    void SetCursorPos(int, int) override { Add(Kind::Move, 0); }
    bool CallableFromAnyThread() const override { return anyThread_; }

    std::vector<Event> Events() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

  private:
    void Add(Kind kind, DWORD flags) {
        const std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back({Clock::now(), kind, flags, GetCurrentThreadId() == gui_});
    }

    const bool anyThread_;
    const DWORD gui_;
    rt::SystemInput* previous_;
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

struct ButtonBits {
    DWORD down, up;
};
constexpr std::array<ButtonBits, 3> kButtons = {{{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                                                 {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                                                 {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}}};

// What a stretch of the log did: presses made (and by which thread), the buttons and keys left down at its
// end (as counted from its start), and the pointer's moves.
struct Pressed {
    int presses = 0, onGui = 0;
    std::array<int, 3> down{};
    int keysDown = 0;
    int moves = 0;
    bool AnyDown() const { return down[0] != 0 || down[1] != 0 || down[2] != 0; }
    int offGui() const { return presses - onGui; }
};
Pressed Tally(const std::vector<InputLog::Event>& events, size_t from = 0, size_t to = SIZE_MAX) {
    Pressed p;
    for (size_t i = from; i < std::min(to, events.size()); ++i) {
        const InputLog::Event& e = events[i];
        switch (e.kind) {
            case InputLog::Kind::Mouse:
                for (size_t b = 0; b < kButtons.size(); ++b) {
                    if (e.flags & kButtons[b].down) ++p.presses, ++p.down[b], p.onGui += e.onGui ? 1 : 0;
                    if (e.flags & kButtons[b].up) --p.down[b];
                }
                break;
            case InputLog::Kind::Key: p.keysDown += (e.flags & KEYEVENTF_KEYUP) ? -1 : 1; break;
            case InputLog::Kind::Move: ++p.moves; break;
        }
    }
    return p;
}

// How the clicks are made.
struct Mode {
    const char* name = "";
    std::string settings = {};  // the [Click] section
    const wchar_t* interval = L"1";
    bool doubleClick = false;
    bool lock = false;
    bool anyThread = true;           // the timing thread may click through the seam
    bool pointerComesOver = false;   // mid-run the pointer moves onto the main window (the hand-over)
    bool long_ = false;              // stopped while a press is held down, not after a number of clicks
    bool moves = false;              // moves the pointer while it runs
    const char* sequence = nullptr;  // played instead of clicking: a sequence file's text
    int keysHeld = 0;                // the keys a sequence holds down when it is stopped
    int steps = 0;         // the steps a sequence has made when it is stopped mid-hold (0: one for each press)
    bool hotKeys = false;  // the three hotkeys are switched on (Ctrl+F5, Ctrl+F6, Ctrl+F7)
};

// One way of stopping or quitting; `ends` tells that it ends the process.
struct Fixture;
struct Way {
    const char* name;
    std::string settings;  // added to the mode's: a limit of the clicks that stops the run by itself
    bool ends;
    std::function<void(Fixture&)> stop;
};

LRESULT SendArgs(HWND hwnd, const std::vector<std::u16string>& args) {
    std::vector<char16_t> block = app::EncodeHandOff(args);
    COPYDATASTRUCT data{app::kHandOffTag, static_cast<DWORD>(block.size() * sizeof(char16_t)), block.data()};
    return SendMessageW(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

constexpr char kHotKeys[] =
    "[RKHotKey]\r\n"
    "RKHotKey1Text=Ctrl + F5\r\nRKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=2\r\n"
    "RKHotKey2Text=Ctrl + F6\r\nRKHotKey2KeyCode=117\r\nRKHotKey2ModKeyCode=2\r\n"
    "RKHotKey3Text=Ctrl + F7\r\nRKHotKey3KeyCode=118\r\nRKHotKey3ModKeyCode=2\r\n";

// A fresh program for each case: its settings folder, its windows, the process's end recorded.
struct Fixture {
    explicit Fixture(const Mode& mode, const Way& way) : log(mode.anyThread) {
        folder.Write(L"setting.ini", "[Click]\r\n" + mode.settings + way.settings + (mode.hotKeys ? kHotKeys : ""));
        // The real end of the process runs the exit clean-ups first; so does this one.
        process.onEnd = [] { rt::RunExitCleanups(); };
        form1.Show();
        form1.mTextBox3.SetText(mode.interval);
        form1.Check5.SetValue(mode.doubleClick ? 1 : 0);
        if (mode.hotKeys) {
            forms.form3().Load();
            for (hotkeys::RKHotKey* field :
                 {&forms.form3().RKHotKey1, &forms.form3().RKHotKey2, &forms.form3().RKHotKey3})
                field->SetHotKeyEnabled(true);
        }
        if (mode.lock) {
            form1.mTextBox1.SetText(L"30");
            form1.mTextBox2.SetText(L"40");
            form1.LockCursor();
        }
    }
    ~Fixture() {
        if (process.ends == 0) form1.StopClicking();
    }
    hotkey_testing::TempProgramFolder folder{L"-control"};
    testing_support::MessageRecorder messages;
    testing_support::ProcessRecorder process;
    testing_support::BrowserRecorder browser;
    testing_support::NotifyRecorder notify;
    InputLog log;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
};

// A second start's --stop, handed over to the running copy.
void HandOverStop(Fixture& f) {
    SendArgs(f.form1.hwnd(), {u"--stop"});
    // Applied from the main window's queue.
    EXPECT_TRUE(WaitUntil([&] { return !f.form1.Timer1.Enabled() && !f.form1.sequencePlayer().Playing(); }))
        << "--stop was not applied";
}

std::vector<Way> Ways() {
    return {
        {"stop button", "", false, [](Fixture& f) { f.form1.teskbutton2.events().Click(); }},
        {"stop hotkey", "", false, [](Fixture& f) { f.forms.form3().RKHotKey2.events.HotKeyPressed(); }},
        {"floating box's stop image", "", false, [](Fixture& f) { f.forms.form6().Image2.onClick(); }},
        {"tray menu's stop", "", false, [](Fixture& f) { f.form1.ChooseMenuCommand(app::kMenuStop); }},
        {"handed-over --stop", "", false, HandOverStop},
        {"time limit", "Seconds=1\r\n", false, [](Fixture&) {}},
        {"count limit", "Count=3\r\n", false, [](Fixture&) {}},
        {"main window's close", "", true, [](Fixture& f) { f.form1.Unload(); }},
        {"floating box's close", "", true, [](Fixture& f) { f.forms.form6().Unload(); }},
        {"floating box's 退出", "", true, [](Fixture& f) { f.forms.form6().ExitClick(); }},
        {"tray menu's 退出", "", true, [](Fixture& f) { f.form1.ChooseMenuCommand(app::kMenuQuit); }},
        {"the session's end", "", true, [](Fixture& f) { SendMessageW(f.form1.hwnd(), WM_ENDSESSION, TRUE, 0); }},
        {"handed-over --stop, then close", "", true,
         [](Fixture& f) {
             HandOverStop(f);
             f.form1.Unload();
         }},
    };
}

std::vector<Mode> Modes() {
    return {
        {.name = "plain, timing thread", .interval = L"1"},
        {.name = "double, timing thread", .interval = L"1", .doubleClick = true},
        {.name = "plain, window thread", .interval = L"1", .anyThread = false},
        {.name = "plain, handed over to the window thread", .interval = L"1", .pointerComesOver = true},
        {.name = "right", .settings = "Button=Right\r\n", .interval = L"1"},
        {.name = "jitter", .settings = "JitterMs=3\r\n", .interval = L"10"},
        {.name = "scatter with the lock", .settings = "ScatterPx=5\r\n", .interval = L"1", .lock = true, .moves = true},
        {.name = "hold", .settings = "HoldMs=300\r\n", .interval = L"400", .long_ = true},
        {.name = "middle, hold", .settings = "Button=Middle\r\nHoldMs=300\r\n", .interval = L"400", .long_ = true},
        {.name = "double, hold", .settings = "HoldMs=150\r\n", .interval = L"400", .doubleClick = true, .long_ = true},
        {.name = "sequence of clicks at 1 ms",
         .moves = true,
         .sequence = "click left here wait 1\nclick right 30,40 wait 1\n"},
        // Stopped in its first pass, the key held: the move, the press and the key have started.
        {.name = "sequence holding a press and a key",
         .long_ = true,
         .moves = true,
         .sequence = "move 30,40 wait 0\npress middle here wait 20\nkey Ctrl+F5 hold 400 wait 400\n"
                     "release middle here wait 50\n",
         .keysHeld = 2,
         .steps = 3},
        // Sequences that send keys take the hotkeys from the system while they play: every stop gives
        // them back.
        {.name = "sequence holding a modifier, the hotkeys on",
         .long_ = true,
         .sequence = "press middle here wait 0\nkey Shift hold 1000 wait 1000\nrelease middle here\n",
         .keysHeld = 1,
         .steps = 2,
         .hotKeys = true},
        {.name = "sequence pressing each hotkey's keys, the hotkeys on",
         .long_ = true,
         .sequence = "press middle here wait 0\nkey Ctrl+F5 hold 300 wait 300\nkey Ctrl+F6 hold 300 wait 300\n"
                     "key Ctrl+F7 hold 300 wait 300\nrelease middle here\n",
         .keysHeld = 2,
         .steps = 2,
         .hotKeys = true},
    };
}

// One case of the table; a failed assertion ends the case, not the table.
void StopOrQuit(const Mode& mode, const Way& way) {
    // Off our windows, so that a plain run may click off the GUI thread.
    ASSERT_TRUE(PointerOffOurWindows());
    Fixture f(mode, way);
    app::Form1& form1 = f.form1;
    const bool limited = !way.settings.empty();
    const auto sinceStart = [&] { return Tally(f.log.Events()); };
    if (mode.sequence) {
        form1.PlaySequence(Steps(mode.sequence), 0, 100);
        ASSERT_TRUE(form1.sequencePlayer().Playing());
        ASSERT_FALSE(form1.teskbutton1.Enabled());
    } else {
        form1.StartClicking();
        ASSERT_TRUE(form1.Timer1.Running());
    }
    if (limited) {
        ASSERT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }, 5s));
    } else if (mode.long_) {
        // Stopped while a press is held down (and the keys of a key step).
        ASSERT_TRUE(WaitUntil([&] { return sinceStart().AnyDown(); }, 3s));
        PumpFor(50ms);
        ASSERT_TRUE(sinceStart().AnyDown()) << "the hold outlasts the wait";
        ASSERT_TRUE(WaitUntil([&] { return sinceStart().keysDown == mode.keysHeld; }, 3s))
            << sinceStart().keysDown << " keys down, not " << mode.keysHeld;
    } else {
        ASSERT_TRUE(WaitUntil([&] { return sinceStart().presses >= 30; }, 3s));
        if (mode.pointerComesOver) {
            // The timing thread clicks; the pointer comes over the main window and the window thread takes
            // the clicks; it goes off our windows again and the timing thread takes them back.
            ASSERT_TRUE(WaitUntil([&] { return sinceStart().offGui() >= 30; }, 3s))
                << "the timing thread did not click";
            RECT r{};
            GetWindowRect(form1.hwnd(), &r);
            SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            const size_t over = f.log.Events().size();
            ASSERT_TRUE(WaitUntil([&] { return Tally(f.log.Events(), over).onGui >= 30; }, 3s))
                << "the window thread did not take the clicks: " << Tally(f.log.Events(), over).offGui()
                << " more by the timing thread";
            PointerOffOurWindows();
            const size_t off = f.log.Events().size();
            ASSERT_TRUE(WaitUntil([&] { return Tally(f.log.Events(), off).offGui() >= 30; }, 3s))
                << "the timing thread did not take the clicks back: " << Tally(f.log.Events(), off).onGui
                << " more by the window thread";
        }
        way.stop(f);
    }
    if (!limited && mode.long_) way.stop(f);

    // When the stop (or the end) has returned: nothing down.
    const std::vector<InputLog::Event> atStop = f.log.Events();
    const Pressed made = Tally(atStop);
    EXPECT_FALSE(made.AnyDown()) << "left " << made.down[0] << ", right " << made.down[1] << ", middle "
                                 << made.down[2];
    EXPECT_EQ(made.keysDown, 0) << "keys left down";
    if (mode.moves) {
        EXPECT_GT(made.moves, 0) << "no move was seen: the log would not show one after the stop";
    }
    EXPECT_EQ(f.process.ends > 0, way.ends);
    if (!way.ends) {
        EXPECT_FALSE(form1.sequencePlayer().Playing());
        EXPECT_FALSE(form1.Timer1.Enabled());
        EXPECT_TRUE(form1.teskbutton1.Enabled());
    }

    // Nothing pressed nor moved afterwards, and nothing starts by itself. A process that has ended runs its
    // window thread's loop no more (here only the end is recorded): there, only another thread could act.
    const std::chrono::milliseconds afterwards = mode.long_ ? 500ms : 150ms;
    if (way.ends)
        Sleep(static_cast<DWORD>(afterwards.count()));
    else
        PumpFor(afterwards);
    const std::vector<InputLog::Event> later = f.log.Events();
    const Pressed after = Tally(later, atStop.size());
    EXPECT_EQ(after.presses, 0) << "presses after the stop";
    EXPECT_EQ(after.moves, 0) << "moves after the stop";
    EXPECT_EQ(later.size(), atStop.size()) << "input after the stop";
    if (way.ends) return;
    if (mode.hotKeys) {
        hotkey_testing::HotKeyProbe probe;
        for (const UINT key : {VK_F5, VK_F6, VK_F7})
            EXPECT_FALSE(probe.Register(MOD_CONTROL, key)) << "the hotkey " << key << " is not back with the system";
    }
    EXPECT_FALSE(form1.Timer1.Enabled()) << "a run started by itself";
    EXPECT_FALSE(form1.sequencePlayer().Playing()) << "a sequence started by itself";
    const int32_t count = form1.clickCount();
    EXPECT_EQ(form1.Label9.Caption(), rt::ToWide(app::ClickCountText(count)));
    if (mode.sequence) {  // the count counts steps
        EXPECT_EQ(count, mode.steps != 0 ? mode.steps : made.presses) << "the count is not the steps made";
        return;
    }

    // The count shows the ticks made: a tick is one click, or two in double-click mode (a stop may come
    // between them).
    const int perTick = mode.doubleClick ? 2 : 1;
    EXPECT_GE(made.presses, (count - 1) * perTick + 1);
    EXPECT_LE(made.presses, count * perTick);
}

TEST(ControlKept, EveryWayOfStoppingOrQuittingReleasesEveryPressAndMakesNoNewOne) {
    for (const Mode& mode : Modes()) {
        const auto began = Clock::now();
        for (const Way& way : Ways()) {
            // The limits are options of the clicks, which a sequence has none of: no such case.
            if (mode.sequence && !way.settings.empty()) continue;
            SCOPED_TRACE(std::string(mode.name) + " / " + way.name);
            StopOrQuit(mode, way);
        }
        // A figure to compare machines by, not a limit.
        std::printf("%s: %lld ms\n", mode.name,
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count()));
    }
}

// A sequence started while clicking runs instead of it, and clicking started while it plays runs instead
// of the sequence: never both, and what the one held is released when the other starts.
TEST(ControlKept, ASequenceAndClickingRunInsteadOfEachOther) {
    PointerOffOurWindows();
    const Mode mode{.name = "hold", .settings = "HoldMs=300\r\n", .interval = L"400"};
    Fixture f(mode, Ways().front());
    f.form1.StartClicking();
    ASSERT_TRUE(WaitUntil([&] { return Tally(f.log.Events()).AnyDown(); }, 3s));
    f.form1.PlaySequence(Steps("press right 30,40 wait 500\nrelease right here wait 500\n"), 0, 100);
    EXPECT_FALSE(f.form1.Timer1.Enabled());
    EXPECT_TRUE(f.form1.sequencePlayer().Playing());
    Pressed now = Tally(f.log.Events());
    EXPECT_EQ(now.down[0], 0) << "the click's held press was let go";
    EXPECT_EQ(now.down[1], 1) << "the sequence's press is down";
    const int32_t before = f.form1.clickCount();
    ASSERT_TRUE(WaitUntil([&] { return f.form1.clickCount() >= before + 2; }, 3s)) << "the count counts steps";

    f.form1.StartClicking();
    EXPECT_FALSE(f.form1.sequencePlayer().Playing());
    EXPECT_TRUE(f.form1.Timer1.Enabled());
    now = Tally(f.log.Events());
    EXPECT_EQ(now.down[1], 0) << "the sequence's press was let go";
    f.form1.StopClicking();
    EXPECT_FALSE(Tally(f.log.Events()).AnyDown());
}

// A run's count and time limits are those it started with, whatever options change under it mid-run (here:
// back to the defaults, which alone would take the plain path that counts nothing): it ends at its own
// limit, neither at the change nor a limit after it.
TEST(ControlKept, ARunsLimitsHoldWhateverOptionsChangeUnderIt) {
    const struct {
        const char* limit;                      // the [Click] line
        int changeAfterPresses;                 // the options change once this many clicks are made,
        std::chrono::milliseconds changeAfter;  // and this long after the start
        int count;                              // the run ends at exactly this many clicks,
        std::chrono::milliseconds endsAfter;    // or (0: none) this long after its start
    } rows[] = {
        {"Count=100", 50, 0ms, 100, 0ms},
        {"Seconds=1", 10, 500ms, 0, 1000ms},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.limit);
        PointerOffOurWindows();
        const Mode mode{
            .name = "right", .settings = std::string("Button=Right\r\n") + row.limit + "\r\n", .interval = L"1"};
        Fixture f(mode, Ways().front());
        const auto start = Clock::now();
        f.form1.StartClicking();
        ASSERT_TRUE(WaitUntil([&] { return Tally(f.log.Events()).presses >= row.changeAfterPresses; }));
        PumpFor(std::chrono::duration_cast<std::chrono::milliseconds>(row.changeAfter - (Clock::now() - start)));
        ASSERT_TRUE(f.form1.Timer1.Enabled()) << "the run ended before the options changed";
        f.form1.SetClickOptions({});
        ASSERT_TRUE(WaitUntil([&] { return !f.form1.Timer1.Enabled(); }, 5s)) << "the limit was dropped";
        const auto ended = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (row.count != 0) {
            EXPECT_EQ(f.form1.clickCount(), row.count);
            EXPECT_EQ(Tally(f.log.Events()).presses, row.count);
        } else {
            // As long as its limit, give or take the last tick and a busy machine.
            EXPECT_GE(ended, row.endsAfter - 10ms);
            EXPECT_LE(ended, row.endsAfter + 300ms);
        }
        std::printf("%s: changed mid-run, ended %lld ms after the start with %d clicks\n", row.limit,
                    static_cast<long long>(ended.count()), f.form1.clickCount());
    }
}

}  // namespace
