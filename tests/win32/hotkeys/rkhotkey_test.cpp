#include "hotkeys/rkhotkey_win.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <vector>

#include "hotkey_test_support.h"
#include "runtime/form_error.h"
#include "runtime/mouse_hotkeys_win.h"
#include "win32_test_support.h"

namespace {

using hotkey_testing::Chord;
using hotkey_testing::DrainInput;
using hotkey_testing::FieldsForm;
using hotkey_testing::FocusField;
using hotkey_testing::HotKeyProbe;
using hotkey_testing::Press;
using testing_support::MessageRecorder;
using testing_support::ShownMessage;
using testing_support::WaitUntil;
using testing_support::WindowText;

constexpr rt::MessageIcon kError = rt::MessageIcon::Error;
const ShownMessage kNoHotKey{L"未设置热键", L"错误", kError};
const ShownMessage kConflict{L"热键冲突，请换一个热键。", L"错误", kError};

std::wstring SystemKeyName(UINT vk) {
    char buffer[255] = {};
    const int n = GetKeyNameTextA(static_cast<LONG>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) << 16), buffer, 255);
    std::wstring name;
    for (int i = 0; i < n; ++i)
        name.push_back(static_cast<unsigned char>(buffer[i]));
    return name;
}

class Field : public testing::Test {
  protected:
    Field() { FocusField(form, field); }
    ~Field() override { form.Unload(); }
    // Waits for the edit box to show `text`.
    bool Shows(const std::wstring& text) {
        return WaitUntil([&] { return WindowText(field.txtHotKey()) == text; }, std::chrono::seconds(3));
    }
    void CaptureCtrlF5() {
        Chord({VK_CONTROL, VK_F5});
        ASSERT_TRUE(Shows(L"Ctrl + " + SystemKeyName(VK_F5)));
    }

    hotkey_testing::TempProgramFolder folder;
    MessageRecorder messages;
    FieldsForm form;
    hotkeys::RKHotKey& field = form.RKHotKey1;
    hotkeys::RKHotKey& other = form.RKHotKey2;
};

//--- Capture through the system's keyboard queue

TEST_F(Field, CapturesCtrlAAndKeepsItAfterRelease) {
    EXPECT_EQ(WindowText(field.txtHotKey()), L"无");
    Press({VK_CONTROL});
    ASSERT_TRUE(Shows(L"Ctrl + "));
    Press({'A', -'A', -VK_CONTROL});
    ASSERT_TRUE(Shows(L"Ctrl + " + SystemKeyName('A')));
    ASSERT_TRUE(DrainInput());
    EXPECT_EQ(field.Text(), L"Ctrl + A");
    EXPECT_EQ(field.KeyCode(), 'A');
    EXPECT_EQ(field.ModKeyCode(), MOD_CONTROL);
}

TEST_F(Field, ModifierAloneResetsOnRelease) {
    Press({VK_CONTROL});
    ASSERT_TRUE(Shows(L"Ctrl + "));
    Press({-VK_CONTROL});
    ASSERT_TRUE(Shows(L"无"));
    EXPECT_EQ(field.ModKeyCode(), 0);
}

TEST_F(Field, PrefixesInFixedOrderGiveMask7) {
    Press({VK_SHIFT, VK_MENU, VK_CONTROL, VK_F5, -VK_F5, -VK_CONTROL, -VK_MENU, -VK_SHIFT});
    ASSERT_TRUE(Shows(L"Ctrl + Alt + Shift + " + SystemKeyName(VK_F5)));
    EXPECT_EQ(field.KeyCode(), VK_F5);
    EXPECT_EQ(field.ModKeyCode(), 7);
}

TEST_F(Field, ArrowKeysAreNamedAsArrowsNotAsTheKeypad) {
    Chord({VK_UP});
    ASSERT_TRUE(WaitUntil([&] { return field.KeyCode() == VK_UP; }));
    char keypad[64] = {};
    GetKeyNameTextA(static_cast<LONG>(MapVirtualKeyA(VK_UP, MAPVK_VK_TO_VSC) << 16), keypad, 64);
    char arrow[64] = {};
    GetKeyNameTextA(static_cast<LONG>(MapVirtualKeyA(VK_UP, MAPVK_VK_TO_VSC) << 16 | 1 << 24), arrow, 64);
    ASSERT_STRNE(keypad, arrow);
    std::wstring expected;
    for (const char* p = arrow; *p; ++p)
        expected.push_back(static_cast<unsigned char>(*p));
    EXPECT_EQ(WindowText(field.txtHotKey()), expected);
}

TEST_F(Field, LettersAreNeverInsertedAndNoKeyClearsTheField) {
    Press({'Q', -'Q'});
    ASSERT_TRUE(Shows(SystemKeyName('Q')));
    EXPECT_EQ(field.ModKeyCode(), 0);
    for (UINT key : {VK_BACK, VK_DELETE, VK_ESCAPE, VK_RETURN}) {
        Chord({static_cast<int>(key)});
        ASSERT_TRUE(WaitUntil([&] { return field.KeyCode() == static_cast<int32_t>(key); })) << key;
    }
    // The edit box never saw a character: the text is only ever the last key's name.
    EXPECT_EQ(WindowText(field.txtHotKey()), SystemKeyName(VK_RETURN));
}

TEST_F(Field, AppsKeyChangesNothingAndRaisesNoEvent) {
    CaptureCtrlF5();
    int events = 0;
    field.events.KeyDown = [&](int16_t&, int16_t&) { ++events; };
    field.events.KeyUp = [&](int16_t&, int16_t&) { ++events; };
    Chord({VK_APPS});
    ASSERT_TRUE(DrainInput());
    EXPECT_EQ(field.KeyCode(), VK_F5);
    EXPECT_EQ(field.Text(), L"Ctrl + " + SystemKeyName(VK_F5));
    EXPECT_EQ(events, 1) << "only the marker key's release reaches the field";
}

TEST_F(Field, KeyDownHandlerMayChangeTheKeyInPlace) {
    field.events.KeyDown = [](int16_t& key, int16_t& shift) {
        if (key == 'A') key = VK_F5, shift = 0;
    };
    Chord({'A'});
    ASSERT_TRUE(WaitUntil([&] { return field.KeyCode() == VK_F5; }));
    EXPECT_EQ(WindowText(field.txtHotKey()), SystemKeyName(VK_F5));
}

bool g_menuOpened = false;
void CALLBACK EndAnyMenu(HWND, UINT, UINT_PTR, DWORD) {
    if (FindWindowW(L"#32768", nullptr)) {
        g_menuOpened = true;
        EndMenu();
    }
}

TEST_F(Field, NoContextMenuOnARightClick) {
    // A menu would run its own modal loop; a timer inside it records that it opened and ends it.
    g_menuOpened = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, EndAnyMenu);
    RECT r;
    GetWindowRect(field.txtHotKey(), &r);
    SendMessageW(field.txtHotKey(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(field.txtHotKey()),
                 MAKELPARAM(r.left + 5, r.top + 5));
    SendMessageW(field.txtHotKey(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageW(field.txtHotKey(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    KillTimer(nullptr, timer);
    EXPECT_FALSE(g_menuOpened);
}

TEST_F(Field, ResizingTheControlResizesTheEditBoxToFillIt) {
    SetWindowPos(field.hwnd(), nullptr, 0, 0, 150, 40, SWP_NOMOVE | SWP_NOZORDER);
    RECT box, edit;
    GetClientRect(field.hwnd(), &box);
    GetWindowRect(field.txtHotKey(), &edit);
    MapWindowPoints(nullptr, field.hwnd(), reinterpret_cast<POINT*>(&edit), 2);
    EXPECT_EQ(edit.left, 0);
    EXPECT_EQ(edit.top, 0);
    EXPECT_EQ(edit.right, box.right);
    EXPECT_EQ(edit.bottom, box.bottom);
    EXPECT_EQ(box.right, 150);
}

//--- Registration with the system

TEST_F(Field, EnabledCombinationIsRegisteredAndRaisesOnRealInput) {
    CaptureCtrlF5();
    int pressed = 0;
    field.events.HotKeyPressed = [&] { ++pressed; };
    field.SetHotKeyEnabled(true);
    ASSERT_TRUE(field.HotKeyEnabled());
    HotKeyProbe probe;
    EXPECT_FALSE(probe.Register(MOD_CONTROL, VK_F5)) << "the system holds the combination";

    SetFocus(nullptr);
    Chord({VK_CONTROL, VK_F5});
    ASSERT_TRUE(WaitUntil([&] { return pressed == 1; }));

    // The same value again: no second RegisterHotKey (which the system would refuse), no message.
    field.SetHotKeyEnabled(true);
    EXPECT_TRUE(field.HotKeyEnabled());
    EXPECT_TRUE(messages.shown.empty());

    field.SetHotKeyEnabled(false);
    EXPECT_FALSE(field.HotKeyEnabled());
    EXPECT_TRUE(probe.Register(MOD_CONTROL, VK_F5)) << "released";
    probe.Unregister();
    field.SetHotKeyEnabled(false);
    EXPECT_TRUE(messages.shown.empty());
}

//--- Mouse buttons

// A press and release of a mouse button as the mouse makes it, at the pointer: XBUTTON1 and XBUTTON2
// are the side buttons, any other value a flag pair (MOUSEEVENTF_MIDDLEDOWN...).
void MouseButton(DWORD downFlag, DWORD upFlag, DWORD sideButton = 0) {
    INPUT in[2] = {};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.mouseData = sideButton;
    }
    in[0].mi.dwFlags = downFlag;
    in[1].mi.dwFlags = upFlag;
    SendInput(2, in, sizeof(INPUT));
}
void SideButton(DWORD which) {
    MouseButton(MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, which);
}

void PointAt(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    WaitUntil([&] {
        POINT p{};
        return GetCursorPos(&p) && WindowFromPoint(p) == hwnd;
    });
}

const ShownMessage kMouseRefused{L"鼠标左键和右键不能作热键，请换一个热键。", L"错误", kError};

// Clicked on the field, the middle and side buttons are its combination, with the modifiers held, as
// a key would be; the left and right ones are refused and change nothing; the keys still capture.
TEST_F(Field, MouseButtonsClickedOnTheFieldAreCaptured) {
    PointAt(field.txtHotKey());
    MouseButton(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
    ASSERT_TRUE(Shows(L"鼠标中键"));
    EXPECT_EQ(field.KeyCode(), 4);
    EXPECT_EQ(field.ModKeyCode(), 0);
    Press({VK_CONTROL});
    SideButton(XBUTTON1);
    Press({-VK_CONTROL});
    ASSERT_TRUE(Shows(L"Ctrl + 鼠标侧键1"));
    EXPECT_EQ(field.KeyCode(), 5);
    EXPECT_EQ(field.ModKeyCode(), 2);
    SideButton(XBUTTON2);
    ASSERT_TRUE(Shows(L"鼠标侧键2"));
    EXPECT_EQ(field.KeyCode(), 6);
    EXPECT_TRUE(messages.shown.empty());

    MouseButton(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kMouseRefused});
    EXPECT_EQ(WindowText(field.txtHotKey()), L"鼠标侧键2");
    EXPECT_EQ(field.KeyCode(), 6);
    ASSERT_TRUE(field.SaveSettings());
    const std::string stored = folder.Read(L"setting.ini");
    EXPECT_NE(stored.find("RKHotKey1KeyCode=6\r\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("RKHotKey1ModKeyCode=0\r\n"), std::string::npos) << stored;

    // A left click with a modifier asks for a hotkey too (alone it is the click that reaches the field);
    // the modifier pressed and released in the field clears it, as the keys do.
    Press({VK_SHIFT});
    MouseButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    Press({-VK_SHIFT});
    MouseButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(DrainInput());
    EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{kMouseRefused, kMouseRefused}));
    CaptureCtrlF5();
}

// A window of this test that counts the side buttons' presses and releases reaching it.
class ButtonTarget {
  public:
    ButtonTarget()
        : hwnd_(CreateWindowExW(WS_EX_TOPMOST,
                                L"STATIC",
                                L"",
                                WS_POPUP | WS_VISIBLE | SS_NOTIFY,
                                600,
                                500,
                                200,
                                150,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr)) {
        SetWindowSubclass(hwnd_, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~ButtonTarget() {
        RemoveWindowSubclass(hwnd_, Proc, 1);
        DestroyWindow(hwnd_);
    }
    HWND hwnd() const { return hwnd_; }
    int seen = 0;

  private:
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
        if (m == WM_XBUTTONDOWN || m == WM_XBUTTONUP) ++reinterpret_cast<ButtonTarget*>(self)->seen;
        return DefSubclassProc(h, m, w, l);
    }
    HWND hwnd_;
};

// Switched on, the button fires the hotkey and reaches no window, press nor release; with other
// modifiers, switched off, or once the field is gone, it is the user's button again.
TEST_F(Field, AMouseHotKeyFiresAndItsButtonReachesNoWindow) {
    PointAt(field.txtHotKey());
    SideButton(XBUTTON1);
    ASSERT_TRUE(Shows(L"鼠标侧键1"));
    int pressed = 0;
    field.events.HotKeyPressed = [&] { ++pressed; };
    field.SetHotKeyEnabled(true);
    ASSERT_TRUE(field.HotKeyEnabled());
    other.SetHotKeyEnabled(false);

    ButtonTarget target;
    PointAt(target.hwnd());
    SideButton(XBUTTON1);
    ASSERT_TRUE(WaitUntil([&] { return pressed == 1; }));
    ASSERT_TRUE(DrainInput());
    EXPECT_EQ(target.seen, 0);

    Press({VK_SHIFT});
    SideButton(XBUTTON1);
    Press({-VK_SHIFT});
    ASSERT_TRUE(WaitUntil([&] { return target.seen == 2; }));
    EXPECT_EQ(pressed, 1);
    SideButton(XBUTTON2);
    ASSERT_TRUE(WaitUntil([&] { return target.seen == 4; }));

    field.SetHotKeyEnabled(false);
    SideButton(XBUTTON1);
    ASSERT_TRUE(WaitUntil([&] { return target.seen == 6; }));
    field.SetHotKeyEnabled(true);
    ASSERT_TRUE(field.HotKeyEnabled());
    form.Unload();
    HotKeyProbe probe;
    EXPECT_TRUE(rt::mouse_hotkeys::Register(0, VK_XBUTTON1, probe.hwnd(), 7)) << "it ended with its window";
    rt::mouse_hotkeys::Unregister(probe.hwnd(), 7);
    EXPECT_EQ(pressed, 1);
}

// Two fields cannot hold one mouse combination, as with keys.
TEST_F(Field, ASecondFieldWithTheSameMouseButtonIsRefused) {
    PointAt(field.txtHotKey());
    MouseButton(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
    ASSERT_TRUE(Shows(L"鼠标中键"));
    PointAt(other.txtHotKey());
    MouseButton(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(other.txtHotKey()) == L"鼠标中键"; }));
    field.SetHotKeyEnabled(true);
    ASSERT_TRUE(field.HotKeyEnabled());
    other.SetHotKeyEnabled(true);
    EXPECT_FALSE(other.HotKeyEnabled());
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kConflict});
}

TEST_F(Field, SwitchingOnWithoutAKeyShowsTheMessage) {
    field.SetHotKeyEnabled(true);
    EXPECT_FALSE(field.HotKeyEnabled());
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kNoHotKey});
    EXPECT_EQ(field.Text(), L"无");
}

TEST_F(Field, SecondFieldWithTheSameCombinationIsRefusedAndCleared) {
    CaptureCtrlF5();
    FocusField(form, other);
    Chord({VK_CONTROL, VK_F5});
    ASSERT_TRUE(WaitUntil([&] { return other.KeyCode() == VK_F5; }));

    field.SetHotKeyEnabled(true);
    // The message box is open while the field still shows the combination.
    std::wstring textWhileOpen;
    messages.whileOpen = [&] { textWhileOpen = other.Text(); };
    other.SetHotKeyEnabled(true);
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kConflict});
    EXPECT_EQ(textWhileOpen, L"Ctrl + " + SystemKeyName(VK_F5));
    EXPECT_FALSE(other.HotKeyEnabled());
    EXPECT_EQ(other.Text(), L"无");
    EXPECT_EQ(other.KeyCode(), 0);
    EXPECT_EQ(other.ModKeyCode(), 0);
    EXPECT_TRUE(field.HotKeyEnabled());
}

TEST_F(Field, NewCombinationReleasesTheOldRegistrationSilently) {
    CaptureCtrlF5();
    int pressed = 0;
    field.events.HotKeyPressed = [&] { ++pressed; };
    field.SetHotKeyEnabled(true);
    Chord({VK_F6});
    ASSERT_TRUE(WaitUntil([&] { return field.KeyCode() == VK_F6; }));
    EXPECT_FALSE(field.HotKeyEnabled());
    SetFocus(nullptr);
    Chord({VK_CONTROL, VK_F5});
    ASSERT_TRUE(DrainInput());
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(messages.shown.empty());
}

// The system takes the main key of another field's hotkey: this field sees only Ctrl go down and up.
TEST_F(Field, AnotherFieldsHotKeyPressedInTheFieldKeepsItsCombination) {
    CaptureCtrlF5();
    field.SetHotKeyEnabled(true);
    FocusField(form, other);
    Chord({VK_CONTROL, VK_F6});
    ASSERT_TRUE(WaitUntil([&] { return other.KeyCode() == VK_F6; }));
    other.SetHotKeyEnabled(true);
    ASSERT_TRUE(other.HotKeyEnabled());
    int pressed = 0;
    other.events.HotKeyPressed = [&] { ++pressed; };

    FocusField(form, field);
    Chord({VK_CONTROL, VK_F6});
    ASSERT_TRUE(WaitUntil([&] { return pressed == 1; }));
    ASSERT_TRUE(DrainInput());
    EXPECT_EQ(field.Text(), L"Ctrl + " + SystemKeyName(VK_F5));
    EXPECT_EQ(field.KeyCode(), VK_F5);
    EXPECT_EQ(field.ModKeyCode(), MOD_CONTROL);
    EXPECT_TRUE(field.HotKeyEnabled());
    HotKeyProbe probe;
    EXPECT_FALSE(probe.Register(MOD_CONTROL, VK_F5)) << "registered again";

    // Another program's hotkey: its message goes elsewhere, the field sees only the key-up.
    HotKeyProbe program;
    ASSERT_TRUE(program.Register(MOD_CONTROL | MOD_SHIFT, VK_F7));
    Chord({VK_CONTROL, VK_SHIFT, VK_F7});
    ASSERT_TRUE(DrainInput());
    EXPECT_EQ(field.Text(), L"Ctrl + " + SystemKeyName(VK_F5));
    EXPECT_TRUE(field.HotKeyEnabled());
    EXPECT_TRUE(messages.shown.empty());
}

// Alt+Tab or the Win key: the focus goes while only a modifier is held in the field.
TEST_F(Field, FocusLeavingMidCaptureKeepsTheCombination) {
    FieldsForm elsewhere;
    const struct {
        const char* label;
        std::function<void()> moveFocus;
    } moves[] = {
        {"another window", [&] { FocusField(elsewhere, elsewhere.RKHotKey1); }},
        {"the other field", [&] { FocusField(form, other); }},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.label);
        FocusField(form, field);
        CaptureCtrlF5();
        ASSERT_TRUE(DrainInput());
        field.SetHotKeyEnabled(true);
        Press({VK_MENU});
        ASSERT_TRUE(Shows(L"Alt + "));
        EXPECT_FALSE(field.HotKeyEnabled());
        move.moveFocus();
        Press({-VK_MENU});
        ASSERT_TRUE(DrainInput());
        EXPECT_EQ(WindowText(field.txtHotKey()), L"Ctrl + " + SystemKeyName(VK_F5));
        EXPECT_EQ(field.KeyCode(), VK_F5);
        EXPECT_EQ(field.ModKeyCode(), MOD_CONTROL);
        EXPECT_TRUE(field.HotKeyEnabled());
        HotKeyProbe probe;
        EXPECT_FALSE(probe.Register(MOD_CONTROL, VK_F5)) << "registered again";
        field.SetHotKeyEnabled(false);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Field, ModifierPressedAndReleasedInTheFieldStillClearsIt) {
    CaptureCtrlF5();
    field.SetHotKeyEnabled(true);
    Chord({VK_CONTROL});
    ASSERT_TRUE(Shows(L"无"));
    FocusField(form, other);
    EXPECT_EQ(WindowText(field.txtHotKey()), L"无");
    EXPECT_EQ(field.KeyCode(), 0);
    EXPECT_FALSE(field.HotKeyEnabled());
    HotKeyProbe probe;
    EXPECT_TRUE(probe.Register(MOD_CONTROL, VK_F5));
}

TEST_F(Field, HiddenWindowIsAHookedDialogWindow) {
    HWND window = field.hotKeyWindow();
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    EXPECT_STREQ(cls, L"#32770");
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_NE(window, other.hotKeyWindow());
    EXPECT_EQ(GetPropA(window, "Object"), static_cast<hotkeys::Module4::HotKeyTarget*>(&field));
    EXPECT_NE(GetPropA(field.txtHotKey(), "WinProc"), nullptr);
}

TEST_F(Field, EditBoxStaysAUnicodeWindowUnderItsHook) {
    HWND edit = field.txtHotKey();
    EXPECT_TRUE(IsWindowUnicode(edit));
    EXPECT_NE(GetPropW(edit, L"WinProc"), nullptr);
    EXPECT_EQ(SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(5, 5)), 0);
    EXPECT_EQ(WindowText(edit), L"无");
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"键丂\u0E44"));
    EXPECT_EQ(WindowText(edit), L"键丂\u0E44") << "no code page between the field and its box";
}

// Looks at each window as it is destroyed: the hooks must be gone by then.
struct DestroyWatch {
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        const auto* msg = reinterpret_cast<CWPSTRUCT*>(lp);
        if (code == HC_ACTION && msg->message == WM_DESTROY) {
            for (auto& seen : instance->windows)
                if (seen.hwnd == msg->hwnd) {
                    seen.destroyed = true;
                    seen.object = GetPropA(msg->hwnd, "Object");
                    seen.winProc = GetPropA(msg->hwnd, "WinProc");
                }
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    struct Seen {
        HWND hwnd;
        bool destroyed = false;
        HANDLE object = nullptr, winProc = nullptr;
    };
    static DestroyWatch* instance;
    std::vector<Seen> windows;
};
DestroyWatch* DestroyWatch::instance = nullptr;

TEST_F(Field, UnloadingTheHostEndsRegistrationsAndRemovesTheHooks) {
    CaptureCtrlF5();
    int pressed = 0;
    field.events.HotKeyPressed = [&] { ++pressed; };
    field.SetHotKeyEnabled(true);
    ASSERT_TRUE(field.HotKeyEnabled());

    DestroyWatch watch;
    DestroyWatch::instance = &watch;
    watch.windows = {{field.hotKeyWindow()}, {field.txtHotKey()}, {other.hotKeyWindow()}};
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, DestroyWatch::Hook, nullptr, GetCurrentThreadId());
    form.Unload();
    UnhookWindowsHookEx(hook);
    for (const auto& seen : watch.windows) {
        EXPECT_TRUE(seen.destroyed);
        EXPECT_EQ(seen.object, nullptr);
        EXPECT_EQ(seen.winProc, nullptr);
        EXPECT_FALSE(IsWindow(seen.hwnd));
    }

    Chord({VK_CONTROL, VK_F5});
    ASSERT_TRUE(DrainInput());
    EXPECT_EQ(pressed, 0);
    HotKeyProbe probe;
    EXPECT_TRUE(probe.Register(MOD_CONTROL, VK_F5)) << "the registration ended with its window";
    EXPECT_EQ(field.hotKeyWindow(), nullptr);
}

TEST(FieldObject, GoingWhileItsWindowExistsLeavesNoHookBehind) {
    hotkey_testing::TempProgramFolder folder;
    auto form = std::make_unique<FieldsForm>();
    form->Load();
    HWND edit = form->RKHotKey1.txtHotKey();
    HWND hidden = form->RKHotKey1.hotKeyWindow();
    form->RKHotKey1.SetHotKeyEnabled(false);
    form.reset();
    EXPECT_FALSE(IsWindow(hidden));
    EXPECT_FALSE(IsWindow(edit));
}

//--- Properties

TEST(FieldProperties, FreshFieldStoresNothingAndChangesAreStored) {
    hotkey_testing::TempProgramFolder folder;
    FieldsForm form(rt::PropertyBag{}, hotkeys::Hosting::Designer);
    auto& f = form.RKHotKey1;
    form.Load();
    rt::PropertyBag bag;
    f.WriteProperties(bag);
    EXPECT_TRUE(bag.empty());
    EXPECT_EQ(f.INIFileName(), L"set.ini");
    EXPECT_EQ(f.SettingLocation(), 0);
    EXPECT_EQ(f.RegKeyName(), L"RKHotKey");
    EXPECT_EQ(f.BackColor(), 0x80000005u);
    EXPECT_EQ(f.ForeColor(), 0x80000008u);
    EXPECT_EQ(f.BorderStyle(), 1);
    EXPECT_EQ(f.Appearance(), 1);
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(f.Font(), (base::FontDesc{u"宋体", 9, 400, 134}));
    EXPECT_EQ(f.Text(), L"无");

    f.SetBackColor(0x00FF0000);
    f.SetBorderStyle(0);
    f.SetToolTipText(L"tip");
    f.SetEnabled(false);
    f.SetINIFileName(L"other.ini");
    f.SetSettingLocation(0);  // equal to its default: marked, yet not stored
    f.WriteProperties(bag);
    EXPECT_EQ(bag.size(), 5u);
    EXPECT_EQ(bag.Read<uint32_t>(u"backcolor", 0), 0x00FF0000u);
    EXPECT_EQ(bag.Read<int32_t>(u"BorderStyle", 1), 0);
    EXPECT_EQ(bag.Read<std::u16string>(u"ToolTipText", u""), u"tip");
    EXPECT_FALSE(bag.Read<bool>(u"Enabled", true));
    EXPECT_EQ(bag.Read<std::u16string>(u"INIFileName", u""), u"other.ini");
    EXPECT_EQ(f.changedProperties(), (std::set<std::wstring>{L"BackColor", L"BorderStyle", L"ToolTipText", L"Enabled",
                                                             L"INIFileName", L"SettingLocation"}));

    // Applied to the edit box at once.
    EXPECT_FALSE(IsWindowEnabled(f.txtHotKey()));
    EXPECT_EQ(GetWindowLongPtrW(f.txtHotKey(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(GetWindowLongPtrW(f.txtHotKey(), GWL_STYLE) & WS_BORDER, 0);
    f.SetBorderStyle(1);
    f.SetAppearance(0);
    EXPECT_NE(GetWindowLongPtrW(f.txtHotKey(), GWL_STYLE) & WS_BORDER, 0);
}

TEST(FieldProperties, StoredLayoutIsReadEachTimeTheWindowIsCreated) {
    hotkey_testing::TempProgramFolder folder;
    FieldsForm form(
        rt::PropertyBag{{u"bordersTYLE", int32_t{0}}, {u"Enabled", false}, {u"Text", std::u16string(u"F9")}},
        hotkeys::Hosting::Designer);
    auto& f = form.RKHotKey1;
    form.Load();
    EXPECT_EQ(f.BorderStyle(), 0);
    EXPECT_FALSE(IsWindowEnabled(f.txtHotKey()));
    EXPECT_EQ(f.Text(), L"F9") << "a designer shows the stored text";
    EXPECT_EQ(f.hotKeyWindow(), nullptr) << "nor does it make a hotkey window";
    f.SetEnabled(true);
    form.Unload();
    form.Load();
    EXPECT_FALSE(f.Enabled()) << "a change at run time lasts as long as the window";
    EXPECT_TRUE(f.changedProperties().empty());
}

TEST(FieldProperties, StoreSettingsCannotBeSetWhileRunning) {
    hotkey_testing::TempProgramFolder folder;
    FieldsForm form;
    auto& f = form.RKHotKey1;
    form.Load();
    const auto expect382 = [](auto&& set) {
        try {
            set();
            ADD_FAILURE() << "no error";
        } catch (const rt::FormError& e) {
            EXPECT_EQ(e.number(), 382);
        }
    };
    expect382([&] { f.SetINIFileName(L"x.ini"); });
    expect382([&] { f.SetSettingLocation(1); });
    expect382([&] { f.SetRegKeyName(L"Other"); });
    EXPECT_EQ(f.INIFileName(), L"setting.ini");
    EXPECT_EQ(f.SettingLocation(), 0);
    EXPECT_EQ(f.RegKeyName(), L"RKHotKey");
    EXPECT_TRUE(f.changedProperties().empty());
}

}  // namespace
