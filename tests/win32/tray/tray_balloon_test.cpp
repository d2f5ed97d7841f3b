#include "tray/tray_balloon_win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/main_window_win.h"
#include "app/forms_win.h"
#include "runtime/text_win.h"
#include "win32_test_support.h"

namespace {

#ifndef _WIN64  // the record's layout below is that of 32-bit Windows, the program's platform

uint32_t U32(std::span<const uint8_t> bytes, size_t offset) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// The ANSI bytes of `text`, a NUL, then blanks up to `size`.
std::string Field(const wchar_t* text, size_t size) {
    std::string f = rt::ToAnsi(text);
    f.push_back('\0');
    f.resize(size, ' ');
    return f;
}

std::string Bytes(std::span<const uint8_t> bytes, size_t offset, size_t size) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset), size);
}

TEST(TrayBalloon, LockFillsTheExtendedRecordByteForByte) {
    testing_support::InputRecorder input;
    testing_support::MessageRecorder messages;
    app::Forms forms;
    auto& form1 = forms.form1();
    form1.mTextBox1.SetText(L"1");
    form1.mTextBox2.SetText(L"2");
    form1.LockCursor();

    const auto r = tray::Module6::BalloonRecordForTesting();
    ASSERT_EQ(r.size(), 488u);
    EXPECT_EQ(U32(r, 0), 488u);
    EXPECT_EQ(U32(r, 4), reinterpret_cast<uintptr_t>(form1.hwnd()));
    EXPECT_EQ(U32(r, 8), 1u);      // uID
    EXPECT_EQ(U32(r, 12), 0x17u);  // uFlags
    EXPECT_EQ(U32(r, 16), 0u);     // uCallbackMessage
    EXPECT_EQ(U32(r, 20), reinterpret_cast<uintptr_t>(form1.icon()));
    EXPECT_NE(U32(r, 20), 0u);
    EXPECT_EQ(Bytes(r, 24, 128), Field(L"VorlimV2.0", 128));  // szTip
    EXPECT_EQ(U32(r, 152), 0u);                               // dwState
    EXPECT_EQ(U32(r, 156), 0u);                               // dwStateMask
    EXPECT_EQ(Bytes(r, 160, 256), Field(L"您已锁定鼠标，为了防止鼠标丢失请务必设置好热键！", 256));
    EXPECT_EQ(U32(r, 416), 12000u);                        // uTimeout
    EXPECT_EQ(Bytes(r, 420, 64), Field(L"温馨提示", 64));  // szInfoTitle
    EXPECT_EQ(U32(r, 484), 1u);                            // dwInfoFlags
    tray::Module6::RemoveTrayBalloons();
}

TEST(TrayBalloon, LongTextsAreCutToEndInANul) {
    testing_support::InputRecorder input;
    app::Forms forms;
    std::wstring longTitle(40, L'温');  // 80 ANSI bytes for a 64-byte field
    tray::Module6::ShowTrayBalloon(forms.form1(), std::wstring(300, L'a'), longTitle, std::wstring(200, L'b'));
    const auto r = tray::Module6::BalloonRecordForTesting();
    EXPECT_EQ(Bytes(r, 24, 128), std::string(127, 'b') + '\0');
    EXPECT_EQ(Bytes(r, 160, 256), std::string(255, 'a') + '\0');
    // 31 whole characters fit before the NUL; the 64th byte is a blank, never half a character.
    EXPECT_EQ(Bytes(r, 420, 62), rt::ToAnsi(std::wstring(31, L'温')));
    EXPECT_EQ(r[420 + 62], 0);
    EXPECT_EQ(r[420 + 63], ' ');
    tray::Module6::RemoveTrayBalloons();
}

#endif

}  // namespace
