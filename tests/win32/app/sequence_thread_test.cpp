// The threads beside the GUI thread. Who makes a sequence's steps: the timing thread at their deadlines
// while the GUI thread answers, so a busy GUI thread delays none of them; nothing once it has not
// answered for a quarter second, and a stop given meanwhile wins over every step still due. A replay into
// a window of another process: an `until` on the colour it shows, a text in three scripts, the wheel. The
// hooks' thread: the hotkeys act whatever keys a sequence holds, the sequence's own keys never act as
// hotkeys, and a recording whose hooks the system took away ends and says so.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/command_line_win.h"
#include "app/forms_win.h"
#include "app/main_window_win.h"
#include "app/sequence/sequence_file.h"
#include "app/sequence/sequence_recorder_win.h"
#include "runtime/text_win.h"
#include "runtime/low_level_hooks_win.h"
#include "hotkeys/hotkey_test_support.h"
#include "hotkeys/hotkey_window_win.h"
#include "sequence_steps.h"
#include "win32_test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::MessageRecorder;
using testing_support::PointerOffOurWindows;
using testing_support::PumpFor;
using testing_support::Steps;
using testing_support::WaitUntil;

// A form that only carries timers.
class HostForm : public rt::Form {
  public:
    HostForm() : rt::Form(rt::FormDesign{.caption = L"host", .clientWidth = 600, .clientHeight = 600}) {}
};

// An input stand-in that the timing thread may act through: each call with its time and thread.
class StampedInput : public rt::SystemInput {
  public:
    struct Call {
        Clock::time_point at;
        bool onGui;
        DWORD flags;
        BYTE key;  // 0: a mouse call
    };
    StampedInput() : previous_(rt::SetSystemInput(this)) {}
    ~StampedInput() override { rt::SetSystemInput(previous_); }
    void MouseEvent(DWORD flags, DWORD, DWORD, DWORD, ULONG_PTR) override { Note(flags, 0); }
    void KeyEvent(BYTE key, DWORD flags, ULONG_PTR) override { Note(flags, key); }
    void SetCursorPos(int, int) override {}
    bool CallableFromAnyThread() const override { return true; }

    std::vector<Call> Calls() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    size_t Count() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return calls_.size();
    }

  private:
    void Note(DWORD flags, BYTE key) {
        const Call call{Clock::now(), GetCurrentThreadId() == gui_, flags, key};
        const std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(call);
    }
    const DWORD gui_ = GetCurrentThreadId();
    std::mutex mutex_;
    std::vector<Call> calls_;
    rt::SystemInput* previous_;
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

class SequenceThread : public testing::Test {
  protected:
    SequenceThread() {
        folder.Write(L"setting.ini",
                     "[RKHotKey]\r\n"
                     "RKHotKey2Text=Ctrl + F6\r\nRKHotKey2KeyCode=117\r\nRKHotKey2ModKeyCode=2\r\n");
        form1.Load();
    }
    ~SequenceThread() override { form1.StopClicking(); }

    hotkey_testing::TempProgramFolder folder;
    StampedInput input;
    MessageRecorder messages;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
};

// Steps 10 ms apart, the first at the start: step k is due at the first one's time plus k * 10 ms.
constexpr auto kStep = 10ms;

TEST_F(SequenceThread, StepsDueWhileTheGuiThreadIsBusyGoOutAtTheirDeadlinesFromTheTimingThread) {
    ASSERT_TRUE(PointerOffOurWindows());
    form1.PlaySequence(Steps("click left here wait 10"), 0, 100);
    ASSERT_TRUE(WaitUntil([&] { return input.Count() >= 10; }));
    const Clock::time_point holdFrom = Clock::now();
    Sleep(150);  // a long repaint, a slow dialog: the GUI thread takes no message meanwhile
    const Clock::time_point holdTo = Clock::now();
    ASSERT_TRUE(WaitUntil([&] { return input.Count() >= 30; }));
    form1.StopClicking();

    const std::vector<StampedInput::Call> calls = input.Calls();
    const Clock::time_point first = calls.front().at;
    int dueInHold = 0, madeInHold = 0;
    double latest = 0, earliest = 0;
    for (size_t k = 0; k < calls.size(); ++k) {
        const Clock::time_point due = first + k * kStep;
        if (due < holdFrom + 1ms || due > holdTo - 3ms) continue;
        ++dueInHold;
        const StampedInput::Call& c = calls[k];
        if (c.at > holdTo) continue;
        ++madeInHold;
        EXPECT_FALSE(c.onGui) << "step " << k;
        latest = std::max(latest, Ms(c.at - due));
        earliest = std::min(earliest, Ms(c.at - due));
    }
    std::printf(
        "%d steps due while the GUI thread was held %.0f ms: %d made meanwhile, from %.3f to %.3f ms of "
        "their deadlines\n",
        dueInHold, Ms(holdTo - holdFrom), madeInHold, earliest, latest);
    EXPECT_GE(dueInHold, 12);
    EXPECT_EQ(madeInHold, dueInHold) << "every step due meanwhile went out meanwhile";
    EXPECT_LE(latest, 2.0);
    EXPECT_GE(earliest, -1.0);
    EXPECT_EQ(form1.clickCount(), static_cast<int32_t>(calls.size())) << "the GUI thread counted every step";
}

TEST_F(SequenceThread, NothingGoesOutOnceTheGuiThreadHasNotAnsweredForAQuarterSecondAndAStopMeanwhileWins) {
    hotkeys::Form3& form3 = forms.form3();
    form3.Load();
    form3.RKHotKey2.SetHotKeyEnabled(true);
    ASSERT_TRUE(form3.RKHotKey2.HotKeyEnabled());
    ASSERT_TRUE(PointerOffOurWindows());
    form1.PlaySequence(Steps("click left here wait 10"), 0, 100);
    ASSERT_TRUE(WaitUntil([&] { return input.Count() >= 10; }));
    const Clock::time_point holdFrom = Clock::now();
    // The user presses the stop hotkey while the GUI thread cannot answer.
    std::thread user([] {
        Sleep(600);
        hotkey_testing::Chord({VK_CONTROL, VK_F6});
    });
    Sleep(1000);
    const Clock::time_point holdTo = Clock::now();
    user.join();
    const size_t atAnswer = input.Count();
    ASSERT_TRUE(WaitUntil([&] { return !form1.sequencePlayer().Playing(); }, 2s)) << "the stop hotkey stopped it";
    Sleep(100);
    testing_support::PumpMessages();

    const std::vector<StampedInput::Call> calls = input.Calls();
    Clock::time_point last = calls.front().at;
    for (const StampedInput::Call& c : calls)
        if (c.at <= holdTo) last = std::max(last, c.at);
    std::printf("the last step of the held GUI thread went out %.1f ms into the hold\n", Ms(last - holdFrom));
    // A quarter second unanswered, and at most a frame for the notice that starts the count.
    EXPECT_LE(last - holdFrom, 250ms + 20ms + kStep);
    EXPECT_GE(last - holdFrom, 200ms) << "the steps went on while the thread was only a little late";
    EXPECT_EQ(calls.size(), atAnswer) << "no step once the GUI thread answered: the stop came first";
    EXPECT_EQ(form1.clickCount(), static_cast<int32_t>(calls.size()));
}

TEST_F(SequenceThread, AStretchOfStepsWithoutWaitsLetsAStopComeBetween) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "click left here\n";
    text += "click left here wait 1000\n";
    ASSERT_TRUE(PointerOffOurWindows());
    const sequence::Sequence steps = Steps(text);
    form1.PlaySequence(steps, 1, 100);
    const Clock::time_point started = Clock::now();
    const bool stopped = WaitUntil([&] { return input.Count() >= 100; }, 5s);
    const Clock::time_point stopAt = Clock::now();
    form1.StopClicking();
    const Clock::time_point stoppedAt = Clock::now();
    ASSERT_TRUE(stopped);
    const size_t made = input.Count();
    std::printf("a stop %.1f ms into a stretch of 20000 steps without waits took %.2f ms, after %zu steps\n",
                Ms(stopAt - started), Ms(stoppedAt - stopAt), made);
    EXPECT_LT(made, 20000u) << "the stop came before the end of the stretch";
    Sleep(50);
    EXPECT_EQ(input.Count(), made) << "nothing after the stop";
}

// A point on no screen stops the run before its first step; the file still opens in the window for editing.
TEST_F(SequenceThread, APointOnNoScreenStopsTheRunBeforeAnythingPlays) {
    ASSERT_TRUE(PointerOffOurWindows());
    const std::string text = "move 10,10 wait 10\nclick left 5000,-3000 wait 10\n";
    form1.PlaySequence(Steps(text), 1, 100);
    EXPECT_FALSE(form1.sequencePlayer().Playing());
    Sleep(50);
    EXPECT_EQ(input.Count(), 0u);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const std::wstring extent = L"0,0 到 " + std::to_wstring(width - 1) + L"," + std::to_wstring(height - 1);
    EXPECT_EQ(messages.shown,
              (std::vector<testing_support::ShownMessage>{
                  {L"第 2 步的位置 5000,-3000 不在任何屏幕上（屏幕范围 " + extent + L"），序列没有播放。", L"错误",
                   rt::MessageIcon::Information}}));

    folder.Write(L"off.txt", text);
    app::SequenceWindow& window = forms.sequence();
    window.Load();
    ASSERT_TRUE(window.OpenFile(folder.File(L"off.txt")));
    ASSERT_TRUE(WaitUntil([&] { return !window.Reading(); }));
    EXPECT_EQ(window.steps(), Steps(text));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The window opened while a sequence plays shows it playing, as the window it was started from would.
TEST_F(SequenceThread, TheWindowOpenedWhileASequencePlaysShowsItPlaying) {
    ASSERT_TRUE(PointerOffOurWindows());
    form1.PlaySequence(Steps("move 10,10 wait 5000\nmove 20,20 wait 10"), 3, 100);
    ASSERT_TRUE(form1.sequencePlayer().Playing());
    form1.ShowSequences();
    app::SequenceWindow& window = forms.sequence();
    EXPECT_EQ(window.playButton.Caption(), L"停止");
    EXPECT_FALSE(window.recordButton.Enabled());
    EXPECT_EQ(rt::WindowText(window.status.hwnd()), L"第 1/3 遍 · 第 1/2 步");
    window.PlayClick();
    EXPECT_FALSE(form1.sequencePlayer().Playing());
    ASSERT_TRUE(WaitUntil([&] { return window.playButton.Caption() == L"播放"; }));
    EXPECT_TRUE(messages.shown.empty());
}

//--- A sequence file handed over by a second start

// The running copy plays the steps the second start read and checked; it never reads the file again,
// which may have changed meanwhile. A hand-over of --sequence without its steps is refused.
TEST_F(SequenceThread, AHandedOverSequencePlaysTheStepsTheSecondStartReadWithoutReadingTheFileAgain) {
    folder.Write(L"s.txt", "jump 1,1\r\n");  // changed since the second start read it
    const std::wstring path = folder.File(L"s.txt");
    const std::vector<std::u16string> args{u"--sequence", rt::ToU16(path), u"--repeat", u"2"};
    const sequence::Sequence steps = Steps("move 30,40 wait 5000");
    std::vector<char16_t> plain = app::EncodeHandOff(args);
    COPYDATASTRUCT bare{app::kHandOffTag, static_cast<DWORD>(plain.size() * sizeof(char16_t)), plain.data()};
    EXPECT_EQ(SendMessageW(form1.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&bare)), FALSE);
    std::vector<uint8_t> block = app::EncodeStepsHandOff(args, steps);
    COPYDATASTRUCT data{app::kStepsHandOffTag, static_cast<DWORD>(block.size()), block.data()};
    EXPECT_EQ(SendMessageW(form1.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return form1.sequencePlayer().Playing(); }));
    EXPECT_TRUE(messages.shown.empty());
    form1.StopClicking();
    // A damaged block is refused whole: too short for its size, or cut inside the arguments.
    for (const size_t cut : {size_t{2}, sizeof(uint32_t) + plain.size() * sizeof(char16_t) - 2}) {
        COPYDATASTRUCT damaged{app::kStepsHandOffTag, static_cast<DWORD>(cut), block.data()};
        EXPECT_EQ(SendMessageW(form1.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&damaged)), FALSE) << cut;
    }
}

//--- The hotkeys while a sequence holds and sends keys, with the real keyboard

// A window of another process that writes down every key it gets (the sequence's keys land there); with
// `more`, also every wheel turn and character, and the colour it is told to show.
class KeyTarget {
  public:
    explicit KeyTarget(bool more = false) {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        log_ = std::wstring(dir) + L"vorlim-keys-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
        DeleteFileW(log_.c_str());
        std::wstring exe = L"Z:" VORLIM_E2E_TOOLS L"/inputlog.exe";
        for (wchar_t& c : exe)
            if (c == L'/') c = L'\\';
        std::wstring line = L"\"" + exe + L"\" 600 300 300 300 \"" + log_ + L"\"" + (more ? L" more" : L"");
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_)) {
            CloseHandle(process_.hThread);
            WaitUntil([&] { return (hwnd_ = FindWindowW(L"InputLog", nullptr)) != nullptr; });
        }
        if (hwnd_) {
            SetForegroundWindow(hwnd_);
            WaitUntil([&] { return GetForegroundWindow() == hwnd_; });
            SetCursorPos(750, 450);  // over it, off our windows
        }
    }
    ~KeyTarget() {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, 5000);
            CloseHandle(process_.hProcess);
        }
        DeleteFileW(log_.c_str());
    }
    HWND hwnd() const { return hwnd_; }
    // The virtual keys it saw go down, in order.
    std::vector<unsigned> KeysDown() const {
        std::vector<unsigned> keys;
        FILE* f = _wfopen(log_.c_str(), L"rb");
        if (!f) return keys;
        char what[16];
        unsigned vk = 0;
        unsigned long time = 0;
        while (std::fscanf(f, "%15s %u %lu", what, &vk, &time) == 3)
            if (std::string_view(what) == "keydown") keys.push_back(vk);
        std::fclose(f);
        return keys;
    }

    // Every line it wrote, without its time stamp (the last word).
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        FILE* f = _wfopen(log_.c_str(), L"rb");
        if (!f) return lines;
        char line[128];
        while (std::fgets(line, sizeof line, f)) {
            std::string text(line);
            const size_t stamp = text.rfind(' ');
            lines.push_back(text.substr(0, stamp == std::string::npos ? text.size() : stamp));
        }
        std::fclose(f);
        return lines;
    }
    // Tells it to show `colour`; it writes a line once it does.
    void Show(COLORREF colour) const { PostMessageW(hwnd_, WM_APP + 1, colour, 0); }

  private:
    std::wstring log_;
    PROCESS_INFORMATION process_{};
    HWND hwnd_ = nullptr;
};

bool KeyDown(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

class HotKeysWhileASequencePlays : public testing::Test {
  protected:
    HotKeysWhileASequencePlays() {
        folder.Write(L"setting.ini",
                     "[RKHotKey]\r\n"
                     "RKHotKey1Text=Ctrl + F5\r\nRKHotKey1KeyCode=116\r\nRKHotKey1ModKeyCode=2\r\n"
                     "RKHotKey2Text=Ctrl + F6\r\nRKHotKey2KeyCode=117\r\nRKHotKey2ModKeyCode=2\r\n"
                     "RKHotKey3Text=Ctrl + F7\r\nRKHotKey3KeyCode=118\r\nRKHotKey3ModKeyCode=2\r\n");
        form1.Load();
        form1.mTextBox1.SetText(L"700");
        form1.mTextBox2.SetText(L"400");
        form1.mTextBox3.SetText(L"100");
        form3.Load();
        for (hotkeys::RKHotKey* field : {&form3.RKHotKey1, &form3.RKHotKey2, &form3.RKHotKey3})
            field->SetHotKeyEnabled(true);
    }
    ~HotKeysWhileASequencePlays() override {
        form1.StopClicking();
        hotkey_testing::DrainInput();
    }

    hotkey_testing::TempProgramFolder folder;
    MessageRecorder messages;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
    hotkeys::Form3& form3 = forms.form3();
};

TEST_F(HotKeysWhileASequencePlays, TheStopHotKeyStopsWhateverModifiersTheSequenceHolds) {
    KeyTarget target;
    ASSERT_TRUE(target.hwnd());
    for (const char* text : {"key Shift hold 1000 wait 1000", "key Ctrl + Shift hold 1000 wait 1000"}) {
        form1.PlaySequence(Steps(text), 0, 100);
        ASSERT_TRUE(WaitUntil([] { return KeyDown(VK_SHIFT); })) << text;
        hotkey_testing::Chord({VK_CONTROL, VK_F6});
        EXPECT_TRUE(WaitUntil([&] { return !form1.sequencePlayer().Playing(); }, 2s)) << text;
        EXPECT_FALSE(KeyDown(VK_SHIFT)) << text;
        EXPECT_FALSE(form1.Timer1.Enabled()) << text;
        form1.StopClicking();
    }
    // Back with the system once the sequence is over: the stop hotkey works as before.
    form1.StartClicking();
    ASSERT_TRUE(form1.Timer1.Enabled());
    hotkey_testing::Chord({VK_CONTROL, VK_F6});
    EXPECT_TRUE(WaitUntil([&] { return !form1.Timer1.Enabled(); }, 2s));
}

TEST_F(HotKeysWhileASequencePlays, TheSequencesOwnKeysReachTheTargetAndNeverActAsHotKeys) {
    KeyTarget target;
    ASSERT_TRUE(target.hwnd());
    bool finished = false;
    form1.PlaySequence(Steps("key Ctrl+F5 wait 30\nkey Ctrl+F6 wait 30\nkey Ctrl+F7 wait 30"), 2, 100);
    ASSERT_TRUE(WaitUntil(
        [&] {
            finished = !form1.sequencePlayer().Playing();
            return finished;
        },
        3s));
    hotkey_testing::DrainInput();
    EXPECT_FALSE(form1.Timer1.Enabled()) << "the start hotkey's combination started no clicking";
    EXPECT_FALSE(form1.Timer3.Enabled()) << "the lock hotkey's combination locked nothing";
    EXPECT_EQ(form1.clickCount(), 6) << "every step was made: the stop hotkey's combination stopped nothing";
    ASSERT_TRUE(WaitUntil([&] { return target.KeysDown().size() >= 12; }, 2s));
    EXPECT_EQ(target.KeysDown(), (std::vector<unsigned>{VK_CONTROL, VK_F5, VK_CONTROL, VK_F6, VK_CONTROL, VK_F7,
                                                        VK_CONTROL, VK_F5, VK_CONTROL, VK_F6, VK_CONTROL, VK_F7}));
    // And the user's own presses of them act again.
    hotkey_testing::Chord({VK_CONTROL, VK_F5});
    EXPECT_TRUE(WaitUntil([&] { return form1.Timer1.Enabled(); }, 2s));
}

// The hotkey window closed with its close button while a sequence that sends keys plays takes its hotkeys
// with it: the user's Ctrl+F6 reaches the window in front and stops nothing, and a box ticked after the run
// registers its combination again. With "启动时启用热键" the window only hides, and they go on working.
TEST_F(HotKeysWhileASequencePlays, ClosingTheHotKeyWindowEndsItsHotKeysUnlessTheyAreOnAtStart) {
    KeyTarget target;
    ASSERT_TRUE(target.hwnd());
    const auto sawStopCombination = [&] { return std::ranges::count(target.KeysDown(), unsigned{VK_F6}) > 0; };
    form1.PlaySequence(Steps("key F1 wait 5000"), 0, 100);
    ASSERT_TRUE(form1.sequencePlayer().Playing());
    SendMessageW(form3.hwnd(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(form3.IsLoaded());
    hotkey_testing::Chord({VK_CONTROL, VK_F6});
    EXPECT_TRUE(WaitUntil(sawStopCombination, 2s)) << "the user's key was kept from the window in front";
    EXPECT_TRUE(form1.sequencePlayer().Playing());
    form1.StopClicking();
    form3.Show();
    form3.Check3.SetValue(1);
    EXPECT_TRUE(form3.RKHotKey3.HotKeyEnabled());
    {
        hotkey_testing::HotKeyProbe probe;
        EXPECT_FALSE(probe.Register(MOD_CONTROL, VK_F7)) << "the lock combination is registered again";
    }

    form3.SetOnAtStart(true);
    form3.RKHotKey2.SetHotKeyEnabled(true);
    form1.PlaySequence(Steps("key F1 wait 5000"), 0, 100);
    ASSERT_TRUE(form1.sequencePlayer().Playing());
    SendMessageW(form3.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form3.IsLoaded());
    hotkey_testing::Chord({VK_CONTROL, VK_F6});
    EXPECT_TRUE(WaitUntil([&] { return !form1.sequencePlayer().Playing(); }, 2s));
}

TEST_F(HotKeysWhileASequencePlays, AStartByTheHotKeyClicksOnlyOnceTheUserHasLetGoOfItsModifiers) {
    StampedInput input;
    ASSERT_TRUE(PointerOffOurWindows());
    form1.mTextBox3.SetText(L"1");
    hotkey_testing::Press({VK_CONTROL, VK_F5, -VK_F5});
    ASSERT_TRUE(WaitUntil([&] { return form1.WaitingForRelease(); }, 2s));
    Sleep(300);
    hotkey_testing::DrainInput();
    EXPECT_EQ(input.Count(), 0u) << "no click while the user holds Ctrl";
    EXPECT_FALSE(form1.teskbutton1.Enabled()) << "started all the same";
    const Clock::time_point released = Clock::now();
    hotkey_testing::Press({-VK_CONTROL});
    ASSERT_TRUE(WaitUntil([&] { return input.Count() >= 20; }, 2s));
    const std::vector<StampedInput::Call> calls = input.Calls();
    std::printf("the first click came %.1f ms after the release\n", Ms(calls.front().at - released));
    EXPECT_LT(calls.front().at - released, 100ms);
    form1.StopClicking();

    // A stop while it waits calls the start off.
    hotkey_testing::Press({VK_CONTROL, VK_F5, -VK_F5});
    ASSERT_TRUE(WaitUntil([&] { return form1.WaitingForRelease(); }, 2s));
    form1.StopClicking();
    hotkey_testing::Press({-VK_CONTROL});
    hotkey_testing::DrainInput();
    Sleep(100);
    EXPECT_FALSE(form1.Timer1.Enabled());
    EXPECT_TRUE(form1.teskbutton1.Enabled());
}

//--- A sequence replayed into a window of another process, with real input

class ReplayIntoAnotherProcess : public testing::Test {
  protected:
    ReplayIntoAnotherProcess() { form1.Load(); }
    ~ReplayIntoAnotherProcess() override {
        form1.StopClicking();
        hotkey_testing::DrainInput();
    }

    hotkey_testing::TempProgramFolder folder;
    MessageRecorder messages;
    app::Forms forms;
    app::Form1& form1 = forms.form1();
};

// An `until` waits for the colour the target shows once told to, then a text in any script arrives as its
// characters and the wheel turns a notch at a time.
TEST_F(ReplayIntoAnotherProcess, AnUntilWaitsForTheColourThenTheTextAndTheWheelArrive) {
    KeyTarget target(true);
    ASSERT_TRUE(target.hwnd());
    form1.PlaySequence(Steps("until 700,350 is #FF8000 timeout 10000\n"
                             "type \"\u00e9\u4e2d\U0001F600\" each 5 wait 50\n"
                             "scroll down 3 750,450 wait 20\n"
                             "scroll right 1 750,450"),
                       1, 100);
    PumpFor(300ms);
    EXPECT_TRUE(form1.sequencePlayer().Playing()) << "the until waits for its colour";
    EXPECT_TRUE(target.Lines().empty()) << "nothing before the colour";
    target.Show(RGB(0xFF, 0x80, 0x00));
    ASSERT_TRUE(WaitUntil([&] { return !form1.sequencePlayer().Playing(); }, 5s));
    EXPECT_TRUE(messages.shown.empty());
    const std::vector<std::string> want = {"colour FF8000",
                                           "char 00E9",
                                           "char 4E2D",
                                           "char D83D",
                                           "char DE00",
                                           "wheel v -120 750 450",
                                           "wheel v -120 750 450",
                                           "wheel v -120 750 450",
                                           "wheel h 120 750 450"};
    const auto seen = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : target.Lines())
            if (line.rfind("key", 0) != 0) lines.push_back(line);  // (each character comes as a key of its own too)
        return lines;
    };
    WaitUntil([&] { return seen().size() >= want.size(); }, 2s);
    EXPECT_EQ(seen(), want);
}

//--- The recording's hooks

TEST(RecordingHooks, ARecordingWhoseHooksTheSystemTookAwayEndsKeepsWhatItHasAndSaysSo) {
    HostForm host;
    host.Load();
    sequence::SequenceRecorder recorder(host);
    std::vector<sequence::Sequence> ended;
    int lost = 0;
    recorder.onEnded = [&](sequence::Sequence steps) { ended.push_back(std::move(steps)); };
    recorder.onHooksLost = [&] { ++lost; };
    KBDLLHOOKSTRUCT key{};
    key.vkCode = 'A';

    // While the hooks answer, the recording goes on.
    ASSERT_TRUE(recorder.Start());
    PumpFor(3 * std::chrono::milliseconds(sequence::SequenceRecorder::kHookCheckMs));
    EXPECT_TRUE(recorder.Recording());
    EXPECT_EQ(lost, 0);
    recorder.Stop();

    ASSERT_TRUE(recorder.Start());
    recorder.OnKey(WM_KEYDOWN, key);
    recorder.OnKey(WM_KEYUP, key);
    rt::low_level_hooks::DropHooksForTesting();
    ASSERT_TRUE(WaitUntil([&] { return !recorder.Recording(); }, 3s));
    EXPECT_EQ(lost, 1);
    ASSERT_EQ(ended.size(), 1u);
    ASSERT_EQ(ended[0].size(), 1u) << "what was recorded before is kept";
    EXPECT_EQ(ended[0][0].key, (sequence::KeyCombo{'A', 0}));
}

}  // namespace
