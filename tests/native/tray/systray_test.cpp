#include "tray/systray.h"

#include "tests/common/tray/notify_record32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

TEST(IconIdSequence, RepeatsFromRunToRunWithinRange) {
    tray::IconIdSequence a, b;
    std::set<uint32_t> seen;
    for (int i = 0; i < 10000; ++i) {
        const uint32_t id = a.Next();
        ASSERT_EQ(id, b.Next());
        ASSERT_GE(id, 1u);
        ASSERT_LE(id, 65535u);
        seen.insert(id);
    }
    EXPECT_GT(seen.size(), 9000u) << "identifiers spread over the range";
}

TEST(DecodeTrayMouse, OnlyThreeMessagesMean) {
    EXPECT_EQ(tray::DecodeTrayMouse(0x203), tray::TrayMouse::DoubleClick);
    EXPECT_EQ(tray::DecodeTrayMouse(0x205), tray::TrayMouse::RightClick);
    EXPECT_EQ(tray::DecodeTrayMouse(0x200), tray::TrayMouse::MouseMove);
    for (uint32_t m : {0x201u, 0x202u, 0x204u, 0x206u, 0x207u, 0x208u, 0x209u, 0u, 0x403u})
        EXPECT_EQ(tray::DecodeTrayMouse(m), tray::TrayMouse::None) << m;
}

TEST(NotifyRecord32, FieldsInOrder) {
    const auto r = tray_testing::EncodeNotifyRecord32({0x1234, 77, 7, 0x200, 0xABCD, "Vorlim"}, tray::IsGbkLeadByte);
    uint32_t words[6];
    std::memcpy(words, r.data(), sizeof words);
    EXPECT_EQ(words[0], 88u);
    EXPECT_EQ(words[1], 0x1234u);
    EXPECT_EQ(words[2], 77u);
    EXPECT_EQ(words[3], 7u);
    EXPECT_EQ(words[4], 0x200u);
    EXPECT_EQ(words[5], 0xABCDu);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 24), 64),
              std::string("Vorlim\0", 7) + std::string(57, ' '));
}

TEST(TrimBlanks, BothEnds) {
    EXPECT_EQ(tray::TrimBlanks(u"  Vorlim  "), u"Vorlim");
    EXPECT_EQ(tray::TrimBlanks(u"   "), u"");
    EXPECT_EQ(tray::TrimBlanks(u"a b"), u"a b");
}

}  // namespace
