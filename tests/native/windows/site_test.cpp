#include "windows/site.h"

#include <gtest/gtest.h>

#include "tests/common/printable.h"

namespace {

TEST(SiteAddress, OnlyPlainHostsAreUsed) {
    EXPECT_EQ(windows::SiteAddress(u"www.vorlim.example", u"/"), u"http://www.vorlim.example/");
    EXPECT_EQ(windows::SiteAddress(u"localhost:8080", u"/ad/mouse-ad1.html"),
              u"http://localhost:8080/ad/mouse-ad1.html");
    for (const char16_t* bad : {u"", u"evil.example/x?", u"a b", u"x\" -new", u"host:", u"host:99999a", u".lead",
                                u"-lead", u"file://c:", u"例子.example"})
        EXPECT_EQ(windows::SiteAddress(bad, u"/"), u"http://www.vorlim.example/") << testing_support::Utf8(bad);
}

}  // namespace
