// Which paths an asynchronous read may open: local files only.

#include "runtime/local_file_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LocalFilePath, AcceptsLocalFilesAndRefusesNulsNetworkAndDevicePaths) {
    using namespace std::string_literals;
    const struct {
        std::wstring path;
        bool local;
    } cases[] = {
        {L"C:\\pictures\\a.gif", true},
        {L"a.gif", true},
        {L"C:/pictures/console.gif", true},
        {L"Z:\\tmp\\com10.gif", true},
        {L"C:\\pictures\\a.gif\0.txt"s, false},
        {L"", false},
        {L"\\\\server\\share\\a.gif", false},
        {L"//server/share/a.gif", false},
        {L"\\\\.\\pipe\\gif", false},
        {L"\\\\?\\C:\\a.gif", false},
        {L"CON", false},
        {L"con.gif", false},
        {L"C:\\pictures\\NUL", false},
        {L"C:\\pictures\\aux .gif", false},
        {L"C:CON", false},
        {L"COM1", false},
        {L"lpt9.gif", false},
        {L"CONIN$", false},
        {L"C:\\pictures\\", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::IsLocalFilePath(c.path), c.local) << std::string(c.path.begin(), c.path.end());
}

}  // namespace
