#include "tray/systray_properties.h"

#include <gtest/gtest.h>

namespace {

using tray::ReadTrayProperties;
using tray::TrayProperties;
using tray::WriteTrayProperties;

TEST(TrayProperties, MissingOrMistypedKeysReadAsAFreshControl) {
    const struct {
        const char* label;
        rt::PropertyBag bag;
        TrayProperties expected;
    } cases[] = {
        {"empty layout", {}, {}},
        {"main window's layout", {{u"Icon", int32_t{101}}, {u"ToolTipText", u"Vorlim"}}, {101, u"Vorlim", false}},
        {"keys in any case", {{u"icon", int32_t{7}}, {u"VISIBLE", true}}, {7, u"托盘图标", true}},
        {"tip kept as stored, blanks and all", {{u"ToolTipText", u"  x  "}}, {0, u"  x  ", false}},
        {"empty tip is a value", {{u"ToolTipText", u""}}, {0, u"", false}},
        {"wrong types fall back", {{u"Icon", u"101"}, {u"Visible", int32_t{1}}, {u"ToolTipText", true}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadTrayProperties(c.bag), c.expected) << c.label;
}

TEST(TrayProperties, OnlyValuesThatDifferFromAFreshControlAreWritten) {
    const struct {
        const char* label;
        TrayProperties properties;
        size_t written;
    } cases[] = {
        {"fresh control", {}, 0},
        {"icon only", {.icon = 5}, 1},
        {"tip only", {.toolTipText = u"Vorlim"}, 1},
        {"visible only", {.visible = true}, 1},
        {"all three", {3, u"", true}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        rt::PropertyBag bag{{u"Icon", int32_t{9}}, {u"ToolTipText", u"old"}, {u"Visible", true}};
        WriteTrayProperties(c.properties, bag);
        EXPECT_EQ(bag.size(), c.written) << "a default removes what was stored before";
        EXPECT_EQ(ReadTrayProperties(bag), c.properties) << "what is written reads back";
    }
}

}  // namespace
