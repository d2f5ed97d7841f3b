#include "runtime/property_bag.h"

#include <gtest/gtest.h>

namespace {

using rt::PropertyBag;

TEST(PropertyBag, KeysMatchWithoutRegardToCase) {
    PropertyBag bag{{u"INIFileName", std::u16string(u"setting.ini")}};
    EXPECT_EQ(bag.Read<std::u16string>(u"inifilename", u"set.ini"), u"setting.ini");
    EXPECT_TRUE(bag.Contains(u"INIFILENAME"));
    bag.Set(u"iniFileName", std::u16string(u"other.ini"));
    EXPECT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag.Read<std::u16string>(u"INIFileName", u""), u"other.ini");
    EXPECT_FALSE(bag.Contains(u"INIFileNam"));
}

TEST(PropertyBag, MissingOrMistypedValuesReadAsTheDefault) {
    const PropertyBag bag{{u"BorderStyle", int32_t{0}}, {u"Enabled", std::u16string(u"yes")}};
    EXPECT_EQ(bag.Read<int32_t>(u"BorderStyle", 1), 0);
    EXPECT_EQ(bag.Read<int32_t>(u"Appearance", 1), 1);
    EXPECT_TRUE(bag.Read<bool>(u"Enabled", true));
    EXPECT_FALSE(bag.Find<bool>(u"Enabled").has_value());
    EXPECT_EQ(bag.Read<uint32_t>(u"BackColor", 0x80000005u), 0x80000005u);
}

TEST(PropertyBag, WritesLeaveOutValuesEqualToTheirDefault) {
    PropertyBag bag;
    bag.Write<uint32_t>(u"BackColor", 0x80000005u, 0x80000005u);
    bag.Write<int32_t>(u"SettingLocation", 1, 0);
    bag.Write<base::FontDesc>(u"Font", base::FontDesc{u"Tahoma", 8.25}, base::FontDesc{u"宋体", 9});
    EXPECT_EQ(bag.size(), 2u);
    EXPECT_FALSE(bag.Contains(u"BackColor"));
    EXPECT_EQ(bag.Find<base::FontDesc>(u"font")->face, u"Tahoma");
    // Writing the default again removes a stored value.
    bag.Write<int32_t>(u"settinglocation", 0, 0);
    EXPECT_FALSE(bag.Contains(u"SettingLocation"));
}

}  // namespace
