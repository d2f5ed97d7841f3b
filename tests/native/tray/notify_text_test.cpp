#include "tray/notify_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Fill(std::string_view text, size_t size) {
    std::string field(size, '#');
    tray::FillNotifyText(text, reinterpret_cast<uint8_t*>(field.data()), size, tray::IsGbkLeadByte);
    return field;
}

TEST(NotifyText, TextThenNulThenBlanks) {
    EXPECT_EQ(Fill("Vorlim", 10), std::string("Vorlim\0   ", 10));
    EXPECT_EQ(Fill("", 4), std::string("\0   ", 4));
}

TEST(NotifyText, LongTextKeepsAFinalNul) {
    EXPECT_EQ(Fill("abcdefgh", 5), std::string("abcd\0", 5));
    EXPECT_EQ(Fill("abcd", 5), std::string("abcd\0", 5));
}

TEST(NotifyText, NeverSplitsADoubleByteCharacter) {
    const std::string wen = "\xCE\xC2";  // one character of code page 936
    EXPECT_EQ(Fill("a" + wen + wen, 5), "a" + wen + std::string("\0 ", 2));
    EXPECT_EQ(Fill(wen + wen, 4), wen + std::string("\0 ", 2));
    // A lead byte at the very end of the text is taken as one byte.
    EXPECT_EQ(Fill("ab\xCE", 4), std::string("ab\xCE\0", 4));
}

}  // namespace
