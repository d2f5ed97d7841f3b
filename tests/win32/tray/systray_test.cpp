#include "tray/systray_win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "resources/resource_ids.h"
#include "runtime/form_win.h"
#include "runtime/text_win.h"
#include "texts/texts.h"
#include "tests/common/tray/notify_record32.h"
#include "tray/tray_test_support.h"
#include "win32_test_support.h"

namespace {

using testing_support::NotifyCall;
using testing_support::NotifyRecorder;

class Host : public rt::Form {
  public:
    explicit Host(rt::PropertyBag stored = {{u"Icon", int32_t{IDI_VORLIM}}, {u"ToolTipText", u"Vorlim"}})
        : rt::Form(rt::FormDesign{L"tray host", 3000, 2000}), tray(*this, {5040, 3720, 240, 240}, std::move(stored)) {}
    tray::OnSystray tray;
};

class TrayIcon : public testing::Test {
  protected:
    TrayIcon() { host.Load(); }
    NotifyRecorder notify;
    Host host;
    tray::OnSystray& tray = host.tray;
};

TEST_F(TrayIcon, AddsOnceAndDeletesOnce) {
    tray.SetVisible(true);
    tray.SetVisible(true);
    EXPECT_EQ(NotifyRecorder::Count(NIM_ADD), 1);
    tray.SetVisible(false);
    tray.SetVisible(false);
    EXPECT_EQ(NotifyRecorder::Count(NIM_DELETE), 1);
    EXPECT_EQ(NotifyRecorder::calls().size(), 2u);
}

#ifndef _WIN64
TEST_F(TrayIcon, AddSendsTheEightyEightByteRecord) {
    tray.SetVisible(true);
    ASSERT_EQ(NotifyRecorder::calls().size(), 1u);
    const auto& sent = NotifyRecorder::calls()[0].record;
    tray::IconIdSequence ids;
    const auto expected =
        tray_testing::EncodeNotifyRecord32({static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tray.existingHwnd())),
                                            ids.Next(), NIF_MESSAGE | NIF_ICON | NIF_TIP, 0x200,
                                            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tray.Icon())), "Vorlim"},
                                           tray::IsGbkLeadByte);
    ASSERT_EQ(sizeof(NOTIFYICONDATAA) >= 88, true);
    EXPECT_EQ(std::memcmp(&sent, expected.data(), 88), 0);
    EXPECT_NE(tray.Icon(), nullptr);
}
#endif

TEST_F(TrayIcon, EveryAddDrawsANewIdAndLaterCallsReuseIt) {
    tray.SetVisible(true);
    const UINT first = NotifyRecorder::calls().back().record.uID;
    tray.SetToolTipText(L"  changed tip  ");
    EXPECT_EQ(tray.ToolTipText(), L"changed tip");
    EXPECT_EQ(NotifyRecorder::calls().back().message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(NotifyRecorder::calls().back().record.uID, first);
    EXPECT_EQ(NotifyRecorder::calls().back().record.uFlags, static_cast<UINT>(NIF_TIP));
    tray.SetVisible(false);
    EXPECT_EQ(NotifyRecorder::calls().back().record.uID, first);
    tray.SetVisible(true);
    const UINT second = NotifyRecorder::calls().back().record.uID;
    EXPECT_NE(second, first);
    EXPECT_GE(second, 1u);
    EXPECT_LE(second, 65535u);
    EXPECT_EQ(NotifyRecorder::calls().back().record.hWnd, tray.existingHwnd());
}

TEST_F(TrayIcon, TipWhileHiddenIsStoredAndRefusedByTheShell) {
    tray.SetToolTipText(L"hidden tip");
    ASSERT_EQ(NotifyRecorder::calls().size(), 1u);
    EXPECT_EQ(NotifyRecorder::calls()[0].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_FALSE(tray.Visible());
    tray.SetVisible(true);
    EXPECT_STREQ(NotifyRecorder::calls().back().record.szTip, "hidden tip");
}

TEST_F(TrayIcon, LongTipIsCutToTheField) {
    tray.SetToolTipText(std::wstring(40, L'温'));  // 80 bytes in code page 936
    const auto& tip = NotifyRecorder::calls().back().record.szTip;
    EXPECT_EQ(std::strlen(tip), 62u) << "31 whole characters and a NUL";
    EXPECT_EQ(std::string(tip), rt::ToAnsi(std::wstring(31, L'温')));
}

TEST_F(TrayIcon, NoIconWhileShownRemovesIt) {
    tray.SetVisible(true);
    tray.SetIcon(nullptr);
    EXPECT_FALSE(tray.Visible());
    EXPECT_EQ(NotifyRecorder::calls().back().message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(TrayIcon, CallbacksAreDecodedIntoEvents) {
    int doubles = 0, moves = 0, rights = 0;
    int16_t button = 0;
    tray.DoubleClick = [&] { ++doubles; };
    tray.IconMouseMove = [&] { ++moves; };
    tray.RightClick = [&](int16_t& b) {
        ++rights;
        button = b;
    };
    HWND h = tray.existingHwnd();
    for (LPARAM m : {0x201, 0x202, 0x203, 0x202, 0x204, 0x205, 0x207, 0x208, 0x200, 0x200, 0x206, 0x209})
        SendMessageW(h, 0x200, 0, m);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(button, 2);
    EXPECT_EQ(moves, 2);
}

TEST_F(TrayIcon, TheInstanceDeletesItsIconWhenItGoes) {
    {
        Host other;
        other.Load();
        other.tray.SetVisible(true);
    }
    EXPECT_EQ(NotifyRecorder::calls().back().message, static_cast<DWORD>(NIM_DELETE));
    // Also when the icon was never shown: one delete, refused by the shell.
    host.Unload();
    EXPECT_EQ(NotifyRecorder::calls().back().message, static_cast<DWORD>(NIM_DELETE));
}

TEST(TrayIconProperties, LoadAsStoredAndSaveOnlyWhatDiffers) {
    NotifyRecorder notify;
    {
        // A stored Visible of True and an untrimmed tip go in as they are, with no call.
        Host host({{u"visible", true}, {u"TOOLTIPTEXT", u"  spaced  "}});
        host.Load();
        EXPECT_TRUE(host.tray.Visible());
        EXPECT_EQ(host.tray.ToolTipText(), L"  spaced  ");
        EXPECT_EQ(host.tray.Icon(), nullptr);
        EXPECT_TRUE(NotifyRecorder::calls().empty());
        host.tray.SetVisible(true);
        EXPECT_TRUE(NotifyRecorder::calls().empty()) << "already True: nothing at all";
    }
    Host fresh(rt::PropertyBag{});
    fresh.Load();
    rt::PropertyBag saved;
    fresh.tray.WriteProperties(saved);
    EXPECT_TRUE(saved.empty()) << "a fresh instance stores nothing";
    EXPECT_EQ(fresh.tray.ToolTipText(), L"托盘图标");

    Host main;
    main.Load();
    main.tray.WriteProperties(saved);
    EXPECT_EQ(saved.Read<int32_t>(u"Icon", 0), IDI_VORLIM);
    EXPECT_EQ(saved.Read<std::u16string>(u"ToolTipText", u""), u"Vorlim");
    EXPECT_FALSE(saved.Contains(u"Visible"));
}

TEST_F(TrayIcon, ComesBackWhenTheShellRestarts) {
    tray.SetVisible(true);
    SendMessageW(host.hwnd(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_EQ(NotifyRecorder::Count(NIM_ADD), 2);
    EXPECT_EQ(NotifyRecorder::calls()[0].record.uID, NotifyRecorder::calls()[1].record.uID);
}

// A modify leaves only its own flag in the record; the icon that comes back must still answer its
// callbacks and show the current picture and tip.
TEST_F(TrayIcon, ComesBackWholeAfterATipOrIconChange) {
    const HICON own = tray.Icon(), other = LoadIconW(nullptr, IDI_APPLICATION);  // a shared icon
    const struct {
        const char* change;
        std::function<void()> apply;
        const char* tip;
    } cases[] = {
        {"tip", [&] { tray.SetToolTipText(L"new tip"); }, "new tip"},
        {"icon", [&] { tray.SetIcon(other); }, "Vorlim"},
        {"tip and icon",
         [&] {
             tray.SetIcon(other);
             tray.SetToolTipText(L"both");
         },
         "both"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        tray.SetToolTipText(L"Vorlim");
        tray.SetVisible(true);
        const UINT id = NotifyRecorder::calls().back().record.uID;
        c.apply();
        SendMessageW(host.hwnd(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        const NotifyCall& readd = NotifyRecorder::calls().back();
        EXPECT_EQ(readd.message, static_cast<DWORD>(NIM_ADD));
        EXPECT_EQ(readd.record.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
        EXPECT_EQ(readd.record.uCallbackMessage, 0x200u);
        EXPECT_EQ(readd.record.hIcon, tray.Icon());
        EXPECT_STREQ(readd.record.szTip, c.tip);
        EXPECT_EQ(readd.record.uID, id);
        EXPECT_EQ(readd.record.hWnd, tray.existingHwnd());
        tray.SetVisible(false);
        tray.SetIcon(own);
    }
}

// The tip nobody gave reads in the interface's language, on the icon shown too; a given one stays.
TEST(TrayIconLanguage, TheDefaultTipFollowsTheLanguageAndAGivenOneStays) {
    struct ChineseAfter {
        ~ChineseAfter() { rt::SetInterfaceLanguage(texts::Language::Chinese); }
    } chineseAfter;
    NotifyRecorder notify;
    Host fresh(rt::PropertyBag{}), given;
    fresh.Load();
    given.Load();
    fresh.tray.SetVisible(true);
    given.tray.SetVisible(true);
    const size_t before = NotifyRecorder::calls().size();
    rt::SetInterfaceLanguage(texts::Language::English);
    EXPECT_EQ(fresh.tray.ToolTipText(), L"Tray icon");
    EXPECT_EQ(given.tray.ToolTipText(), L"Vorlim");
    ASSERT_EQ(NotifyRecorder::calls().size(), before + 1) << "one change of tip, the default one's";
    EXPECT_EQ(NotifyRecorder::calls().back().message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(NotifyRecorder::calls().back().record.hWnd, fresh.tray.existingHwnd());
    EXPECT_STREQ(NotifyRecorder::calls().back().record.szTip, "Tray icon");
    rt::PropertyBag saved;
    fresh.tray.WriteProperties(saved);
    EXPECT_FALSE(saved.Contains(u"ToolTipText")) << "still the default";

    Host later(rt::PropertyBag{});
    later.Load();
    EXPECT_EQ(later.tray.ToolTipText(), L"Tray icon") << "made in the language of the moment";
    rt::SetInterfaceLanguage(texts::Language::Chinese);
    EXPECT_EQ(fresh.tray.ToolTipText(), L"托盘图标");
    EXPECT_STREQ(NotifyRecorder::calls().back().record.szTip, rt::ToAnsi(L"托盘图标").c_str());
}

}  // namespace
