#include "app/sequence/step_fields.h"

#include <gtest/gtest.h>

#include "app/sequence/sequence_file.h"
#include "tests/common/printable.h"

namespace {

using namespace sequence;

TEST(StepFields, FieldsReadAsTheirStepAndBack) {
    const struct {
        StepFields fields;
        const char* step;  // as the file writes it
    } cases[] = {
        {{StepKind::Click, u"左键", u"640", u"400", u"", u"100"}, "click left 640,400 wait 100"},
        {{StepKind::Double, u" Right ", u"-5", u"+7", u"20", u"250"}, "double right -5,7 hold 20 wait 250"},
        {{StepKind::Click, u"中键", u"", u"", u"0", u""}, "click middle here wait 0"},
        {{StepKind::Press, u"left", u"-2147483648", u"2147483647", u"30", u"500"},
         "press left -2147483648,2147483647 wait 500"},  // no hold on a press
        {{StepKind::Key, u"ctrl+pgup", u"1", u"2", u"5", u"30"}, "key Ctrl + Page Up hold 5 wait 30"},
        {{StepKind::Move, u"", u"100", u"200", u"", u"10"}, "move 100,200 wait 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const auto step = StepOf(c.fields);
        ASSERT_TRUE(std::holds_alternative<Step>(step)) << testing_support::Utf8(std::get<FieldProblem>(step).text);
        EXPECT_EQ(FormatStep(std::get<Step>(step)), c.step);
        // Shown again in the fields, the step reads the same.
        EXPECT_EQ(StepOf(FieldsOf(std::get<Step>(step))), step);
    }
}

TEST(StepFields, EachWrongFieldHasItsMessage) {
    const FieldProblem button{u"请输入鼠标按键：left、right 或 middle（左键、右键或中键）！", u"错误"};
    const FieldProblem key{u"请按热键的写法输入按键，如 Ctrl + F5！", u"错误"};
    const FieldProblem point{u"坐标应为两个整数；两个都不填时为鼠标当时的位置！", u"错误"};
    const FieldProblem hold{u"按住时间应该设置在0-1000范围内！", u"范围错误"};
    const FieldProblem wait{u"等待时间应该设置在0-3600000范围内！", u"范围错误"};
    const FieldProblem longer{u"按住时间不能比等待时间长（双击按住两次）！", u"错误"};
    const struct {
        StepFields fields;
        FieldProblem problem;
    } cases[] = {
        {{StepKind::Click, u"", u"", u"", u"", u""}, button},
        {{StepKind::Release, u"左", u"", u"", u"", u""}, button},
        {{StepKind::Key, u"", u"", u"", u"", u""}, key},
        {{StepKind::Key, u"Ctrl+中", u"", u"", u"", u""}, key},
        {{StepKind::Click, u"left", u"5", u"", u"", u""}, point},
        {{StepKind::Move, u"", u"5", u"1.5", u"", u""}, point},
        {{StepKind::Move, u"", u"2147483648", u"0", u"", u""}, point},
        {{StepKind::Click, u"left", u"", u"", u"1001", u"5000"}, hold},
        {{StepKind::Click, u"left", u"", u"", u"-1", u"5000"}, hold},
        {{StepKind::Click, u"left", u"", u"", u"", u"3600001"}, wait},
        {{StepKind::Move, u"", u"", u"", u"", u"x"}, wait},
        {{StepKind::Double, u"left", u"", u"", u"51", u"100"}, longer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing_support::Utf8(c.problem.text));
        const auto result = StepOf(c.fields);
        ASSERT_TRUE(std::holds_alternative<FieldProblem>(result));
        EXPECT_EQ(std::get<FieldProblem>(result), c.problem);
    }
}

TEST(StepFields, ColumnsChecksAndStoredPaths) {
    const Step drag = MouseStep(StepKind::Press, Button::Right, std::nullopt, 0, 500);
    EXPECT_EQ(StepColumns(drag, 2),
              (std::array<std::u16string, kColumnCount>{u"3", u"按下", u"右键", u"当前位置", u"", u"500"}));
    const Step key = KeyStep({0x74, kModCtrl}, 5, 30);
    EXPECT_EQ(StepColumns(key, 0),
              (std::array<std::u16string, kColumnCount>{u"1", u"按键", u"Ctrl + F5", u"", u"5", u"30"}));

    EXPECT_EQ(CheckSteps({}), (FieldProblem{u"没有可以播放的步骤！", u"错误"}));
    EXPECT_EQ(CheckSteps({key, drag}), (FieldProblem{u"第 2 步：按下的右键到文件末尾都没有松开！", u"错误"}));
    EXPECT_EQ(CheckSteps({drag, MouseStep(StepKind::Release, Button::Right, Point{1, 2})}), std::nullopt);

    EXPECT_EQ(CheckRunField(u"重复次数", u"0", 0, kMaxRepeat), (std::variant<int32_t, FieldProblem>(0)));
    EXPECT_EQ(CheckRunField(u"速度", u"", kMinSpeed, kMaxSpeed),
              (std::variant<int32_t, FieldProblem>(FieldProblem{u"请输入速度！", u"错误"})));
    EXPECT_EQ(CheckRunField(u"速度", u"9", kMinSpeed, kMaxSpeed),
              (std::variant<int32_t, FieldProblem>(FieldProblem{u"速度应该设置在10-1000范围内！", u"范围错误"})));

    EXPECT_EQ(UsableStoredPath(u"C:\\序列\\a.txt"), u"C:\\序列\\a.txt");
    EXPECT_EQ(UsableStoredPath(u"\\\\server\\share\\a.txt"), u"\\\\server\\share\\a.txt");
    for (const char16_t* damaged : {u"", u"a.txt", u"C:", u"C:a.txt", u"C:\\a\tb", u"C:\\\"a\"", u"1:\\a"})
        EXPECT_FALSE(UsableStoredPath(damaged)) << testing_support::Utf8(damaged);
    EXPECT_FALSE(UsableStoredPath(u"C:\\" + std::u16string(300, u'a')));
}

TEST(StepFields, TheFirstPointOnNoScreenIsNamedWithTheScreensExtent) {
    const Sequence steps{MoveStep(Point{10, 10}), KeyStep({'A', 0}),
                         MouseStep(StepKind::Click, Button::Left, std::nullopt), MoveStep(Point{5000, -3000}),
                         MoveStep(Point{-1, 0})};
    const auto onScreen = [](Point p) { return p.x >= 0 && p.x < 1280 && p.y >= 0 && p.y < 1024; };
    EXPECT_EQ(FirstStepOffScreen(steps, onScreen), 3u);
    EXPECT_EQ(FirstStepOffScreen(Sequence(steps.begin(), steps.begin() + 3), onScreen), std::nullopt);
    EXPECT_EQ(OffScreenProblem(steps, 3, {0, 0, 1279, 1023}).text,
              u"第 4 步的位置 5000,-3000 不在任何屏幕上（屏幕范围 0,0 到 1279,1023），序列没有播放。");
    EXPECT_EQ(OffScreenProblem(steps, 4, {-1920, -200, 1279, 1023}).text,
              u"第 5 步的位置 -1,0 不在任何屏幕上（屏幕范围 -1920,-200 到 1279,1023），序列没有播放。");
}

TEST(StepFields, RecentFilesKeepTheLatestFirstOnceEachAndNoMoreThanFive) {
    std::vector<std::u16string> recent;
    for (const char16_t* path :
         {u"C:\\a.txt", u"C:\\b.txt", u"C:\\c.txt", u"C:\\A.TXT", u"C:\\d.txt", u"C:\\e.txt", u"C:\\f.txt"})
        recent = WithRecentFile(std::move(recent), path);
    EXPECT_EQ(recent,
              (std::vector<std::u16string>{u"C:\\f.txt", u"C:\\e.txt", u"C:\\d.txt", u"C:\\A.TXT", u"C:\\c.txt"}));
    EXPECT_EQ(FileNameOf(u"C:\\序列\\a.txt"), u"a.txt");
    EXPECT_EQ(FileNameOf(u"a.txt"), u"a.txt");
}

}  // namespace
