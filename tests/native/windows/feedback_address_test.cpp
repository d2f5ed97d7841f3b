#include "windows/feedback_address.h"

#include <gtest/gtest.h>

#include "tests/common/printable.h"

#include <algorithm>

namespace {

TEST(PercentEncode, OnlyUnreservedBytesStay) {
    const struct {
        std::string_view bytes;
        const char16_t* encoded;
    } cases[] = {
        {"", u""},
        {"azAZ09-._~", u"azAZ09-._~"},
        {" ", u"%20"},
        {"a&pass=x#y", u"a%26pass%3Dx%23y"},
        {"100%", u"100%25"},
        {"\"'?/+", u"%22%27%3F%2F%2B"},
        {std::string_view("\0\x7f", 2), u"%00%7F"},
        {"\xd6\xd0\xce\xc4", u"%D6%D0%CE%C4"},  // two GBK characters
        {"\xff\x80", u"%FF%80"},
        {"\r\n", u"%0D%0A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing_support::Utf8(c.encoded));
        EXPECT_EQ(windows::PercentEncode(c.bytes), c.encoded);
    }
}

TEST(FeedbackPathAndQuery, NameThenPassAndNothingElse) {
    EXPECT_EQ(windows::FeedbackPathAndQuery("me@x.example", "hi there"),
              u"/feedback/index.asp?name=me%40x.example&pass=hi%20there");
    EXPECT_EQ(windows::FeedbackPathAndQuery("", ""), u"/feedback/index.asp?name=&pass=");
    // Whatever the texts hold, the address keeps exactly two keys and one "?".
    const std::u16string hostile = windows::FeedbackPathAndQuery("a&name=b", "c?d&pass=e#f");
    EXPECT_EQ(hostile, u"/feedback/index.asp?name=a%26name%3Db&pass=c%3Fd%26pass%3De%23f");
    EXPECT_EQ(std::count(hostile.begin(), hostile.end(), u'&'), 1);
    EXPECT_EQ(std::count(hostile.begin(), hostile.end(), u'?'), 1);
    EXPECT_EQ(hostile.find(u'#'), std::u16string::npos);
}

TEST(FeedbackPathAndQuery, LongTextsGrowThreeFold) {
    const std::string content(10000, '\xb0');
    const std::u16string got = windows::FeedbackPathAndQuery("q", content);
    const std::u16string prefix = u"/feedback/index.asp?name=q&pass=";
    ASSERT_EQ(got.size(), prefix.size() + 30000);
    EXPECT_EQ(got.substr(0, prefix.size()), prefix);
    EXPECT_EQ(got.substr(got.size() - 6), u"%B0%B0");
}

}  // namespace
