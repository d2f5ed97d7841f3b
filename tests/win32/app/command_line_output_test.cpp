// Where the command line's answers go: the usage to standard output, an error to standard error, and
// a message box when there is no stream nor console to write to.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/command_line_win.h"
#include "runtime/handles_win.h"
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
    EXPECT_EQ(err.Taken(), "未知的选项：--bogus");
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
