// Where the command line's answers go: the usage to standard output, an error to standard error, and
// a message box when there is no stream nor console to write to.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/command_line_win.h"
#include "runtime/handles_win.h"
#include "text_fit.h"
#include "texts/texts.h"
#include "win32_test_support.h"

namespace {

using testing_support::MessageRecorder;

// Puts a pipe in place of one standard stream for the life of the object.
class CapturedStream {
  public:
    explicit CapturedStream(DWORD stream) : stream_(stream), previous_(GetStdHandle(stream)) {
        HANDLE read = nullptr, write = nullptr;
        CreatePipe(&read, &write, nullptr, 1 << 16);
        read_.reset(read);
        write_.reset(write);
        SetStdHandle(stream_, write);
    }
    ~CapturedStream() { SetStdHandle(stream_, previous_); }
    std::string Taken() {
        std::string bytes;
        DWORD available = 0;
        while (PeekNamedPipe(read_.get(), nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            std::string chunk(available, '\0');
            DWORD got = 0;
            if (!ReadFile(read_.get(), chunk.data(), available, &got, nullptr)) break;
            bytes.append(chunk, 0, got);
        }
        return bytes;
    }

  private:
    DWORD stream_;
    HANDLE previous_;
    rt::UniqueKernelHandle read_, write_;
};

TEST(CommandLineOutput, UsageGoesToStandardOutputAndErrorsToStandardError) {
    MessageRecorder messages;
    CapturedStream out(STD_OUTPUT_HANDLE), err(STD_ERROR_HANDLE);
    app::TellUser(u"用法");
    app::TellError(u"未知的选项：--bogus");
    EXPECT_EQ(out.Taken(), "用法");
    app::TellError(u"第二行\n");
    EXPECT_EQ(err.Taken(), "未知的选项：--bogus\n第二行\n");  // each ends its line, once
    EXPECT_TRUE(messages.shown.empty());
}

// A running copy that cannot take the arguments: the second start says why on standard error.
TEST(CommandLineOutput, AHandOverThatIsTooLongOrRefusedSaysWhy) {
    MessageRecorder messages;
    CapturedStream err(STD_ERROR_HANDLE);
    // A marked window that takes nothing.
    HWND other =
        CreateWindowExW(0, L"STATIC", L"running copy", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    app::MarkForHandOff(other);
    EXPECT_FALSE(app::HandOver({u"--sequence", u"C:\\" + std::u16string(16 * 1024, u'a') + u".txt"}));
    EXPECT_EQ(err.Taken(), "参数太长（最多 16384 个字符），无法交给正在运行的 Vorlim。\n");
    EXPECT_FALSE(app::HandOver({u"--start"}));
    EXPECT_EQ(err.Taken(), "正在运行的 Vorlim 没有接受这些参数，请稍后再试。\n");
    app::UnmarkForHandOff(other);
    DestroyWindow(other);
    EXPECT_TRUE(messages.shown.empty());
}

// In the English interface the second start says it in English.
TEST(CommandLineOutput, AHandOverRefusedSaysWhyInTheLanguageChosen) {
    MessageRecorder messages;
    CapturedStream err(STD_ERROR_HANDLE);
    HWND other =
        CreateWindowExW(0, L"STATIC", L"running copy", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    app::MarkForHandOff(other);
    {
        const testing_support::LanguageFor english(texts::Language::English);
        EXPECT_FALSE(app::HandOver({u"--start", u"--language", u"en"}));
    }
    EXPECT_EQ(err.Taken(), "The running Vorlim did not take these arguments. Please try again later.\n");
    app::UnmarkForHandOff(other);
    DestroyWindow(other);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(CommandLineOutput, WithNeitherStreamNorConsoleAnErrorShowsInAMessageBox) {
    MessageRecorder messages;
    const HANDLE previous = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, nullptr);
    app::TellError(u"未知的选项：--bogus");
    SetStdHandle(STD_ERROR_HANDLE, previous);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, L"未知的选项：--bogus");
    EXPECT_EQ(messages.shown[0].title, L"VorlimV2.0");
}

}  // namespace
