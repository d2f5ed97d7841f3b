// Click sequences on real windows: a sequence replayed into a target window by real input, the player's
// stop, the recording's hooks and what they keep, and the window "点击序列" with real files and keys.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "app/sequence/sequence_file.h"
#include "app/sequence/sequence_file_win.h"
#include "app/sequence/sequence_player_win.h"
#include "app/sequence/sequence_recorder_win.h"
#include "app/sequence_window_win.h"
#include "hotkeys/hotkey_test_support.h"
#include "runtime/form_win.h"
#include "runtime/handles_win.h"
#include "sequence_steps.h"
#include "text_fit.h"
#include "tests/common/printable.h"
#include "texts/texts.h"
#include "win32_test_support.h"

namespace {

using namespace sequence;
using testing_support::InputRecorder;
using testing_support::KeyCall;
using testing_support::MessageRecorder;
using testing_support::MouseCall;
using testing_support::PumpFor;
using testing_support::PumpMessages;
using testing_support::Steps;
using testing_support::WaitUntil;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A form that only carries timers.
class HostForm : public rt::Form {
  public:
    HostForm() : rt::Form(rt::FormDesign{.caption = L"host", .clientWidth = 600, .clientHeight = 600}) {}
};

//--- Replay into a real window

// A top-level window that notes every button and key message with the screen point or the key.
class Target {
  public:
    struct Seen {
        UINT msg;
        LONG x, y;  // buttons: the screen point; keys: the virtual key in x
        bool operator==(const Seen&) const = default;
    };

    Target() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VorlimSequenceTarget";
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"target", WS_POPUP | WS_VISIBLE, 40, 40, 400, 300,
                                nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetForegroundWindow(hwnd_);
        SetFocus(hwnd_);
        SetCursorPos(240, 190);
        PumpMessages();
    }
    ~Target() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }
    std::vector<Seen> seen;
    std::wstring chars;  // what came as characters

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<Target*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK && msg != WM_MOUSEWHEEL) {
            POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            ClientToScreen(hwnd, &p);
            self->seen.push_back({msg, p.x, p.y});
        }
        if (self && (msg == WM_KEYDOWN || msg == WM_KEYUP) && !(msg == WM_KEYDOWN && (lp & (1 << 30))) &&
            wp != VK_PACKET)
            self->seen.push_back({msg, static_cast<LONG>(wp), 0});
        if (self && (msg == WM_MOUSEWHEEL || msg == WM_MOUSEHWHEEL))
            self->seen.push_back({msg, GET_WHEEL_DELTA_WPARAM(wp), 0});
        if (self && msg == WM_CHAR) self->chars.push_back(static_cast<wchar_t>(wp));
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    HWND hwnd_;
};

// The system's own input, each call stamped as it is made.
class StampedInput : public rt::SystemInput {
  public:
    StampedInput() : previous_(rt::SetSystemInput(this)) {}
    ~StampedInput() override { rt::SetSystemInput(previous_); }
    StampedInput(const StampedInput&) = delete;
    StampedInput& operator=(const StampedInput&) = delete;
    void MouseEvent(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) override {
        Stamp();
        rt::SystemInput::MouseEvent(flags, dx, dy, data, extra);
    }
    void KeyEvent(BYTE key, DWORD flags, ULONG_PTR extra) override {
        Stamp();
        rt::SystemInput::KeyEvent(key, flags, extra);
    }
    void SetCursorPos(int x, int y) override {
        Stamp();
        rt::SystemInput::SetCursorPos(x, y);
    }
    std::vector<Clock::time_point> Stamps() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return stamps_;
    }

  private:
    void Stamp() {
        const std::lock_guard<std::mutex> lock(mutex_);
        stamps_.push_back(Clock::now());
    }
    rt::SystemInput* previous_;
    mutable std::mutex mutex_;
    std::vector<Clock::time_point> stamps_;
};

TEST(SequenceReplay, ATargetSeesEachPressAtItsPointInOrderAndEveryPressReleased) {
    StampedInput input;
    Target target;
    HostForm host;
    host.Load();
    rt::InputGate gate;
    SequencePlayer player(host, gate);
    int steps = 0;
    player.onStepsMade = [&](uint32_t n) { steps += static_cast<int>(n); };
    bool finished = false;
    player.onFinished = [&] { finished = true; };
    const Sequence sequence = Steps(
        "click left 100,100 wait 30\n"
        "click right 200,120 hold 20 wait 40\n"
        "double middle 150,200 wait 30\n"
        "key Ctrl+A hold 5 wait 20\n"
        "press left 120,150 wait 30\n"
        "release left 300,250 wait 10\n"
        "move 60,70\n");
    ASSERT_TRUE(player.Start(sequence, 1, 100));
    ASSERT_TRUE(WaitUntil([&] { return finished; }));
    const std::vector<Target::Seen> expected = {
        {WM_LBUTTONDOWN, 100, 100},  {WM_LBUTTONUP, 100, 100}, {WM_RBUTTONDOWN, 200, 120}, {WM_RBUTTONUP, 200, 120},
        {WM_MBUTTONDOWN, 150, 200},  {WM_MBUTTONUP, 150, 200}, {WM_MBUTTONDOWN, 150, 200}, {WM_MBUTTONUP, 150, 200},
        {WM_KEYDOWN, VK_CONTROL, 0}, {WM_KEYDOWN, 'A', 0},     {WM_KEYUP, 'A', 0},         {WM_KEYUP, VK_CONTROL, 0},
        {WM_LBUTTONDOWN, 120, 150},  {WM_LBUTTONUP, 300, 250},
    };
    ASSERT_TRUE(WaitUntil([&] { return target.seen.size() >= expected.size(); }, 2s));
    PumpMessages();
    EXPECT_EQ(target.seen, expected);
    EXPECT_EQ(steps, 7);
    // Each action (every move, press, release and key) at its own time from the first, by the input's
    // stamps: never early by more than the tick's half millisecond, and not late by more than a busy
    // machine makes it.
    std::vector<int64_t> dueUs;
    for (const TimedAction& t : Flatten(sequence, 1, 100, 0))
        if (t.action.kind != Action::Kind::Nothing) dueUs.push_back(t.atUs);
    const std::vector<Clock::time_point> stamps = input.Stamps();
    ASSERT_EQ(stamps.size(), dueUs.size()) << "actions made, against those of the schedule";
    std::string offsets;
    for (size_t i = 0; i < stamps.size(); ++i) {
        const double madeMs = std::chrono::duration<double, std::milli>(stamps[i] - stamps[0]).count();
        const double dueMs = static_cast<double>(dueUs[i] - dueUs[0]) / 1000;
        EXPECT_GE(madeMs, dueMs - 1) << "action " << i << " came early";
        EXPECT_LE(madeMs, dueMs + 20) << "action " << i << " came late";
        char figure[48];
        std::snprintf(figure, sizeof figure, "%.1f/%.0f ", madeMs, dueMs);
        offsets += figure;
    }
    std::printf("actions at (ms from the first, made/due): %s\n", offsets.c_str());
    POINT at{};
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 60);
    EXPECT_EQ(at.y, 70);
    EXPECT_FALSE(player.Playing());
    EXPECT_FALSE(player.timer.Running());
}

TEST(SequenceReplay, AnUntilThatTimesOutStopsTheRunAndReleasesWhatIsDown) {
    InputRecorder input;
    HostForm host;
    host.Load();
    rt::InputGate gate;
    SequencePlayer player(host, gate);
    bool finished = false;
    player.onFinished = [&] { finished = true; };
    // Nothing on the screen is this colour within the tolerance at a pixel off every screen.
    ASSERT_TRUE(player.Start(Steps("press left 5,5 wait 1\nuntil -20000,-20000 is #123456 timeout 50\n"
                                   "release left here wait 5\ntype \"x\""),
                             1, 100));
    ASSERT_TRUE(WaitUntil([&] { return finished; }, 2s));
    ASSERT_FALSE(input.mouse.empty());
    EXPECT_EQ(input.mouse.back().flags, static_cast<DWORD>(MOUSEEVENTF_LEFTUP));
    EXPECT_TRUE(input.text.empty()) << "nothing after the until";
}

TEST(SequenceReplay, AClosedGateRefusesTheWheelAndTypedText) {
    InputRecorder input;
    rt::InputGate gate;
    gate.Wheel(false, -WHEEL_DELTA);
    gate.UnicodeChar(L"a", 1);
    ASSERT_EQ(input.mouse.size(), 1u);
    EXPECT_EQ(input.mouse[0].flags, static_cast<DWORD>(MOUSEEVENTF_WHEEL));
    EXPECT_EQ(static_cast<int>(input.mouse[0].data), -WHEEL_DELTA);
    EXPECT_EQ(input.text, L"a");
    gate.Close();
    gate.Wheel(true, WHEEL_DELTA);
    gate.UnicodeChar(L"b", 1);
    EXPECT_EQ(input.mouse.size(), 1u);
    EXPECT_EQ(input.text, L"a");
}

//--- The player at the input seam

TEST(SequencePlayer, AStopReleasesWhatIsDownAndNothingIsPressedAfterIt) {
    InputRecorder input;
    HostForm host;
    host.Load();
    rt::InputGate gate;
    SequencePlayer player(host, gate);
    // At 1000 % the key step comes 100 ms in.
    ASSERT_TRUE(player.Start(Steps("press right 5,6 wait 1000\nkey Shift+Left hold 900 wait 1000\nrelease right here"),
                             0, 1000));
    EXPECT_EQ(input.cursorSets.size(), 1u);
    EXPECT_EQ(input.mouse, (std::vector<MouseCall>{{MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0}}));
    ASSERT_TRUE(WaitUntil([&] { return input.keys.size() == 2; }));
    EXPECT_EQ(input.keys, (std::vector<KeyCall>{{VK_SHIFT, 0, 0}, {VK_LEFT, KEYEVENTF_EXTENDEDKEY, 0}}));
    EXPECT_EQ(player.stepsMade(), 2);
    player.Stop();
    EXPECT_EQ(input.mouse.back(), (MouseCall{MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0}));
    EXPECT_EQ(input.keys, (std::vector<KeyCall>{{VK_SHIFT, 0, 0},
                                                {VK_LEFT, KEYEVENTF_EXTENDEDKEY, 0},
                                                {VK_LEFT, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0},
                                                {VK_SHIFT, KEYEVENTF_KEYUP, 0}}));
    const size_t mouse = input.mouse.size(), keys = input.keys.size();
    player.Tick();  // a tick that was on its way does nothing
    PumpFor(300ms);
    EXPECT_EQ(input.mouse.size(), mouse);
    EXPECT_EQ(input.keys.size(), keys);
    EXPECT_FALSE(player.timer.Running());
}

TEST(SequencePlayer, ARunEndsByItselfAfterItsPassesAsOneClickEach) {
    InputRecorder input;
    HostForm host;
    host.Load();
    rt::InputGate gate;
    SequencePlayer player(host, gate);
    int finished = 0;
    player.onFinished = [&] { ++finished; };
    EXPECT_FALSE(player.Start({}, 1, 100));
    const auto start = Clock::now();
    ASSERT_TRUE(player.Start(Steps("click left here wait 20"), 3, 100));
    ASSERT_TRUE(WaitUntil([&] { return finished > 0; }));
    EXPECT_GE(Clock::now() - start, 60ms);  // the run lasts its waits
    EXPECT_EQ(input.mouse, std::vector<MouseCall>(3, MouseCall{MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP, 0, 0, 0, 0}));
    EXPECT_TRUE(input.cursorSets.empty());  // "here" never moves the pointer
    PumpMessages();
    EXPECT_EQ(finished, 1);
}

//--- Recording

// A window of another process, where the user's input is recorded: the test tools' click target.
class OtherProcessWindow {
  public:
    OtherProcessWindow() {
        std::wstring exe = L"Z:" VORLIM_E2E_TOOLS L"/clicktarget.exe";
        for (wchar_t& c : exe)
            if (c == L'/') c = L'\\';
        std::wstring line = L"\"" + exe + L"\" 500 300 200 200";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_)) {
            CloseHandle(process_.hThread);
            WaitUntil([&] { return (hwnd_ = FindWindowW(L"ClickTarget", nullptr)) != nullptr; });
        }
    }
    ~OtherProcessWindow() {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, 5000);
            CloseHandle(process_.hProcess);
        }
    }
    HWND hwnd() const { return hwnd_; }

  private:
    PROCESS_INFORMATION process_{};
    HWND hwnd_ = nullptr;
};

MSLLHOOKSTRUCT MouseAt(LONG x, LONG y, DWORD flags = 0, DWORD time = 0) {
    MSLLHOOKSTRUCT event{};
    event.pt = {x, y};
    event.flags = flags;
    event.time = time;
    return event;
}

KBDLLHOOKSTRUCT KeyOf(DWORD vk, DWORD flags = 0, DWORD time = 0) {
    KBDLLHOOKSTRUCT event{};
    event.vkCode = vk;
    event.flags = flags;
    event.time = time;
    return event;
}

class Recording : public testing::Test {
  protected:
    void SetUp() override {
        host.Load();
        ASSERT_TRUE(other.hwnd());
        SetForegroundWindow(other.hwnd());
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.hwnd(); }));
    }
    HostForm host;
    OtherProcessWindow other;
    SequenceRecorder recorder{host};
};

// Runs the display's xdotool (the Windows tests run under Wine, beside it), whose input reaches the system
// as the user's own does, not as a program's; the loop runs meanwhile, as the hooks need. Wine starts a
// Linux program without a process handle to wait on, so its shell leaves xdotool's status in a file.
bool UsersInput(const std::string& arguments) {
    const std::string status = "/tmp/vorlim-users-input-" + std::to_string(GetCurrentProcessId());
    std::wstring file = L"Z:";
    for (const char c : status)
        file += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    DeleteFileW(file.c_str());
    const std::string command = "/bin/sh -c \"/usr/bin/xdotool " + arguments + "; echo $? >" + status + ".part; mv " +
                                status + ".part " + status + "\"";
    std::wstring line = L"Z:";
    for (const char c : command)
        line += static_cast<wchar_t>(c);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process)) {
        ADD_FAILURE() << "xdotool does not start: error " << GetLastError();
        return false;
    }
    const bool ended = WaitUntil([&] { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10s);
    char code[16] = {};
    if (FILE* f = _wfopen(file.c_str(), L"rb")) {
        std::fread(code, 1, sizeof code - 1, f);
        std::fclose(f);
    }
    DeleteFileW(file.c_str());
    const bool ran = ended && code[0] == '0' && (code[1] == '\n' || code[1] == 0);
    EXPECT_TRUE(ran) << "xdotool " << arguments << (ended ? ": status " + std::string(code) : ": no status in 10 s");
    return ran;
}

TEST_F(Recording, TheHooksAreInOnlyWhileRecordingAndTakeNoInjectedInput) {
    EXPECT_FALSE(recorder.Recording());
    EXPECT_FALSE(recorder.OnKey(WM_KEYDOWN, KeyOf('A')));
    ASSERT_TRUE(recorder.Start());
    EXPECT_TRUE(recorder.Recording());
    // Made by a program, through the system's own queue and the real hooks: none of it is kept.
    INPUT in[4]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    in[2].type = in[3].type = INPUT_KEYBOARD;
    in[2].ki.wVk = in[3].ki.wVk = 'Q';
    in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SetCursorPos(600, 400);
    SendInput(4, in, sizeof in[0]);
    // Then the user's own click and key at the same point, which the hooks take after the program's: once
    // they are kept, the program's have been through the hooks too.
    ASSERT_TRUE(UsersInput("mousemove 600 400 click 1 key w"));
    ASSERT_TRUE(WaitUntil([&] { return recorder.eventCount() >= 3; }))
        << "the hooks kept " << recorder.eventCount() << " of the user's press, release and key";
    EXPECT_EQ(recorder.eventCount(), 3u) << "the program's input was kept";
    EXPECT_FALSE(recorder.OnMouse(WM_LBUTTONDOWN, MouseAt(600, 400, LLMHF_INJECTED)));
    EXPECT_FALSE(recorder.OnKey(WM_KEYDOWN, KeyOf('B', LLKHF_INJECTED)));
    EXPECT_EQ(recorder.eventCount(), 3u);
    const Sequence steps = recorder.Stop();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, StepKind::Click);
    EXPECT_EQ(steps[0].at, (Point{600, 400}));
    EXPECT_EQ(steps[1].key, (KeyCombo{'W', 0}));
    EXPECT_FALSE(recorder.Recording());
}

TEST_F(Recording, KeepsTheUsersInputOnOtherWindowsOnly) {
    ASSERT_TRUE(recorder.Start());
    HWND ours = host.hwnd();
    SetWindowPos(ours, HWND_TOPMOST, 0, 0, 200, 200, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetForegroundWindow(other.hwnd());
    PumpMessages();
    recorder.OnMouse(WM_LBUTTONDOWN, MouseAt(600, 400));  // over the other process's window
    recorder.OnMouse(WM_LBUTTONUP, MouseAt(600, 400));
    recorder.OnMouse(WM_RBUTTONDOWN, MouseAt(50, 50));  // over ours: left out
    recorder.OnMouse(WM_RBUTTONUP, MouseAt(50, 50));
    recorder.OnMouse(WM_MOUSEMOVE, MouseAt(610, 410));  // moves are not steps
    recorder.OnKey(WM_KEYDOWN, KeyOf(VK_LCONTROL));
    recorder.OnKey(WM_KEYDOWN, KeyOf(VK_F5));
    recorder.OnKey(WM_KEYDOWN, KeyOf(VK_F5));  // the key's auto-repeat
    recorder.OnKey(WM_KEYUP, KeyOf(VK_F5));
    recorder.OnKey(WM_KEYUP, KeyOf(VK_LCONTROL));
    recorder.OnKey(WM_SYSKEYDOWN, KeyOf(VK_LMENU));
    recorder.OnKey(WM_SYSKEYDOWN, KeyOf('X'));
    recorder.OnKey(WM_SYSKEYUP, KeyOf('X'));
    recorder.OnKey(WM_KEYUP, KeyOf(VK_LMENU));
    SetForegroundWindow(ours);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == ours; }));
    recorder.OnKey(WM_KEYDOWN, KeyOf('Z'));  // typed into our window: left out
    recorder.OnKey(WM_KEYUP, KeyOf('Z'));
    const Sequence steps = recorder.Stop();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, StepKind::Click);
    EXPECT_EQ(steps[0].button, Button::Left);
    EXPECT_EQ(steps[0].at, (Point{600, 400}));
    EXPECT_EQ(steps[1].key, (KeyCombo{VK_F5, kModCtrl}));
    EXPECT_EQ(steps[2].key, (KeyCombo{'X', kModAlt}));
}

// The user's wheel through the real hooks: turns close together one way are one scroll step.
TEST_F(Recording, TheUsersWheelTurnsBecomeScrollSteps) {
    ASSERT_TRUE(recorder.Start());
    ASSERT_TRUE(UsersInput("mousemove 600 400 click 5 click 5 click 5 sleep 0.4 click 4 click 6 click 7 click 7"));
    ASSERT_TRUE(WaitUntil([&] { return recorder.eventCount() >= 7; }))
        << "the hooks kept " << recorder.eventCount() << " of the user's seven turns";
    // Turns over our own windows are left out, and those made by a program.
    HWND ours = host.hwnd();
    SetWindowPos(ours, HWND_TOPMOST, 0, 0, 200, 200, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    MSLLHOOKSTRUCT turn = MouseAt(50, 50);
    turn.mouseData = static_cast<DWORD>(WHEEL_DELTA) << 16;
    EXPECT_FALSE(recorder.OnMouse(WM_MOUSEWHEEL, turn));
    turn = MouseAt(600, 400, LLMHF_INJECTED);
    turn.mouseData = static_cast<DWORD>(WHEEL_DELTA) << 16;
    EXPECT_FALSE(recorder.OnMouse(WM_MOUSEWHEEL, turn));
    EXPECT_EQ(recorder.eventCount(), 7u);
    std::string lines;
    for (const Step& step : recorder.Stop())
        lines += FormatStep(step).substr(0, FormatStep(step).find(" wait")) + "\n";
    EXPECT_EQ(lines, "scroll down 3 600,400\nscroll up 1 600,400\nscroll left 1 600,400\nscroll right 2 600,400\n");
}

TEST_F(Recording, EscapeOrTheStopKeyEndsItAndIsNeverKept) {
    std::vector<Sequence> ended;
    recorder.onEnded = [&](Sequence steps) { ended.push_back(std::move(steps)); };
    ASSERT_TRUE(recorder.Start());
    recorder.OnKey(WM_KEYDOWN, KeyOf('A'));
    recorder.OnKey(WM_KEYUP, KeyOf('A'));
    EXPECT_TRUE(recorder.OnKey(WM_KEYDOWN, KeyOf(VK_ESCAPE)));  // kept from the window it would reach
    EXPECT_TRUE(recorder.OnKey(WM_KEYUP, KeyOf(VK_ESCAPE)));
    ASSERT_TRUE(WaitUntil([&] { return !ended.empty(); }));
    EXPECT_FALSE(recorder.Recording());
    ASSERT_EQ(ended[0].size(), 1u);
    EXPECT_EQ(ended[0][0].key, (KeyCombo{'A', 0}));

    recorder.SetStopKey(KeyCombo{VK_F9, kModShift});
    ASSERT_TRUE(recorder.Start());
    recorder.OnKey(WM_KEYDOWN, KeyOf(VK_F9));  // without Shift: a key like any other
    recorder.OnKey(WM_KEYUP, KeyOf(VK_F9));
    recorder.OnKey(WM_KEYDOWN, KeyOf(VK_RSHIFT));
    EXPECT_FALSE(recorder.OnKey(WM_KEYDOWN, KeyOf(VK_F9)));  // the hotkey still reaches the program
    ASSERT_TRUE(WaitUntil([&] { return ended.size() == 2; }));
    ASSERT_EQ(ended[1].size(), 1u);
    EXPECT_EQ(ended[1][0].key, (KeyCombo{VK_F9, 0}));
}

TEST_F(Recording, EscapeWithShiftCtrlOrAltEndsItLikeEscapeAndNoneOfItIsKept) {
    std::vector<Sequence> ended;
    recorder.onEnded = [&](Sequence steps) { ended.push_back(std::move(steps)); };
    const struct {
        DWORD modifier;
        WPARAM down, up;
    } cases[] = {
        {VK_LSHIFT, WM_KEYDOWN, WM_KEYUP}, {VK_RCONTROL, WM_KEYDOWN, WM_KEYUP}, {VK_LMENU, WM_SYSKEYDOWN, WM_SYSKEYUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifier);
        const size_t before = ended.size();
        ASSERT_TRUE(recorder.Start());
        recorder.OnKey(WM_KEYDOWN, KeyOf('A'));
        recorder.OnKey(WM_KEYUP, KeyOf('A'));
        EXPECT_FALSE(recorder.OnKey(c.down, KeyOf(c.modifier)));
        EXPECT_TRUE(recorder.OnKey(c.down, KeyOf(VK_ESCAPE))) << "kept from the window it would reach";
        EXPECT_TRUE(recorder.OnKey(c.up, KeyOf(VK_ESCAPE)));
        EXPECT_FALSE(recorder.OnKey(c.up, KeyOf(c.modifier)));
        ASSERT_TRUE(WaitUntil([&] { return ended.size() > before; }));
        EXPECT_FALSE(recorder.Recording());
        ASSERT_EQ(ended.back().size(), 1u);
        EXPECT_EQ(ended.back()[0].key, (KeyCombo{'A', 0}));
    }
}

// The waits are those between the events' own stamps, however late the hooks run: here all at once.
TEST_F(Recording, WaitsComeFromTheEventsOwnTimeStamps) {
    std::vector<Sequence> ended;
    recorder.onEnded = [&](Sequence steps) { ended.push_back(std::move(steps)); };
    const DWORD t0 = GetTickCount() - 5000;
    ASSERT_TRUE(recorder.Start());
    recorder.OnKey(WM_KEYDOWN, KeyOf('A', 0, t0));
    recorder.OnMouse(WM_LBUTTONDOWN, MouseAt(600, 400, 0, t0 + 300));
    recorder.OnMouse(WM_LBUTTONUP, MouseAt(600, 400, 0, t0 + 340));
    recorder.OnKey(WM_KEYDOWN, KeyOf('B', 0, t0 + 1000));
    recorder.OnKey(WM_KEYDOWN, KeyOf(VK_ESCAPE, 0, t0 + 1500));  // the end, at its own stamp too
    recorder.OnKey(WM_KEYUP, KeyOf(VK_ESCAPE, 0, t0 + 1600));
    ASSERT_TRUE(WaitUntil([&] { return !ended.empty(); }));
    EXPECT_EQ(FormatSequence(ended[0]),
              "# Vorlim sequence\r\nkey A wait 300\r\nclick left 600,400 hold 40 wait 700\r\nkey B wait 500\r\n");
}

// `n` presses of A and B in turn, a millisecond apart by their stamps from `t0`.
void PressKeys(SequenceRecorder& recorder, size_t n, DWORD t0) {
    for (size_t i = 0; i < n; ++i) {
        const DWORD vk = 'A' + i % 2, time = t0 + static_cast<DWORD>(i);
        recorder.OnKey(WM_KEYDOWN, KeyOf(vk, 0, time));
        recorder.OnKey(WM_KEYUP, KeyOf(vk, 0, time));
    }
}

TEST_F(Recording, ARecordingPastItsBoundOfStepsOrEventsIsCutAndSaysSo) {
    std::vector<Sequence> ended;
    recorder.onEnded = [&](Sequence steps) { ended.push_back(std::move(steps)); };
    ASSERT_TRUE(recorder.Start());
    PressKeys(recorder, 3, 0);
    EXPECT_EQ(recorder.Stop().size(), 3u);
    EXPECT_FALSE(recorder.cut());

    // One step over: the first ones are kept when it stops.
    ASSERT_TRUE(recorder.Start());
    PressKeys(recorder, kMaxSteps + 1, 0);
    EXPECT_TRUE(recorder.Recording());
    const Sequence steps = recorder.Stop();
    EXPECT_TRUE(recorder.cut());
    ASSERT_EQ(steps.size(), kMaxSteps);
    EXPECT_EQ(steps.back().waitMs, 1) << "the last wait runs to the first step left out";

    // One event over: it ends there by itself, as by Escape.
    ASSERT_TRUE(recorder.Start());
    PressKeys(recorder, SequenceRecorder::kMaxEvents + 1, 0);
    ASSERT_TRUE(WaitUntil([&] { return !ended.empty(); }));
    EXPECT_TRUE(recorder.cut());
    EXPECT_EQ(ended[0].size(), kMaxSteps);
    ASSERT_TRUE(recorder.Start());
    EXPECT_FALSE(recorder.cut()) << "a new recording is not cut";
}

//--- Files

// The old file is replaced whole, never truncated and written over: a reader that has it open still reads
// all of the old text, and nothing is left beside it.
TEST(SequenceFiles, ASaveReplacesTheOldFileInOneStep) {
    hotkey_testing::TempProgramFolder folder{L"-save"};
    folder.Write(L"s.txt", "move 1,1 wait 5\r\n");
    const std::wstring path = folder.File(L"s.txt");
    const rt::UniqueKernelHandle reader(CreateFileW(path.c_str(), GENERIC_READ,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                    OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(reader.get(), INVALID_HANDLE_VALUE);
    const Sequence steps = Steps("click left 640,400 wait 100");
    // Windows replaces a file held open with delete sharing; Wine refuses to. Either way neither text is
    // ever cut: the path holds one of them whole, as the answer says.
    const bool saved = SaveSequenceFile(path, steps);
    char old[64] = {};
    DWORD got = 0;
    ASSERT_TRUE(ReadFile(reader.get(), old, sizeof old, &got, nullptr));
    EXPECT_EQ(std::string(old, got), "move 1,1 wait 5\r\n");
    EXPECT_EQ(folder.Read(L"s.txt"), saved ? FormatSequence(steps) : "move 1,1 wait 5\r\n");
    EXPECT_EQ(GetFileAttributesW((path + L".saving").c_str()), INVALID_FILE_ATTRIBUTES);

    // A save that cannot replace (a folder of that name) fails and leaves nothing behind.
    CreateDirectoryW(folder.File(L"dir.txt").c_str(), nullptr);
    EXPECT_FALSE(SaveSequenceFile(folder.File(L"dir.txt"), steps));
    EXPECT_EQ(GetFileAttributesW(folder.File(L"dir.txt.saving").c_str()), INVALID_FILE_ATTRIBUTES);
    RemoveDirectoryW(folder.File(L"dir.txt").c_str());
}

//--- The window

class RecordingHost : public app::SequenceHost {
  public:
    virtual ~RecordingHost() = default;
    void PlaySequence(const Sequence& steps, int32_t repeat, int32_t speed) override {
        played.push_back({steps, repeat, speed});
        playing = true;
        if (onPlay) onPlay(steps.size(), repeat);
    }
    void StopSequence() override {
        playing = false;
        ++stops;
    }
    bool SequencePlaying() override { return playing; }
    int64_t SequenceStepsMade() override { return made; }
    std::pair<size_t, int32_t> SequenceRun() override {
        return played.empty() ? std::pair<size_t, int32_t>{}
                              : std::pair{played.back().steps.size(), played.back().repeat};
    }
    std::optional<KeyCombo> StopHotKey() override { return stopKey; }
    std::function<void(size_t, int32_t)> onPlay;
    bool playing = false;
    int64_t made = 0;
    int stops = 0;
    struct Played {
        Sequence steps;
        int32_t repeat, speed;
    };
    std::vector<Played> played;
    std::optional<KeyCombo> stopKey;
};

class SequenceWindow : public testing::Test {
  protected:
    SequenceWindow() {
        window.chooseFile = [this](app::FileDialog kind, const std::wstring& initial) {
            asked.push_back({kind, initial});
            return answer;
        };
        host.onPlay = [this](size_t steps, int32_t repeat) { window.ShowPlaying(steps, repeat); };
    }
    // The action list's choice as a person makes it: the list tells its window of the change.
    void Choose(int action) {
        HWND box = window.actionBox.hwnd();
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(action), 0);
        SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
    }
    void Shown() {
        window.Show();
        SetForegroundWindow(window.hwnd());
        WaitUntil([&] { return GetForegroundWindow() == window.hwnd(); });
        PumpMessages();
    }
    // The fields as one line of the file would write their step.
    void Type(int action,
              const wchar_t* input,
              const wchar_t* x,
              const wchar_t* y,
              const wchar_t* hold,
              const wchar_t* wait) {
        window.actionBox.SetIndex(action);
        window.inputField.SetText(input);
        window.xField.SetText(x);
        window.yField.SetText(y);
        window.holdField.SetText(hold);
        window.waitField.SetText(wait);
    }
    std::string Listed() {
        std::string out;
        for (const Step& step : window.steps())
            out += FormatStep(step) + "\n";
        return out;
    }

    hotkey_testing::TempProgramFolder folder{L"-sequence"};
    MessageRecorder messages;
    RecordingHost host;
    app::SequenceWindow window{host};
    std::vector<std::pair<app::FileDialog, std::wstring>> asked;
    std::optional<std::wstring> answer;
};

TEST_F(SequenceWindow, SavesAndOpensRealFilesAndRemembersTheLastOne) {
    window.Load();
    EXPECT_EQ(rt::WindowText(window.hwnd()), L"点击序列");
    const Sequence steps = Steps("click left 640,400 wait 100\nkey Ctrl+F5 wait 30\nmove 1,2 wait 5");
    window.SetSteps(steps);
    answer = folder.File(L"序列.txt");
    window.SaveClick();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<app::FileDialog, std::wstring>{app::FileDialog::Save, L""}));
    EXPECT_EQ(folder.Read(L"序列.txt"), FormatSequence(steps));
    EXPECT_NE(folder.Read(L"setting.ini").find("[Sequence]"), std::string::npos);

    app::SequenceWindow other{host};
    other.chooseFile = window.chooseFile;
    other.Load();
    other.OpenClick();
    ASSERT_TRUE(WaitUntil([&] { return !other.Reading(); }));
    EXPECT_EQ(asked.back(), (std::pair<app::FileDialog, std::wstring>{app::FileDialog::Open, *answer}));
    EXPECT_EQ(other.steps(), steps);
    EXPECT_EQ(other.stepList.CellText(1, 2), L"Ctrl + F5");
    EXPECT_EQ(other.stepList.CellText(0, 3), L"640,400");
    EXPECT_EQ(rt::WindowText(other.status.hwnd()), L"共 3 步");
    EXPECT_TRUE(messages.shown.empty());

    // A damaged value reads as none.
    folder.Write(L"setting.ini", "[Sequence]\r\nLastFile=nowhere\r\n");
    other.OpenClick();
    EXPECT_EQ(asked.back().second, L"");
}

TEST_F(SequenceWindow, ABadFileIsRefusedWholeWithItsNameLineAndFault) {
    window.Load();
    window.SetSteps(Steps("move 1,1"));
    folder.Write(L"bad.txt", "click left 1,1\r\npress left here\r\n");
    answer = folder.File(L"bad.txt");
    window.OpenClick();
    ASSERT_TRUE(WaitUntil([&] { return !window.Reading(); }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, L"点击序列文件“" + *answer + L"”有误，第 2 行：按下的左键到文件末尾都没有松开。");
    EXPECT_EQ(messages.shown[0].title, L"错误");
    EXPECT_EQ(Listed(), "move 1,1 wait 0\n");
    EXPECT_EQ(folder.Read(L"setting.ini"), "");  // a refused file is not remembered

    // Nor is a list that would not read back saved.
    window.SetSteps({MouseStep(StepKind::Press, Button::Left, std::nullopt)});
    answer = folder.File(L"unreleased.txt");
    window.SaveClick();
    EXPECT_EQ(messages.shown.back().text, L"第 1 步：按下的左键到文件末尾都没有松开！");
    EXPECT_EQ(folder.Read(L"unreleased.txt"), "");
}

TEST_F(SequenceWindow, EditsAddsDeletesAndMovesSteps) {
    window.Load();
    Type(0, L"left", L"10", L"20", L"", L"100");
    window.AddClick();
    Type(4, L"ctrl+a", L"", L"", L"", L"30");
    window.AddClick();
    Type(5, L"", L"5", L"6", L"", L"7");
    window.AddClick();
    EXPECT_EQ(Listed(), "click left 10,20 wait 100\nkey Ctrl + A wait 30\nmove 5,6 wait 7\n");
    EXPECT_EQ(window.stepList.Selected(), 2u);

    window.stepList.Select(0);  // its fields follow the selection
    EXPECT_EQ(window.xField.Text(), L"10");
    EXPECT_EQ(window.inputField.Text(), L"左键");
    window.holdField.SetText(L"20");
    window.inputField.SetText(L"右键");
    window.ApplyClick();
    EXPECT_EQ(window.stepList.CellText(0, 2), L"右键");
    EXPECT_EQ(window.stepList.CellText(0, 4), L"20");

    window.holdField.SetText(L"101");  // longer than its wait: refused, nothing changes
    window.ApplyClick();
    EXPECT_EQ(messages.shown.back().text, L"按住时间不能比等待时间长（双击按住两次）！");
    window.MoveClick(+1);
    window.MoveClick(+1);
    window.MoveClick(+1);  // already last
    EXPECT_EQ(Listed(), "key Ctrl + A wait 30\nmove 5,6 wait 7\nclick right 10,20 hold 20 wait 100\n");
    window.MoveClick(-1);
    window.DeleteClick();
    EXPECT_EQ(Listed(), "key Ctrl + A wait 30\nmove 5,6 wait 7\n");
    EXPECT_EQ(window.stepList.Selected(), 1u);
    EXPECT_EQ(rt::WindowText(window.status.hwnd()), L"共 2 步");
}

TEST_F(SequenceWindow, TheKeyboardMovesThroughItAndActsOnTheList) {
    window.SetSteps(Steps("move 1,1 wait 1\nmove 2,2 wait 2\nmove 3,3 wait 3"));
    Shown();
    SetFocus(window.stepList.hwnd());
    window.stepList.Select(1);
    hotkey_testing::Press({VK_DELETE, -VK_DELETE});
    ASSERT_TRUE(WaitUntil([&] { return window.steps().size() == 2; }));
    EXPECT_EQ(Listed(), "move 1,1 wait 1\nmove 3,3 wait 3\n");

    hotkey_testing::Press({VK_RETURN, -VK_RETURN});  // Enter on the list: to the step's fields
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == window.actionBox.existingHwnd(); }));
    hotkey_testing::Press({VK_TAB, -VK_TAB});  // a move has no key: its greyed field is passed over
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == window.xField.txtMain(); }));
    window.xField.SetText(L"30");
    hotkey_testing::Press({VK_RETURN, -VK_RETURN});  // Enter in a field applies it
    ASSERT_TRUE(WaitUntil([&] { return Listed() == "move 1,1 wait 1\nmove 30,3 wait 3\n"; }));
    hotkey_testing::Press({VK_SHIFT, VK_TAB, -VK_TAB, -VK_SHIFT});
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == window.actionBox.existingHwnd(); }));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SequenceWindow, PlaysThroughItsHostWithTheRepeatAndSpeed) {
    window.Load();
    window.PlayClick();
    EXPECT_EQ(messages.shown.back().text, L"没有可以播放的步骤！");
    window.SetSteps(Steps("click left here wait 10"));
    const struct {
        const wchar_t *repeat, *speed, *message;
    } refused[] = {{L"", L"100", L"请输入重复次数！"},
                   {L"-1", L"100", L"重复次数应该设置在0-100000000范围内！"},
                   {L"1", L"1001", L"速度应该设置在10-1000范围内！"},
                   {L"1", L"x", L"速度应该设置在10-1000范围内！"}};
    for (const auto& r : refused) {
        window.repeatField.SetText(r.repeat);
        window.speedField.SetText(r.speed);
        window.PlayClick();
        EXPECT_EQ(messages.shown.back().text, r.message);
    }
    EXPECT_TRUE(host.played.empty());
    window.repeatField.SetText(L"0");
    window.speedField.SetText(L"250");
    window.PlayClick();
    ASSERT_EQ(host.played.size(), 1u);
    EXPECT_EQ(host.played[0].steps, window.steps());
    EXPECT_EQ(host.played[0].repeat, 0);
    EXPECT_EQ(host.played[0].speed, 250);
}

TEST_F(SequenceWindow, RecordingTurnsTheButtonAndEndsWithEscape) {
    host.stopKey = KeyCombo{VK_F8, 0};
    window.SetSteps(Steps("move 1,1"));
    Shown();
    window.RecordClick();
    ASSERT_TRUE(window.Recording());
    EXPECT_EQ(window.recordButton.Caption(), L"停止录制");
    EXPECT_FALSE(window.playButton.Enabled());
    window.recorder().OnKey(WM_KEYDOWN, KeyOf(VK_ESCAPE));
    ASSERT_TRUE(WaitUntil([&] { return !window.Recording(); }));
    EXPECT_EQ(window.recordButton.Caption(), L"录制");
    EXPECT_TRUE(window.playButton.Enabled());
    EXPECT_EQ(Listed(), "move 1,1 wait 0\n");  // nothing recorded: the list stays

    window.RecordClick();
    ASSERT_TRUE(window.Recording());
    window.PlayClick();  // one thing at a time
    EXPECT_EQ(messages.shown.back(),
              (testing_support::ShownMessage{L"正在录制，请先停止录制。", L"错误", rt::MessageIcon::Information}));
    EXPECT_TRUE(host.played.empty());
    window.Unload();  // the hooks go with the window
    EXPECT_FALSE(window.Recording());
    window.Load();  // and it comes back ready to play
    EXPECT_TRUE(window.playButton.Enabled());
    EXPECT_EQ(window.recordButton.Caption(), L"录制");
}

TEST_F(SequenceWindow, ACutRecordingSaysSoInTheStatusLine) {
    OtherProcessWindow other;
    ASSERT_TRUE(other.hwnd());
    Shown();
    window.RecordClick();
    ASSERT_TRUE(window.Recording());
    SetForegroundWindow(other.hwnd());  // where the user's keys go
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other.hwnd(); }));
    PressKeys(window.recorder(), kMaxSteps + 1, 0);
    window.RecordClick();
    EXPECT_EQ(window.steps().size(), kMaxSteps);
    EXPECT_EQ(rt::WindowText(window.status.hwnd()), L"共 100000 步（已到录制的上限，其后的输入没有录下）");
}

// While it plays, "播放" stops, "录制" waits, and the status follows the pass and the step; closing the
// window stops the run.
TEST_F(SequenceWindow, WhilePlayingTheButtonStopsAndTheStatusShowsThePassAndTheStep) {
    window.Load();
    window.SetSteps(Steps("move 1,1 wait 10\nmove 2,2\nmove 3,3\nmove 4,4\nmove 5,5\nmove 6,6"));
    window.repeatField.SetText(L"3");
    window.PlayClick();
    ASSERT_EQ(host.played.size(), 1u);
    EXPECT_EQ(window.playButton.Caption(), L"停止");
    EXPECT_FALSE(window.recordButton.Enabled());
    window.RecordClick();
    EXPECT_FALSE(window.Recording());
    host.made = 10;
    window.PlayingTick();
    EXPECT_EQ(rt::WindowText(window.status.hwnd()), L"第 2/3 遍 · 第 4/6 步");
    ASSERT_TRUE(
        WaitUntil([&] { return host.made = 11, rt::WindowText(window.status.hwnd()) == L"第 2/3 遍 · 第 5/6 步"; }));
    window.PlayClick();  // "停止"
    EXPECT_EQ(host.stops, 1);
    ASSERT_TRUE(WaitUntil([&] { return window.playButton.Caption() == L"播放"; }));  // the timer notices the end
    EXPECT_TRUE(window.recordButton.Enabled());
    EXPECT_EQ(rt::WindowText(window.status.hwnd()), L"共 6 步");
    EXPECT_FALSE(window.progressTimer.Enabled());

    window.PlayClick();
    EXPECT_EQ(host.played.size(), 2u);
    window.Unload();
    EXPECT_EQ(host.stops, 2);
    EXPECT_TRUE(messages.shown.empty());
}

// A changed list asks before "打开...", "录制" or a close replaces or drops it; the caption names its file
// and marks its changes.
TEST_F(SequenceWindow, AChangedListAsksToBeSavedBeforeItIsReplacedOrClosed) {
    window.Load();
    window.SetSteps(Steps("move 1,1 wait 5"));
    folder.Write(L"a.txt", "move 2,2 wait 5\r\n");
    answer = folder.File(L"a.txt");
    window.OpenClick();  // nothing changed: nothing asks
    ASSERT_TRUE(WaitUntil([&] { return !window.Reading(); }));
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(rt::WindowText(window.hwnd()), L"a.txt - 点击序列");
    window.DeleteClick();
    EXPECT_EQ(rt::WindowText(window.hwnd()), L"*a.txt - 点击序列");

    const std::pair<std::wstring, std::wstring> question{L"保存对序列的修改吗？", L"点击序列"};
    messages.answer = rt::Answer::Cancel;  // each keeps the list as it is
    window.OpenClick();
    window.RecordClick();
    SendMessageW(window.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(messages.asked, (std::vector<std::pair<std::wstring, std::wstring>>(3, question)));
    EXPECT_EQ(asked.size(), 1u) << "no dialog after a cancel";
    EXPECT_FALSE(window.Recording());
    EXPECT_TRUE(window.IsLoaded());
    EXPECT_TRUE(window.steps().empty());

    messages.answer = rt::Answer::Yes;  // saved to its own file, then closed
    window.AddClick();
    SendMessageW(window.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(folder.Read(L"a.txt"), FormatSequence(window.steps()));
    EXPECT_EQ(asked.size(), 1u);

    window.Load();  // a list of no file asks where; no answer there keeps it
    window.SetSteps(Steps("move 3,3 wait 5\nmove 4,4 wait 5"));
    window.MoveClick(+1);
    EXPECT_EQ(rt::WindowText(window.hwnd()), L"*点击序列");
    answer.reset();
    SendMessageW(window.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(window.IsLoaded());
    EXPECT_EQ(asked.back().first, app::FileDialog::Save);
    messages.answer = rt::Answer::No;
    SendMessageW(window.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(messages.asked.size(), 6u);
    EXPECT_TRUE(messages.shown.empty());
}

// A file is read while the window goes on answering: the list changes once it has been read. What is no
// regular file on a local drive (a share, a pipe, a device) is never opened.
TEST_F(SequenceWindow, OpensAFileOffTheGuiThreadsWayAndOnlyFromALocalDrive) {
    window.Load();
    window.SetSteps(Steps("move 1,1 wait 5"));
    folder.Write(L"s.txt", "move 2,2 wait 5\r\nmove 3,3 wait 5\r\n");
    ASSERT_TRUE(window.OpenFile(folder.File(L"s.txt")));
    EXPECT_EQ(Listed(), "move 1,1 wait 5\n") << "not yet read";
    ASSERT_TRUE(WaitUntil([&] { return !window.Reading(); }));
    EXPECT_EQ(Listed(), "move 2,2 wait 5\nmove 3,3 wait 5\n");

    const rt::UniqueKernelHandle pipe(CreateNamedPipeW(L"\\\\.\\pipe\\vorlim-sequence-test", PIPE_ACCESS_DUPLEX,
                                                       PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr));
    for (const wchar_t* path :
         {L"\\\\host\\share\\s.txt", L"\\\\.\\pipe\\vorlim-sequence-test", L"C:\\CON", L"\\\\?\\C:\\s.txt"}) {
        SCOPED_TRACE(path);
        messages.shown.clear();
        EXPECT_FALSE(window.OpenFile(path));
        EXPECT_FALSE(window.Reading());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, L"点击序列文件“" + FullPath(path) + L"”无法打开。");
        EXPECT_EQ(std::get<std::wstring>(LoadSequenceFile(path)),
                  L"点击序列文件“" + std::wstring(path) + L"”无法打开。");
    }
    EXPECT_EQ(Listed(), "move 2,2 wait 5\nmove 3,3 wait 5\n");
}

// The open button's menu offers the files opened or saved last, kept in [Sequence].
TEST_F(SequenceWindow, TheOpenButtonsMenuOffersTheRecentFiles) {
    window.Load();
    EXPECT_EQ(window.openMenu(), nullptr) << "none yet: the button opens the dialog";
    for (const wchar_t* name : {L"a.txt", L"b&c.txt", L"a.txt"}) {
        folder.Write(name, std::string("move 1,1 wait 5\r\n"));
        ASSERT_TRUE(window.OpenFile(folder.File(name)));
        ASSERT_TRUE(WaitUntil([&] { return !window.Reading(); }));
    }
    EXPECT_EQ(window.RecentFiles(), (std::vector<std::wstring>{folder.File(L"a.txt"), folder.File(L"b&c.txt")}));
    const std::string ini = folder.Read(L"setting.ini");
    EXPECT_NE(ini.find("Recent2="), std::string::npos);
    EXPECT_EQ(ini.find("Recent3="), std::string::npos);
    HMENU menu = window.openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    wchar_t item[512] = {};
    GetMenuStringW(menu, 3, item, 512, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(item), L"&2 " + folder.File(L"b&&c.txt"));

    window.DeleteClick();  // a changed list asks first
    messages.answer = rt::Answer::No;
    SendMessageW(window.hwnd(), WM_COMMAND, app::kRecentFileCommand + 1, 0);
    ASSERT_TRUE(WaitUntil([&] { return !window.Reading(); }));
    EXPECT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(rt::WindowText(window.hwnd()), L"b&c.txt - 点击序列");
    EXPECT_EQ(window.RecentFiles().front(), folder.File(L"b&c.txt"));
    app::SequenceWindow other{host};  // another window, the same list
    other.Load();
    EXPECT_EQ(other.RecentFiles().size(), 2u);
    EXPECT_NE(other.openMenu(), nullptr);
}

// A window of one colour, off the sequence window, for the colour under the pointer.
class ColourPatch {
  public:
    explicit ColourPatch(COLORREF colour) : brush_(CreateSolidBrush(colour)) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = brush_.get();
        wc.lpszClassName = L"VorlimColourPatch";
        RegisterClassW(&wc);
        hwnd_.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE,
                                    1000, 800, 200, 150, nullptr, nullptr, wc.hInstance, nullptr));
        UpdateWindow(hwnd_.get());
        PumpMessages();
    }
    ~ColourPatch() {
        hwnd_.reset();
        UnregisterClassW(L"VorlimColourPatch", GetModuleHandleW(nullptr));
    }

  private:
    rt::UniqueBrush brush_;
    rt::UniqueWindow hwnd_;
};

// The colour of a pixel of a window as it is on the screen.
COLORREF PixelOf(HWND hwnd, int x, int y) {
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}

// An until's colour shows as a swatch beside its hex; the selection stays marked once the list has lost the
// focus; F8 in a position field takes the pointer's point, and for an until the colour there too.
TEST_F(SequenceWindow, TheListShowsAnUntilsColourAndTheSelectionAndF8TakesTheColourUnderThePointer) {
    window.SetSteps(Steps("move 1,1 wait 5\nuntil 10,10 is #C81E32 tolerance 4 timeout 500\ntype \"世界\" wait 5"));
    Shown();
    EXPECT_EQ(window.stepList.CellText(2, 2), L"世界");
    EXPECT_TRUE(window.stepList.CellText(1, 2).ends_with(L"是 #C81E32 ±4，超时 500 毫秒后停止"));
    HWND list = window.stepList.hwnd();
    RECT cell{};
    cell.top = 2;  // the column
    cell.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell)));
    const int middle = (cell.top + cell.bottom) / 2;
    int swatch = 0;
    for (int x = cell.left; x < cell.left + (cell.bottom - cell.top) * 2; ++x)
        swatch += PixelOf(list, x, middle) == RGB(0xC8, 0x1E, 0x32);
    EXPECT_GE(swatch, 4) << "the swatch's pixels in the cell";

    window.stepList.Select(2);
    SetFocus(window.inputField.txtMain());
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == window.inputField.txtMain(); }));
    InvalidateRect(list, nullptr, TRUE);
    RECT hold{};  // the type's hold cell, empty
    hold.top = 4;
    hold.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(list, LVM_GETSUBITEMRECT, 2, reinterpret_cast<LPARAM>(&hold)));
    const int x = (hold.left + hold.right) / 2, y = (hold.top + hold.bottom) / 2;
    const COLORREF marked = PixelOf(list, x, y), unmarked = PixelOf(list, x, y - (hold.bottom - hold.top));
    EXPECT_NE(marked, unmarked);
    EXPECT_LT(GetRValue(marked) + GetGValue(marked) + GetBValue(marked), 3 * 0xe8) << "darker than a face colour";

    COMBOBOXINFO drop{};
    drop.cbSize = sizeof drop;
    ASSERT_TRUE(GetComboBoxInfo(window.actionBox.hwnd(), &drop));
    TEXTMETRICW metrics{};
    HDC dc = GetDC(drop.hwndList);
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(drop.hwndList, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(drop.hwndList, dc);
    EXPECT_GE(SendMessageW(drop.hwndList, LB_GETITEMHEIGHT, 0, 0), metrics.tmHeight + 3) << "air between the rows";

    const ColourPatch patch(RGB(0x12, 0x34, 0x56));
    window.stepList.Select(1);  // the until
    SetCursorPos(1100, 870);
    ASSERT_TRUE(WaitUntil([] {
        POINT at{};
        return GetCursorPos(&at) && at.x == 1100 && at.y == 870;
    }));
    SetFocus(window.yField.txtMain());
    ASSERT_TRUE(WaitUntil([&] { return GetFocus() == window.yField.txtMain(); }));
    hotkey_testing::Press({VK_F8, -VK_F8});
    ASSERT_TRUE(WaitUntil([&] { return window.xField.Text() == L"1100"; }));
    EXPECT_EQ(window.yField.Text(), L"870");
    EXPECT_EQ(window.inputField.Text(), L"#123456");
    EXPECT_TRUE(messages.shown.empty());
}

// A new action fills the fields it has with its defaults and greys out those it has none of.
TEST_F(SequenceWindow, ChangingTheActionFillsItsFieldsAndGreysTheOthers) {
    window.Load();
    Type(0, L"左键", L"10", L"20", L"5", L"100");
    const struct {
        int action;
        const wchar_t *input, *x, *hold, *wait;
        bool input_, position, hold_;
        const char* added;
    } cases[] = {
        {4, L"Enter", L"", L"0", L"100", true, false, true, "key Enter wait 100"},
        {5, L"", L"", L"", L"100", false, true, false, "move here wait 100"},
        {2, L"左键", L"", L"", L"100", true, true, false, "press left here wait 100"},
        {1, L"左键", L"", L"0", L"100", true, true, true, "double left here wait 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        Choose(c.action);
        EXPECT_EQ(window.inputField.Text(), c.input);
        EXPECT_EQ(window.xField.Text(), c.x);
        EXPECT_EQ(window.yField.Text(), c.x);
        EXPECT_EQ(window.holdField.Text(), c.hold);
        EXPECT_EQ(window.waitField.Text(), c.wait);
        EXPECT_EQ(window.inputField.Enabled(), c.input_);
        EXPECT_EQ(window.xField.Enabled(), c.position);
        EXPECT_EQ(window.yField.Enabled(), c.position);
        EXPECT_EQ(window.holdField.Enabled(), c.hold_);
        window.AddClick();
        EXPECT_EQ(FormatStep(window.steps().back()), c.added);
    }
    window.stepList.Select(0);  // a step's own fields, greyed as its action has them
    EXPECT_EQ(window.inputField.Text(), L"Enter");
    EXPECT_FALSE(window.xField.Enabled());
    EXPECT_TRUE(messages.shown.empty());
}

//--- The window in either language

// A window in English for the test, and the interface in Chinese again after it.
class SequenceWindowInEnglish : public SequenceWindow {
  protected:
    SequenceWindowInEnglish() { rt::SetInterfaceLanguage(texts::Language::English); }
    ~SequenceWindowInEnglish() override { rt::SetInterfaceLanguage(texts::Language::Chinese); }
};

// The texts the fit checks leave to their controls' own painting: the drop-downs' choices, and the list's
// headers and the cells of its short columns (the key column may cut a long typed text, as it always has).
std::vector<std::wstring> ChoicesAndCellsThatDoNotFit(app::SequenceWindow& window) {
    std::vector<std::wstring> clipped;
    for (app::ChoiceBox* box : {&window.actionBox, &window.elseBox}) {
        HWND h = box->hwnd();
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (!GetComboBoxInfo(h, &info)) return {L"no drop-down"};
        HDC dc = GetDC(h);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
        for (int i = 0; i < box->Count(); ++i) {
            const std::wstring text = box->ChoiceText(i);
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            if (size.cx > info.rcItem.right - info.rcItem.left - 2) clipped.push_back(text);
        }
        SelectObject(dc, old);
        ReleaseDC(h, dc);
    }
    HWND list = window.stepList.hwnd();
    const auto width = [&](const std::wstring& text) {
        return static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
    };
    const int margin = MulDiv(12, window.dpiY(), 96);  // the list's room on either side of a cell's text
    const auto rows = static_cast<size_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (const int column : {0, 1, 3, 4, 5}) {
        const int room = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0)) - margin;
        if (width(window.stepList.ColumnCaption(column)) > room)
            clipped.push_back(window.stepList.ColumnCaption(column));
        for (size_t row = 0; row < rows; ++row)
            if (width(window.stepList.CellText(row, column)) > room)
                clipped.push_back(window.stepList.CellText(row, column));
    }
    return clipped;
}

// The shown controls of the window that cover one another, by their texts.
std::vector<std::wstring> OverlappingControls(HWND window) {
    std::vector<HWND> shown;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) shown.push_back(child);
    std::vector<std::wstring> overlapping;
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            RECT a{}, b{}, both{};
            GetWindowRect(shown[i], &a);
            GetWindowRect(shown[j], &b);
            if (IntersectRect(&both, &a, &b))
                overlapping.push_back(L"\"" + rt::WindowText(shown[i]) + L"\" and \"" + rt::WindowText(shown[j]) +
                                      L"\"");
        }
    return overlapping;
}

// Every kind of step, each cell with a word of the interface (the numbers are the same in either language).
constexpr char kEveryKind[] =
    "click left 1279,1023 hold 20 wait 200~400\ndouble right here wait 0\npress middle here wait 0\n"
    "release middle here wait 0\nkey Ctrl+PgUp hold 20 wait 30\nmove here wait 100\nscroll right 3 here wait 0\n"
    "type \"Grüße\" each 20 wait 300\nuntil here not #00C853 tolerance 16 timeout 5000 else next";

TEST_F(SequenceWindow, EveryTextShowsWholeInEitherLanguageAtEitherScale) {
    for (const texts::Language language : {texts::Language::Chinese, texts::Language::English}) {
        SCOPED_TRACE(language == texts::Language::English ? "English" : "Chinese");
        const testing_support::LanguageFor chosen(language);
        app::SequenceWindow shown{host};
        shown.SetSteps(Steps(kEveryKind));
        shown.Show();
        const auto expectAllFit = [&](const char* what) {
            testing_support::ExpectAllFit(shown, what);
            for (const int dpi : {144, 96}) {
                testing_support::LayOutAt(shown, dpi);
                const std::vector<std::wstring> clipped = ChoicesAndCellsThatDoNotFit(shown);
                const std::vector<std::wstring> overlapping = OverlappingControls(shown.hwnd());
                std::string named;
                for (const std::wstring& text : clipped)
                    named += " \"" + testing_support::Utf8(rt::ToU16(text)) + "\"";
                for (const std::wstring& pair : overlapping)
                    named += " " + testing_support::Utf8(rt::ToU16(pair));
                EXPECT_TRUE(clipped.empty() && overlapping.empty()) << what << " at " << dpi << " DPI:" << named;
            }
        };
        // Each action's captions, as choosing it shows them.
        for (int action = 0; action < shown.actionBox.Count(); ++action) {
            shown.stepList.Select(static_cast<size_t>(action));
            expectAllFit(testing_support::Utf8(rt::ToU16(shown.actionBox.ChoiceText(action))).c_str());
        }
        shown.ShowTimedOut(99'999);
        expectAllFit("timed out");
        host.playing = true;
        host.made = 9'999'999'999;
        shown.ShowPlaying(100'000, 100'000'000);
        expectAllFit("playing");
        host.playing = false;
        shown.PlayingTick();
        SetForegroundWindow(shown.hwnd());
        shown.RecordClick();
        ASSERT_TRUE(shown.Recording());
        expectAllFit("recording");
        shown.RecordClick();
    }
}

// Texts the window set by code follow the change too: the caption with its file, the fields' captions, the
// choices, the list's headers and rows, the status line and the open button's menu.
TEST_F(SequenceWindow, AnOpenWindowFollowsALanguageChangeAndComesBackExactly) {
    Shown();
    window.SetSteps(
        Steps("click right here wait 100\nscroll down 3 here wait 50\ntype \"hi\" each 20 wait 300\n"
              "until 8,6 not #00C853 timeout 5000 else next"));
    answer = folder.File(L"a.txt");
    window.SaveClick();
    window.stepList.Select(3);
    window.ShowTimedOut(3);
    const auto shownTexts = [&] {
        wchar_t item[64] = {};
        GetMenuStringW(window.openMenu(), 0, item, 64, MF_BYPOSITION);
        return std::vector<std::wstring>{rt::WindowText(window.hwnd()),
                                         window.actionLabel.Caption(),
                                         window.inputLabel.Caption(),
                                         window.holdLabel.Caption(),
                                         window.waitLabel.Caption(),
                                         window.inputField.Text(),
                                         window.actionBox.ChoiceText(window.actionBox.Index()),
                                         window.elseBox.ChoiceText(window.elseBox.Index()),
                                         window.stepList.ColumnCaption(1),
                                         window.stepList.CellText(0, 1),
                                         window.stepList.CellText(0, 2),
                                         window.stepList.CellText(0, 3),
                                         window.stepList.CellText(1, 2),
                                         window.stepList.CellText(2, 4),
                                         window.stepList.CellText(3, 2),
                                         window.applyButton.Caption(),
                                         window.playButton.Caption(),
                                         rt::WindowText(window.status.hwnd()),
                                         item};
    };
    const std::vector<std::wstring> chinese = shownTexts();
    EXPECT_EQ(chinese[0], L"a.txt - 点击序列");
    rt::SetInterfaceLanguage(texts::Language::English);
    EXPECT_EQ(shownTexts(),
              (std::vector<std::wstring>{L"a.txt - Click Sequence", L"Action", L"Color", L"Tolerance", L"Timeout",
                                         L"not #00C853", L"Wait for color", L"On timeout: go on", L"Action", L"Click",
                                         L"Right", L"At pointer", L"Down 3 notches", L"gap 20",
                                         L"      not #00C853, timeout 5000 ms, then go on", L"Apply", L"Play",
                                         L"Step 4 timed out waiting for its color: stopped", L"Open another file..."}));
    EXPECT_EQ(window.actionBox.Index(), 8);
    rt::SetInterfaceLanguage(texts::Language::Chinese);
    EXPECT_EQ(shownTexts(), chinese);

    // A field the user edited keeps what it has; the step it gives is read alike.
    window.xField.SetText(L"9");
    rt::SetInterfaceLanguage(texts::Language::English);
    EXPECT_EQ(window.inputField.Text(), L"不是 #00C853");
    EXPECT_EQ(window.inputLabel.Caption(), L"Color");
    window.ApplyClick();
    EXPECT_EQ(FormatStep(window.steps()[3]), "until 9,6 not #00C853 timeout 5000 else next");
    EXPECT_EQ(rt::WindowText(window.hwnd()), L"*a.txt - Click Sequence");

    // While it plays, the button and the progress.
    window.PlayClick();
    EXPECT_EQ(window.playButton.Caption(), L"Stop");
    EXPECT_EQ(rt::WindowText(window.status.hwnd()), L"Pass 1/1 · step 0/4");
    rt::SetInterfaceLanguage(texts::Language::Chinese);
    EXPECT_EQ(window.playButton.Caption(), L"停止");
    EXPECT_EQ(rt::WindowText(window.status.hwnd()), L"第 1/1 遍 · 第 0/4 步");
    EXPECT_TRUE(messages.shown.empty());
}

// What the fields read in English is the step they read in Chinese, and the file keeps its words.
TEST_F(SequenceWindow, TheFileWrittenInEnglishIsTheOneWrittenInChinese) {
    window.Load();
    const struct {
        int action;
        const wchar_t *chinese, *english, *hold, *wait;
    } entries[] = {
        {0, L"右键", L"Right", L"20~30", L"100"},
        {2, L"中键", L"middle", L"", L"100"},
        {3, L"中键", L"MIDDLE", L"", L"100"},
        {6, L"下", L"Down", L"3", L"100"},
        {8, L"不是 #00C853", L"not #00C853", L"16", L"5000"},
    };
    const auto written = [&](texts::Language language, const wchar_t* name) {
        rt::SetInterfaceLanguage(language);
        window.SetSteps({});
        for (const auto& e : entries) {
            Type(e.action, language == texts::Language::English ? e.english : e.chinese, L"10", L"20", e.hold, e.wait);
            window.AddClick();
        }
        EXPECT_TRUE(window.SaveFile(folder.File(name)));
        return folder.Read(name);
    };
    const std::string chinese = written(texts::Language::Chinese, L"zh.txt");
    const std::string english = written(texts::Language::English, L"en.txt");
    rt::SetInterfaceLanguage(texts::Language::Chinese);
    EXPECT_EQ(english, chinese);
    EXPECT_EQ(chinese,
              "# Vorlim sequence\r\nclick right 10,20 hold 20~30 wait 100\r\npress middle 10,20 wait 100\r\n"
              "release middle 10,20 wait 100\r\nscroll down 3 10,20 wait 100\r\n"
              "until 10,20 not #00C853 tolerance 16 timeout 5000 else stop\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SequenceWindowInEnglish, AFileOrAFieldThatIsWrongSaysSoInEnglish) {
    window.Load();
    folder.Write(L"bad.txt", "click left 1,1\r\npress left here\r\n");
    answer = folder.File(L"bad.txt");
    window.OpenClick();
    ASSERT_TRUE(WaitUntil([&] { return !window.Reading(); }));
    folder.Write(L"jump.txt", "jump 1,1\r\n");
    const auto jump = LoadSequenceFile(folder.File(L"jump.txt"));
    window.SetSteps({MouseStep(StepKind::Press, Button::Left, std::nullopt)});
    window.SaveClick();
    window.repeatField.SetText(L"0x10");
    window.PlayClick();
    Type(0, L"links", L"", L"", L"", L"");
    window.AddClick();
    EXPECT_EQ(messages.shown,
              (std::vector<testing_support::ShownMessage>{
                  {L"The click sequence file \"" + *answer +
                       L"\" has a fault. Line 2: Left button pressed and still not released at the end of the file.",
                   L"Error", rt::MessageIcon::Information},
                  {L"Step 1: Left button pressed and still not released at the end of the file.", L"Error",
                   rt::MessageIcon::Information},
                  {L"The repeat count must be from 0 to 100000000.", L"Out of range", rt::MessageIcon::Information},
                  {L"Enter a mouse button: left, right or middle.", L"Error", rt::MessageIcon::Information}}));
    EXPECT_EQ(
        std::get<std::wstring>(jump),
        L"The click sequence file \"" + folder.File(L"jump.txt") +
            L"\" has a fault. Line 1: Unknown action \"jump\" (there are click, double, press, release, key, move, "
            L"scroll, type, until).");
}

}  // namespace
