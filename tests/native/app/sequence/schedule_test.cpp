#include "app/sequence/schedule.h"

#include <gtest/gtest.h>

#include <ostream>

#include "app/sequence/sequence_file.h"

namespace sequence {
void PrintTo(const Action& a, std::ostream* os) {
    static const char* kKinds[] = {"Move", "Press", "Release", "Click", "KeyDown", "KeyUp", "Nothing"};
    *os << kKinds[static_cast<int>(a.kind)] << " button " << static_cast<int>(a.button) << " at " << a.at.x << ","
        << a.at.y << " vk " << static_cast<int>(a.vk);
}
void PrintTo(const TimedAction& t, std::ostream* os) {
    *os << t.atUs << "us ";
    PrintTo(t.action, os);
}
}  // namespace sequence

namespace {

using namespace sequence;
using Kind = Action::Kind;

Sequence Steps(std::string_view text) {
    auto parsed = ParseSequence(text);
    EXPECT_TRUE(std::holds_alternative<Sequence>(parsed)) << text;
    return std::holds_alternative<Sequence>(parsed) ? std::get<Sequence>(parsed) : Sequence{};
}

Action Move(int32_t x, int32_t y) {
    return {.kind = Kind::Move, .at = {x, y}};
}
Action Mouse(Kind kind, Button button = Button::Left) {
    return {.kind = kind, .button = button};
}
Action KeyAction(Kind kind, uint8_t vk) {
    return {.kind = kind, .vk = vk};
}

TEST(Schedule, EachStepStartsAtTheSumOfTheWaitsBeforeIt) {
    const Sequence steps = Steps(
        "click left 640,400 wait 100\n"
        "double right 700,300 hold 20 wait 250\n"
        "click middle here wait 50\n"
        "key Ctrl+Shift+F5 hold 5 wait 30\n"
        "move 100,200 wait 10\n"
        "press left here wait 500\n"
        "release left 5,6 wait 0\n"
        "double left here\n");
    const std::vector<TimedAction> expected = {
        {1000, Move(640, 400)},
        {1000, Mouse(Kind::Click)},
        {101'000, Move(700, 300)},
        {101'000, Mouse(Kind::Press, Button::Right)},
        {121'000, Mouse(Kind::Release, Button::Right)},
        {121'000, Mouse(Kind::Press, Button::Right)},
        {141'000, Mouse(Kind::Release, Button::Right)},
        {351'000, Mouse(Kind::Click, Button::Middle)},
        {401'000, KeyAction(Kind::KeyDown, 0x11)},
        {401'000, KeyAction(Kind::KeyDown, 0x10)},
        {401'000, KeyAction(Kind::KeyDown, 0x74)},
        {406'000, KeyAction(Kind::KeyUp, 0x74)},
        {406'000, KeyAction(Kind::KeyUp, 0x10)},
        {406'000, KeyAction(Kind::KeyUp, 0x11)},
        {431'000, Move(100, 200)},
        {441'000, Mouse(Kind::Press)},
        {941'000, Move(5, 6)},
        {941'000, Mouse(Kind::Release)},
        {941'000, Mouse(Kind::Click)},
        {941'000, Mouse(Kind::Click)},
    };
    EXPECT_EQ(Flatten(steps, 1, 100, 1000), expected);
    EXPECT_EQ(Schedule(steps).passMs(), 940);
}

TEST(Schedule, RepeatsFollowEachOtherAndSpeedScalesWaitsAndHolds) {
    const Sequence steps = Steps("click left here hold 10 wait 30\nmove 1,1 wait 70");
    const struct {
        int32_t speed;
        std::vector<int64_t> times;  // of the actions of two passes
    } cases[] = {
        {100, {0, 10'000, 30'000, 100'000, 110'000, 130'000}},
        {200, {0, 5'000, 15'000, 50'000, 55'000, 65'000}},
        {50, {0, 20'000, 60'000, 200'000, 220'000, 260'000}},
        {1000, {0, 1'000, 3'000, 10'000, 11'000, 13'000}},
        {10, {0, 100'000, 300'000, 1'000'000, 1'100'000, 1'300'000}},
        {3, {0, 100'000, 300'000, 1'000'000, 1'100'000, 1'300'000}},  // below the bound: 10 %
        {5000, {0, 1'000, 3'000, 10'000, 11'000, 13'000}},            // above it: 1000 %
        {300, {0, 3'333, 10'000, 33'333, 36'666, 43'333}},            // rounded down, never summed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        std::vector<int64_t> times;
        for (const TimedAction& t : Flatten(steps, 2, c.speed, 0))
            times.push_back(t.atUs);
        EXPECT_EQ(times, c.times);
    }
}

TEST(Schedule, NoErrorAddsUpOverManySteps) {
    // 1 ms steps at 300 %: each 333.3 us; step n starts at n * 1000 / 3 us, rounded down, for every n.
    Sequence steps(3000, Step{.kind = StepKind::Click, .waitMs = 1});
    const std::vector<TimedAction> flat = Flatten(steps, 7, 300, 5);
    ASSERT_EQ(flat.size(), 21'000u);
    for (size_t n = 0; n < flat.size(); ++n)
        ASSERT_EQ(flat[n].atUs, 5 + static_cast<int64_t>(n) * 1000 / 3) << n;
    // The far end of the longest run saturates instead of overflowing.
    const Schedule longest(Sequence(kMaxSteps, Step{.kind = StepKind::Click, .waitMs = kMaxWaitMs}));
    EXPECT_EQ(longest.TimeUs(kMaxRepeat, 0, kMinSpeed), INT64_MAX);
    EXPECT_EQ(ScaledUs(INT64_MAX, kMaxSpeed), INT64_MAX);
    EXPECT_EQ(ScaledUs(1'000'000'000'007, kMaxSpeed), 100'000'000'000'700);
}

TEST(Player, GivesWhatIsDueAndTheNextDeadline) {
    Player player;
    EXPECT_FALSE(player.Start({}, 1, 100, 0));
    EXPECT_FALSE(player.playing());
    ASSERT_TRUE(player.Start(Steps("click left 7,8 hold 10 wait 30\nkey Alt+Tab wait 20"), 2, 100, 1000));
    auto due = player.Tick(1000);
    EXPECT_EQ(due.actions, (std::vector<Action>{Move(7, 8), Mouse(Kind::Press)}));
    EXPECT_EQ(due.stepsStarted, 1u);
    EXPECT_EQ(due.nextUs, 11'000);
    EXPECT_TRUE(player.ButtonDown(Button::Left));

    due = player.Tick(10'999);  // nothing due yet
    EXPECT_TRUE(due.actions.empty());
    EXPECT_EQ(due.nextUs, 11'000);

    due = player.Tick(31'000);  // 20 ms late, not yet a stall: the release and the key step come together
    EXPECT_EQ(due.actions,
              (std::vector<Action>{Mouse(Kind::Release), KeyAction(Kind::KeyDown, 0x12), KeyAction(Kind::KeyDown, 0x09),
                                   KeyAction(Kind::KeyUp, 0x09), KeyAction(Kind::KeyUp, 0x12)}));
    EXPECT_EQ(due.stepsStarted, 1u);
    EXPECT_EQ(due.nextUs, 51'000);  // the second pass, on its own deadline
    EXPECT_FALSE(player.ButtonDown(Button::Left));
    EXPECT_TRUE(player.keysDown().empty());

    EXPECT_EQ(player.Tick(51'000).actions.size(), 2u);
    EXPECT_EQ(player.Tick(61'000).actions.size(), 1u);
    due = player.Tick(81'000);
    EXPECT_EQ(due.actions.size(), 4u);
    EXPECT_FALSE(due.finished);
    EXPECT_EQ(due.nextUs, 101'000);  // a run lasts the sum of its waits
    EXPECT_TRUE(player.Tick(100'999).actions.empty());
    due = player.Tick(101'000);
    EXPECT_TRUE(due.finished);
    EXPECT_TRUE(due.actions.empty());
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.stepsMade(), 4);
    EXPECT_TRUE(player.Stop().empty());
}

TEST(Player, StopReleasesWhatIsDownAndNothingMoreComes) {
    Player player;
    ASSERT_TRUE(player.Start(Steps("press right 1,1 wait 10\n"
                                   "key Win+Ctrl+Shift+S hold 50 wait 50\n"
                                   "release right here wait 10"),
                             0, 100, 0));
    player.Tick(0);
    player.Tick(10'000);
    EXPECT_TRUE(player.ButtonDown(Button::Right));
    EXPECT_EQ(player.keysDown(), (std::vector<uint8_t>{0x5B, 0x11, 0x10, 'S'}));
    EXPECT_EQ(player.Stop(), (std::vector<Action>{Mouse(Kind::Release, Button::Right), KeyAction(Kind::KeyUp, 'S'),
                                                  KeyAction(Kind::KeyUp, 0x10), KeyAction(Kind::KeyUp, 0x11),
                                                  KeyAction(Kind::KeyUp, 0x5B)}));
    EXPECT_FALSE(player.playing());
    EXPECT_FALSE(player.ButtonDown(Button::Right));
    EXPECT_TRUE(player.keysDown().empty());
    const auto after = player.Tick(1'000'000);
    EXPECT_TRUE(after.actions.empty());
    EXPECT_TRUE(after.finished);
    EXPECT_TRUE(player.Stop().empty());
}

TEST(Player, RepeatsUntilStoppedOnePassPerTickWithoutWaits) {
    Player player;
    ASSERT_TRUE(player.Start(Steps("click left here\nclick right here"), 0, 100, 0));
    for (int i = 0; i < 1000; ++i) {
        const auto due = player.Tick(i * 1000);
        ASSERT_EQ(due.actions.size(), 2u) << i;  // one pass, however late the tick
        EXPECT_FALSE(due.finished);
        EXPECT_LE(due.nextUs, i * 1000);
    }
    EXPECT_EQ(player.stepsMade(), 2000);
    EXPECT_EQ(player.pass(), 1000);
}

// A move to where the pointer already is acts on nothing, yet it is a step: it starts at its time and
// counts, also in a sequence of nothing else.
TEST(Player, AStepThatActsOnNothingStillStartsAndCounts) {
    for (const char* text : {"move here wait 5\nmove here wait 5\n", "click left 1,2 wait 5\nmove here wait 5\n"}) {
        SCOPED_TRACE(text);
        Player player;
        ASSERT_TRUE(player.Start(Steps(text), 2, 100, 0));
        int64_t steps = 0;
        for (int64_t now = 0; player.playing() && now <= 30'000; now += 1000)
            steps += player.Tick(now).stepsStarted;
        EXPECT_FALSE(player.playing()) << "two passes end by themselves";
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(player.stepsMade(), 4);
    }
}

TEST(Player, AStallMovesTheRestOfTheRunOn) {
    Player player;
    ASSERT_TRUE(
        player.Start(Steps("click left here wait 10\nclick left here wait 10\nclick left here wait 10"), 1, 100, 0));
    player.Tick(0);
    auto due = player.Tick(15'000);  // 5 ms late: kept on the schedule
    EXPECT_EQ(due.actions.size(), 1u);
    EXPECT_EQ(due.nextUs, 20'000);
    due = player.Tick(60'000);  // 40 ms late: this step now, the rest as far apart as before
    EXPECT_EQ(due.actions.size(), 1u);
    EXPECT_EQ(due.nextUs, 70'000);
    EXPECT_TRUE(player.Tick(70'000).finished);
}

}  // namespace
