// Every push button of the program is stored with one look: style 2, its colours, Tahoma 8.25 pt and the
// effects switched off.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window_win.h"
#include "app/forms_win.h"
#include "hotkeys/hotkey_window_win.h"
#include "windows/about_windows_win.h"

namespace {

TEST(ProgramButtons, AllFiveHaveTheStoredLook) {
    app::Forms forms;
    const struct {
        teskbutton::TeskButton& button;
        std::u16string caption;
    } buttons[] = {
        {forms.form1().teskbutton1, u"开始点击"},     {forms.form1().teskbutton2, u"停止点击/解锁"},
        {forms.form1().teskbutton3, u"移到该坐标"},   {forms.form3().teskbutton1, u"保存设置"},
        {forms.form2().form4().teskbutton1, u"提交"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(testing::Message() << "button " << (&b - buttons));
        rt::PropertyBag bag;
        b.button.WriteProperties(bag);
        EXPECT_EQ(bag.Find<int32_t>(u"ButtonStyle"), 2);
        EXPECT_EQ(bag.Find<uint32_t>(u"BackColor"), 15199212u);
        EXPECT_TRUE(bag.Find<std::u16string>(u"Caption") == b.caption);
        const auto font = bag.Find<base::FontDesc>(u"Font");
        ASSERT_TRUE(font);
        EXPECT_TRUE(font->face == u"Tahoma");
        EXPECT_EQ(font->points, 8.25);
        EXPECT_EQ(font->weight, 400);
        EXPECT_FALSE(font->italic || font->underline || font->strikeout);
        EXPECT_EQ(bag.Find<int32_t>(u"PictureEffectOnOver"), 0);
        EXPECT_EQ(bag.Find<int32_t>(u"PictureEffectOnDown"), 0);
        EXPECT_EQ(bag.Find<int32_t>(u"CaptionEffects"), 0);
        EXPECT_EQ(bag.Find<uint32_t>(u"TooltipBackColor"), 0u);
        // Everything else has its absent value, so it is not written.
        EXPECT_EQ(bag.size(), 8u);
    }
}

}  // namespace
