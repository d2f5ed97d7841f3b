#include "hotkeys/hotkey_hooks_win.h"

#include <gtest/gtest.h>

#include "win32_test_support.h"

namespace {

struct CountingTarget : hotkeys::Module4::HotKeyTarget {
    void RaiseEvents() override { ++raised; }
    int raised = 0;
};

struct DialogWindow {
    DialogWindow() : hwnd(CreateWindowExA(0, "#32770", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)) {}
    ~DialogWindow() { DestroyWindow(hwnd); }
    HWND hwnd;
};

TEST(HotKeyWindowHook, RaisesOnWmHotKeyAndKeepsTheDialogBehaviourOtherwise) {
    DialogWindow hooked, plain;
    const LONG_PTR original = GetWindowLongPtrA(hooked.hwnd, GWLP_WNDPROC);
    CountingTarget target;
    {
        hotkeys::Module4::HotKeyWindowHook hook(hooked.hwnd, &target);
        EXPECT_EQ(GetPropA(hooked.hwnd, "Object"), static_cast<hotkeys::Module4::HotKeyTarget*>(&target));
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(hooked.hwnd, "WinProc")), original);
        EXPECT_EQ(GetWindowLongPtrA(hooked.hwnd, GWLP_WNDPROC),
                  reinterpret_cast<LONG_PTR>(&hotkeys::Module4::HotKeyWndProc));

        // Any identifier and key data raise the event, and the answer is 0.
        EXPECT_EQ(SendMessageA(hooked.hwnd, WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL, VK_F5)), 0);
        EXPECT_EQ(SendMessageA(hooked.hwnd, WM_HOTKEY, 99, 0), 0);
        EXPECT_EQ(target.raised, 2);

        // Other messages get the dialog class's own answers.
        EXPECT_EQ(SendMessageA(hooked.hwnd, DM_GETDEFID, 0, 0), SendMessageA(plain.hwnd, DM_GETDEFID, 0, 0));
        EXPECT_NE(SendMessageA(hooked.hwnd, DM_GETDEFID, 0, 0), 0);
        SendMessageA(hooked.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("title"));
        char text[16] = {};
        EXPECT_EQ(SendMessageA(hooked.hwnd, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text)), 5);
        EXPECT_STREQ(text, "title");
    }
    EXPECT_EQ(GetWindowLongPtrA(hooked.hwnd, GWLP_WNDPROC), original);
    EXPECT_EQ(GetPropA(hooked.hwnd, "Object"), nullptr);
    EXPECT_EQ(GetPropA(hooked.hwnd, "WinProc"), nullptr);
    SendMessageA(hooked.hwnd, WM_HOTKEY, 1, 0);
    EXPECT_EQ(target.raised, 2);
}

// An inner procedure under the edit box hook shows which messages get through.
UINT g_lastInner = 0;
WNDPROC g_editProc = nullptr;
LRESULT CALLBACK InnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    g_lastInner = msg;
    return CallWindowProcW(g_editProc, hwnd, msg, wp, lp);
}

TEST(EditBoxHook, SwallowsTheContextMenuOnEachHookedBox) {
    HWND a = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    HWND b = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    g_editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InnerProc)));
    SetWindowLongPtrW(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InnerProc));
    const LONG_PTR inner = GetWindowLongPtrA(a, GWLP_WNDPROC);
    {
        hotkeys::Module4::EditBoxHook hookA(a), hookB(b);
        EXPECT_NE(GetPropA(a, "WinProc"), nullptr);
        for (HWND edit : {a, b}) {
            g_lastInner = 0;
            EXPECT_EQ(SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(5, 5)), 0);
            EXPECT_EQ(g_lastInner, 0u);
            SetWindowTextW(edit, L"Ctrl + F5");
            EXPECT_EQ(g_lastInner, static_cast<UINT>(WM_SETTEXT));
            EXPECT_EQ(testing_support::WindowText(edit), L"Ctrl + F5");
        }
    }
    EXPECT_EQ(GetWindowLongPtrA(a, GWLP_WNDPROC), inner);
    EXPECT_EQ(GetPropA(a, "WinProc"), nullptr);
    EXPECT_EQ(GetPropA(b, "WinProc"), nullptr);
    DestroyWindow(a);
    DestroyWindow(b);
}

}  // namespace
