#include "app/sequence/recording.h"

#include <gtest/gtest.h>

#include "app/sequence/sequence_file.h"

namespace {

using namespace sequence;
using K = RawEvent::Kind;

RawEvent Down(int64_t ms, int32_t x, int32_t y, Button b = Button::Left) {
    return {.kind = K::ButtonDown, .timeUs = ms * 1000, .button = b, .at = {x, y}};
}
RawEvent Up(int64_t ms, int32_t x, int32_t y, Button b = Button::Left) {
    return {.kind = K::ButtonUp, .timeUs = ms * 1000, .button = b, .at = {x, y}};
}
RawEvent Key(int64_t ms, uint8_t vk, uint8_t modifiers = 0) {
    return {.kind = K::Key, .timeUs = ms * 1000, .key = {vk, modifiers}};
}
// A turn of the wheel: up and right are positive, 120 a notch.
RawEvent Turn(int64_t ms, int32_t delta, int32_t x = 10, int32_t y = 20, bool horizontal = false) {
    return {.kind = K::Wheel, .timeUs = ms * 1000, .at = {x, y}, .delta = delta, .horizontal = horizontal};
}
RawEvent Tilt(int64_t ms, int32_t delta) {
    return Turn(ms, delta, 10, 20, true);
}

// The steps as the file writes them, one a line.
std::string Lines(const Sequence& steps) {
    std::string out;
    for (const Step& step : steps)
        out += FormatStep(step) + "\n";
    return out;
}

TEST(Recording, EventsBecomeSteps) {
    const RecordingRules rules{.doubleClickMs = 500, .doubleClickWidth = 4, .doubleClickHeight = 4};
    const struct {
        const char* name;
        std::vector<RawEvent> events;
        int64_t endMs;
        const char* steps;
    } cases[] = {
        {"a click with its hold", {Down(1000, 10, 20), Up(1040, 10, 20)}, 1500, "click left 10,20 hold 40 wait 500\n"},
        {"a release a pixel away is at the press's point",
         {Down(0, 10, 20, Button::Right), Up(30, 11, 18, Button::Right)},
         100,
         "click right 10,20 hold 30 wait 100\n"},
        {"a drag",
         {Down(0, 10, 20), Up(300, 200, 20)},
         400,
         "press left 10,20 wait 300\nrelease left 200,20 wait 100\n"},
        {"a hold past a second",
         {Down(0, 5, 5), Up(1001, 5, 5)},
         1001,
         "press left 5,5 wait 1001\nrelease left 5,5 wait 0\n"},
        {"two quick clicks",
         {Down(0, 5, 5), Up(40, 5, 5), Down(200, 6, 4), Up(260, 6, 4)},
         300,
         "double left 5,5 hold 50 wait 300\n"},
        {"too slow for a double",
         {Down(0, 5, 5), Up(40, 5, 5), Down(500, 5, 5), Up(540, 5, 5)},
         600,
         "click left 5,5 hold 40 wait 500\nclick left 5,5 hold 40 wait 100\n"},
        {"too far for a double",
         {Down(0, 5, 5), Up(40, 5, 5), Down(100, 8, 5), Up(140, 8, 5)},
         200,
         "click left 5,5 hold 40 wait 100\nclick left 8,5 hold 40 wait 100\n"},
        {"another button is no double",
         {Down(0, 5, 5), Up(10, 5, 5), Down(20, 5, 5, Button::Right), Up(30, 5, 5, Button::Right)},
         30,
         "click left 5,5 hold 10 wait 20\nclick right 5,5 hold 10 wait 10\n"},
        {"a third click is a click of its own",
         {Down(0, 5, 5), Up(10, 5, 5), Down(20, 5, 5), Up(30, 5, 5), Down(40, 5, 5), Up(50, 5, 5)},
         60,
         "double left 5,5 hold 10 wait 40\nclick left 5,5 hold 10 wait 20\n"},
        {"keys with their modifiers",
         {Key(0, 0x74, kModCtrl), Key(25, 'A'), Key(30, 0x21, kModShift | kModAlt)},
         100,
         "key Ctrl + F5 wait 25\nkey A wait 5\nkey Alt + Shift + Page Up wait 70\n"},
        {"a key while a button is down splits the click",
         {Down(0, 1, 1), Key(10, 0x10), Up(20, 1, 1)},
         50,
         "press left 1,1 wait 10\nkey Shift wait 10\nrelease left 1,1 wait 30\n"},
        {"two buttons down together",
         {Down(0, 1, 1), Down(5, 1, 1, Button::Middle), Up(10, 1, 1), Up(15, 1, 1, Button::Middle)},
         15,
         "press left 1,1 wait 5\npress middle 1,1 wait 5\nrelease left 1,1 wait 5\nrelease middle 1,1 wait 0\n"},
        {"a release without its press and a press never released are left out",
         {Up(0, 1, 1), Down(10, 1, 1, Button::Right), Key(20, 'B'), Up(30, 2, 2, Button::Middle)},
         100,
         "key B wait 80\n"},
        {"nothing", {}, 100, ""},
        {"an end before the last release still gives a valid step",
         {Down(0, 1, 1), Up(40, 1, 1)},
         10,
         "click left 1,1 hold 40 wait 40\n"},
        {"a wait past the bound is cut",
         {Key(0, 'A'), Key(4'000'000, 'B')},
         4'000'000,
         "key A wait 3600000\nkey B wait 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Sequence steps = StepsFromRecording(c.events, c.endMs * 1000, rules).steps;
        EXPECT_EQ(Lines(steps), c.steps);
        // Every recording is a file the player takes.
        EXPECT_TRUE(std::holds_alternative<Sequence>(ParseSequence(FormatSequence(steps))));
    }
}

// Points are physical pixels: the rectangles grow with the scale of the monitor the press is on.
TEST(Recording, TheClickRectanglesAreScaledForTheMonitorOfThePress) {
    RecordingRules rules{.doubleClickMs = 500, .doubleClickWidth = 4, .doubleClickHeight = 4};
    rules.dpiAt = [](Point p) { return p.x >= 1000 ? 192u : 96u; };  // a second monitor at 200 %
    const struct {
        const char* name;
        std::vector<RawEvent> events;
        const char* steps;
    } cases[] = {
        {"3 px apart at 200 %: one point",
         {Down(0, 1000, 20), Up(30, 1003, 17)},
         "click left 1000,20 hold 30 wait 100\n"},
        {"3 px apart at 100 %: a drag",
         {Down(0, 10, 20), Up(30, 13, 20)},
         "press left 10,20 wait 30\nrelease left 13,20 wait 70\n"},
        {"5 px apart at 200 %: a drag",
         {Down(0, 1000, 20), Up(30, 1005, 20)},
         "press left 1000,20 wait 30\nrelease left 1005,20 wait 70\n"},
        {"a double 4 px apart at 200 %",
         {Down(0, 1000, 20), Up(10, 1000, 20), Down(40, 1004, 24), Up(50, 1004, 24)},
         "double left 1000,20 hold 10 wait 100\n"},
        {"no double 4 px apart at 100 %",
         {Down(0, 10, 20), Up(10, 10, 20), Down(40, 14, 20), Up(50, 14, 20)},
         "click left 10,20 hold 10 wait 40\nclick left 14,20 hold 10 wait 60\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(StepsFromRecording(c.events, 100'000, rules).steps), c.steps);
    }
}

TEST(Recording, WaitsAreWholeMillisecondsThatAddUpToTheWhole) {
    // Steps 1.4 ms apart: each wait 1 or 2 ms, the sum the rounded length of the whole recording.
    std::vector<RawEvent> events;
    for (int i = 0; i < 100; ++i)
        events.push_back({.kind = K::Key, .timeUs = 7 + i * 1400, .key = {'A', 0}});
    const Sequence steps = StepsFromRecording(events, 7 + 100 * 1400, {}).steps;
    ASSERT_EQ(steps.size(), 100u);
    int64_t sum = 0;
    for (const Step& s : steps) {
        EXPECT_TRUE(s.waitMs == 1 || s.waitMs == 2) << s.waitMs;
        sum += s.waitMs;
    }
    EXPECT_EQ(sum, 140);
    // The holds of a double always fit its wait, however they round.
    const Sequence doubled = StepsFromRecording({{.kind = K::ButtonDown, .timeUs = 0},
                                                 {.kind = K::ButtonUp, .timeUs = 1499},
                                                 {.kind = K::ButtonDown, .timeUs = 1501},
                                                 {.kind = K::ButtonUp, .timeUs = 3499}},
                                                3499, {})
                                 .steps;
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_EQ(doubled[0].kind, StepKind::Double);
    EXPECT_LE(HoldTimeMs(doubled[0]), doubled[0].waitMs);
}

// A recording over the bound keeps its first steps up to one where no button is held, and says it was cut.
TEST(Recording, ACutRecordingEndsOnWholeStepsAndSaysSo) {
    const struct {
        const char* name;
        std::vector<RawEvent> events;
        const char* steps;
        bool cut;
    } cases[] = {
        {"at the bound",
         {Key(0, 'A'), Key(10, 'B'), Key(20, 'C')},
         "key A wait 10\nkey B wait 10\nkey C wait 80\n",
         false},
        {"a key over",
         {Key(0, 'A'), Key(10, 'B'), Key(20, 'C'), Key(30, 'D')},
         "key A wait 10\nkey B wait 10\nkey C wait 10\n",
         true},
        {"a drag cut in two",
         {Key(0, 'A'), Key(10, 'B'), Down(20, 1, 1), Up(30, 50, 50)},
         "key A wait 10\nkey B wait 10\n",
         true},
        {"two buttons held across the cut",
         {Down(0, 1, 1), Down(5, 1, 1, Button::Right), Up(10, 1, 1), Up(15, 1, 1, Button::Right)},
         "",
         true},
        {"a wheel turned by more notches than the steps hold",
         {Turn(0, -32767), Turn(1, -32767)},
         "scroll down 100 10,20 wait 0\nscroll down 100 10,20 wait 0\nscroll down 100 10,20 wait 0\n",
         true},
        {"a drag that ends at the bound",
         {Key(0, 'A'), Down(20, 1, 1), Up(30, 50, 50), Key(40, 'B')},
         "key A wait 20\npress left 1,1 wait 10\nrelease left 50,50 wait 10\n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedSteps recorded = StepsFromRecording(c.events, 100'000, {}, 3);
        EXPECT_EQ(Lines(recorded.steps), c.steps);
        EXPECT_EQ(recorded.cut, c.cut);
        if (!recorded.steps.empty())
            EXPECT_TRUE(std::holds_alternative<Sequence>(ParseSequence(FormatSequence(recorded.steps))));
    }
    // At the file's own bound, a drag across it.
    std::vector<RawEvent> events;
    for (size_t i = 0; i + 1 < kMaxSteps; ++i)
        events.push_back(Key(static_cast<int64_t>(i), 'A'));
    events.push_back(Down(200'000, 1, 1));
    events.push_back(Up(200'010, 50, 50));
    const RecordedSteps recorded = StepsFromRecording(events, 300'000'000, {});
    EXPECT_TRUE(recorded.cut);
    EXPECT_EQ(recorded.steps.size(), kMaxSteps - 1);
    EXPECT_TRUE(std::holds_alternative<Sequence>(ParseSequence(FormatSequence(recorded.steps))));
}

TEST(Recording, WheelTurnsInOneDirectionCloseTogetherMakeOneScrollStep) {
    std::vector<RawEvent> many;  // 130 notches in one go: more than a step holds
    for (int i = 0; i < 130; ++i)
        many.push_back(Turn(i, -120));
    const struct {
        const char* name;
        std::vector<RawEvent> events;
        const char* steps;
    } cases[] = {
        {"three notches", {Turn(0, -120), Turn(100, -120), Turn(350, -120)}, "scroll down 3 10,20 wait 1000\n"},
        {"a pause over 250 ms",
         {Turn(0, 120), Turn(251, 120)},
         "scroll up 1 10,20 wait 251\nscroll up 1 10,20 wait 749\n"},
        {"the other way", {Turn(0, 120), Turn(10, -240)}, "scroll up 1 10,20 wait 10\nscroll down 2 10,20 wait 990\n"},
        {"a key between",
         {Turn(0, -120), Key(5, 'A'), Turn(10, -120)},
         "scroll down 1 10,20 wait 5\nkey A wait 5\nscroll down 1 10,20 wait 990\n"},
        {"a click between",
         {Turn(0, -120), Down(5, 10, 20), Up(6, 10, 20), Turn(10, -120)},
         "scroll down 1 10,20 wait 5\nclick left 10,20 hold 1 wait 5\nscroll down 1 10,20 wait 990\n"},
        {"the pointer moved between",
         {Turn(0, -120), Turn(10, -120, 300, 20)},
         "scroll down 1 10,20 wait 10\nscroll down 1 300,20 wait 990\n"},
        {"a high-resolution wheel's eighths",
         {Turn(0, 15), Turn(10, 15), Turn(20, 15), Turn(30, 15), Turn(40, 15), Turn(50, 15), Turn(60, 15),
          Turn(70, 15)},
         "scroll up 1 10,20 wait 1000\n"},
        {"a part of a notch left over is rounded off",
         {Turn(0, -100), Turn(10, -100)},
         "scroll down 2 10,20 wait 1000\n"},
        {"half a notch rounds up", {Turn(0, -60)}, "scroll down 1 10,20 wait 1000\n"},
        {"less than half a notch is no step", {Key(0, 'A'), Turn(10, -30), Turn(20, -29)}, "key A wait 1000\n"},
        {"sideways",
         {Tilt(0, 120), Tilt(10, 120), Tilt(20, -120)},
         "scroll right 2 10,20 wait 20\nscroll left 1 10,20 wait 980\n"},
        {"down, then sideways",
         {Turn(0, -120), Tilt(10, -120)},
         "scroll down 1 10,20 wait 10\nscroll left 1 10,20 wait 990\n"},
        {"more notches than a step holds", many, "scroll down 100 10,20 wait 0\nscroll down 30 10,20 wait 1000\n"},
        {"no turn at all", {Turn(0, 0)}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Sequence steps = StepsFromRecording(c.events, 1'000'000, {}).steps;
        EXPECT_EQ(Lines(steps), c.steps);
        EXPECT_TRUE(std::holds_alternative<Sequence>(ParseSequence(FormatSequence(steps))));
    }
}

TEST(Recording, StampsCountOnAcrossTheWrapAndBackALittle) {
    StampClock clock;
    const struct {
        uint32_t stamp;
        int64_t ms;
    } stamps[] = {{0xFFFF'FF00u, 0xFFFF'FF00},
                  {0xFFFF'FFFFu, 0xFFFF'FFFF},
                  {0x40u, 0x1'0000'0040},
                  {0x30u, 0x1'0000'0030},  // a stamp a little before the one before
                  {0x7FFF'FFFFu, 0x1'7FFF'FFFF}};
    for (const auto& s : stamps)
        EXPECT_EQ(clock.Ms(s.stamp), s.ms) << s.stamp;
}

}  // namespace
