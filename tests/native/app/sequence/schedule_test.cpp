#include "app/sequence/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "app/sequence/sequence_file.h"

namespace sequence {
void PrintTo(const Action& a, std::ostream* os) {
    static const char* kKinds[] = {"Move",  "Press",   "Release", "Click", "KeyDown",
                                   "KeyUp", "Nothing", "Wheel",   "Char",  "Until"};
    *os << kKinds[static_cast<int>(a.kind)] << " button " << static_cast<int>(a.button) << " at " << a.at.x << ","
        << a.at.y << " vk " << static_cast<int>(a.vk) << " notches " << a.notches << " ch " << uint32_t{a.ch};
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

// The window shows the pass and the step from the counts: a new run counts from nothing, however the one
// before it ended.
TEST(Player, ANewRunCountsItsStepsAndPassesFromNothing) {
    Player player;
    ASSERT_TRUE(player.Start(Steps("click left here wait 5\nclick right here wait 5"), 0, 100, 0));
    for (int64_t now = 0; now <= 30'000; now += 5000)
        player.Tick(now);
    ASSERT_EQ(player.stepsMade(), 7);
    ASSERT_TRUE(player.Start(Steps("click left here wait 5"), 1, 100, 100'000));  // while it plays
    EXPECT_EQ(player.stepsMade(), 0);
    EXPECT_EQ(player.pass(), 0);
    player.Tick(100'000);
    EXPECT_EQ(player.stepsMade(), 1);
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

//--- The wheel, typed text, drawn waits and until

TEST(Schedule, AWheelStepMovesThenTurnsAndATextTypesACharacterAtATime) {
    const Sequence steps = Steps(
        "scroll up 3 10,20 wait 5\n"
        "scroll left 1 here wait 5\n"
        "type \"a😀b\" each 7 wait 20\n"
        "click left here");
    const std::vector<TimedAction> expected = {
        {0, Move(10, 20)},
        {0, Action::Scroll(ScrollDirection::Up, 3)},
        {5'000, Action::Scroll(ScrollDirection::Left, 1)},
        {10'000, Action::Character(U'a')},
        {17'000, Action::Character(U'\U0001F600')},  // one character, though two UTF-16 units
        {24'000, Action::Character(U'b')},
        {30'000, Mouse(Kind::Click)},
    };
    EXPECT_EQ(Flatten(steps, 1, 100, 0), expected);
}

TEST(Player, DrawnWaitsStayInTheirRangeAndTheScheduleDoesNotDrift) {
    // Ticked at each deadline it gives: every pass must start exactly 20 ms after the move, the move a
    // drawn 5 to 15 ms after the click, the release a drawn 1 to 4 ms after the press.
    const Sequence steps = Steps("click left here hold 1~4 wait 5~15\nmove here wait 20~20");
    Player player;
    ASSERT_TRUE(player.Start(steps, 0, 100, 0, 42));
    int64_t now = 0, pressUs = -1, moveUs = -1;
    std::vector<int64_t> waits, holds;
    for (int i = 0; i < 3000; ++i) {
        const Player::Due due = player.Tick(now);
        for (const Action& a : due.actions) {
            if (a.kind == Kind::Press) {
                if (moveUs >= 0) ASSERT_EQ(now, moveUs + 20'000) << "pass " << waits.size();
                pressUs = now;
            }
            if (a.kind == Kind::Release) holds.push_back(now - pressUs);
            if (a.kind == Kind::Nothing) {
                waits.push_back(now - pressUs);
                moveUs = now;
            }
        }
        now = due.nextUs;
    }
    ASSERT_GT(waits.size(), 500u);
    for (const int64_t w : waits)
        ASSERT_TRUE(w >= 5'000 && w <= 15'000 && w % 1000 == 0) << w;
    for (const int64_t h : holds)
        ASSERT_TRUE(h >= 1'000 && h <= 4'000 && h % 1000 == 0) << h;
    // Drawn afresh at each pass: every value of each range comes up.
    for (int64_t w = 5'000; w <= 15'000; w += 1'000)
        EXPECT_NE(std::count(waits.begin(), waits.end(), w), 0) << w;
    for (int64_t h = 1'000; h <= 4'000; h += 1'000)
        EXPECT_NE(std::count(holds.begin(), holds.end(), h), 0) << h;
}

// A screen whose one colour the test sets, counting its reads.
class FakeScreen : public PixelSource {
  public:
    std::optional<Color> PixelAt(std::optional<Point> at) const override {
        ++reads;
        lastAt = at;
        return color;
    }
    std::optional<Color> color = Color{0, 0, 0};
    mutable int reads = 0;
    mutable std::optional<Point> lastAt;
};

constexpr Color kRed{0xFF, 0, 0};

TEST(Player, UntilMetAtOnceGoesOnInTheSameTick) {
    FakeScreen screen;
    screen.color = Color{0xF8, 4, 0};  // within the tolerance
    Player player;
    ASSERT_TRUE(player.Start(
        Steps("click left here wait 10\nuntil 5,6 is #FF0000 tolerance 8\nclick right here wait 10"), 1, 100, 0));
    EXPECT_EQ(player.Tick(0, &screen).actions.size(), 1u);
    const Player::Due due = player.Tick(10'000, &screen);
    EXPECT_EQ(due.actions, (std::vector<Action>{Mouse(Kind::Click, Button::Right)}));
    EXPECT_EQ(due.stepsStarted, 2u);  // the until and the click
    EXPECT_EQ(due.nextUs, 20'000);
    EXPECT_EQ(screen.lastAt, (Point{5, 6}));
    EXPECT_TRUE(player.Tick(20'000, &screen).finished);
}

TEST(Player, UntilMetLateCountsTheStepsAfterItFromThatMoment) {
    FakeScreen screen;
    Player player;
    ASSERT_TRUE(player.Start(Steps("until here not #000000 timeout 1000\n"
                                   "press left here wait 30\nrelease left here wait 10"),
                             2, 50, 0));  // at half speed: the waits, not the timeout, are scaled
    Player::Due due = player.Tick(0, &screen);
    EXPECT_TRUE(due.actions.empty());
    EXPECT_EQ(due.stepsStarted, 1u);
    EXPECT_TRUE(player.waitingUntil());
    EXPECT_LE(due.nextUs, Player::kUntilPollUs);  // read again soon
    int64_t now = 0;
    for (int i = 0; i < 40; ++i) {  // 160 ms of polls, each at most kUntilPollUs apart
        now = due.nextUs;
        due = player.Tick(now, &screen);
        ASSERT_TRUE(due.actions.empty());
        ASSERT_EQ(due.stepsStarted, 0u);
        ASSERT_LE(due.nextUs - now, Player::kUntilPollUs);
    }
    screen.color = kRed;  // no longer black
    const int64_t seen = 163'500;
    due = player.Tick(seen, &screen);
    EXPECT_EQ(due.actions, (std::vector<Action>{Mouse(Kind::Press)}));
    EXPECT_FALSE(player.waitingUntil());
    EXPECT_EQ(due.nextUs, seen + 60'000);  // 30 ms at half speed, from the moment it was met
    EXPECT_EQ(player.Tick(seen + 60'000, &screen).actions, (std::vector<Action>{Mouse(Kind::Release)}));
    // The second pass starts where the first ends; the colour is there, so the until is met at once.
    due = player.Tick(seen + 80'000, &screen);
    EXPECT_EQ(due.actions, (std::vector<Action>{Mouse(Kind::Press)}));
    EXPECT_EQ(due.stepsStarted, 2u);
}

TEST(Player, UntilTimedOutStopsTheRunOrGoesOnWithTheNextStep) {
    for (const bool next : {false, true}) {
        SCOPED_TRACE(next ? "else next" : "else stop");
        FakeScreen screen;
        Player player;
        ASSERT_TRUE(
            player.Start(Steps(std::string("press left here wait 5\nkey Shift hold 5 wait 5\n"
                                           "until 1,1 is #FF0000 timeout 100 else ") +
                               (next ? "next" : "stop") + "\nrelease left here wait 10\nclick right here wait 10"),
                         1, 100, 0));
        player.Tick(0, &screen);
        player.Tick(5'000, &screen);  // Shift down, left down: the until comes at 10 ms
        Player::Due due = player.Tick(10'000, &screen);
        EXPECT_EQ(due.actions, (std::vector<Action>{KeyAction(Kind::KeyUp, 0x10)}));
        due = player.Tick(109'999, &screen);
        EXPECT_TRUE(due.actions.empty());
        EXPECT_EQ(due.nextUs, 110'000);  // the timeout, not past it
        due = player.Tick(110'000, &screen);
        if (next) {
            EXPECT_FALSE(due.finished);
            EXPECT_FALSE(due.timedOutStep);
            EXPECT_EQ(due.actions, (std::vector<Action>{Mouse(Kind::Release)}));
            EXPECT_EQ(due.nextUs, 120'000);  // counted from the timeout
            EXPECT_EQ(player.Tick(120'000, &screen).actions, (std::vector<Action>{Mouse(Kind::Click, Button::Right)}));
        } else {
            EXPECT_TRUE(due.finished);
            EXPECT_EQ(due.timedOutStep, 2u);
            // By the stop rule: what was down goes up, and nothing more comes.
            EXPECT_EQ(due.actions, (std::vector<Action>{Mouse(Kind::Release)}));
            EXPECT_FALSE(player.playing());
            EXPECT_FALSE(player.ButtonDown(Button::Left));
            EXPECT_TRUE(player.Tick(200'000, &screen).actions.empty());
        }
    }
}

TEST(Player, AStopDuringAnUntilEndsItAtOnce) {
    FakeScreen screen;
    Player player;
    ASSERT_TRUE(player.Start(Steps("press middle 3,3 wait 1\nuntil here is #FF0000 timeout 3600000\n"
                                   "release middle here"),
                             0, 100, 0));
    player.Tick(0, &screen);
    player.Tick(1'000, &screen);
    ASSERT_TRUE(player.waitingUntil());
    EXPECT_EQ(player.Stop(), (std::vector<Action>{Mouse(Kind::Release, Button::Middle)}));
    EXPECT_FALSE(player.waitingUntil());
    const int reads = screen.reads;
    screen.color = kRed;
    const Player::Due due = player.Tick(2'000, &screen);
    EXPECT_TRUE(due.finished);
    EXPECT_TRUE(due.actions.empty());
    EXPECT_EQ(screen.reads, reads);  // the screen is not read after a stop
}

TEST(Player, AnUntilWithoutAScreenTimesOut) {
    SetDefaultPixelSource(nullptr);
    Player player;
    ASSERT_TRUE(player.Start(Steps("until here is #000000 timeout 5"), 1, 100, 0));
    EXPECT_FALSE(player.Tick(0).finished);
    const Player::Due due = player.Tick(5'000);
    EXPECT_TRUE(due.finished);
    EXPECT_EQ(due.timedOutStep, 0u);
}

}  // namespace
