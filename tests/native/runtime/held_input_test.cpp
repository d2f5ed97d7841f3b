// What the program holds down, and what may go out once presses are refused.

#include "runtime/held_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using rt::HeldInput;
constexpr uint32_t kLeftClick = HeldInput::kLeftDown | HeldInput::kLeftUp;
constexpr uint32_t kMove = 0x0001, kAbsolute = 0x8000;

TEST(HeldInput, WhatMayGoOutWhilePressesAreRefused) {
    const struct {
        const char* name;
        std::vector<uint32_t> before;  // calls that went out while presses were allowed
        uint32_t asked, allowed;
    } cases[] = {
        {"a whole click", {}, kLeftClick, 0},
        {"a press", {}, HeldInput::kRightDown, 0},
        {"the release of a held press", {HeldInput::kMiddleDown}, HeldInput::kMiddleUp, HeldInput::kMiddleUp},
        {"a release of nothing held", {}, HeldInput::kLeftUp, 0},
        {"a released press is not held", {HeldInput::kLeftDown, HeldInput::kLeftUp}, HeldInput::kLeftUp, 0},
        {"a click over a held press keeps only the release", {HeldInput::kLeftDown}, kLeftClick, HeldInput::kLeftUp},
        {"the release of one of two held",
         {HeldInput::kLeftDown, HeldInput::kRightDown},
         HeldInput::kRightUp | HeldInput::kMiddleDown,
         HeldInput::kRightUp},
        {"a move passes", {}, kMove | kAbsolute | HeldInput::kLeftDown, kMove | kAbsolute},
    };
    for (const auto& c : cases) {
        HeldInput held;
        for (const uint32_t flags : c.before)
            held.NoteMouse(held.Allowed(flags, true));
        EXPECT_EQ(held.Allowed(c.asked, false), c.allowed) << c.name;
        EXPECT_EQ(held.Allowed(c.asked, true), c.asked) << c.name << ": with presses allowed, all of it";
    }
}

TEST(HeldInput, TakingTheReleasesLetsGoOfEverythingOnce) {
    HeldInput held;
    held.NoteMouse(HeldInput::kLeftDown);
    held.NoteMouse(HeldInput::kMiddleDown | HeldInput::kMiddleUp);  // a whole click holds nothing
    held.NoteMouse(HeldInput::kRightDown);
    held.NoteKey(0x11, false);  // Ctrl, then F5
    held.NoteKey(0x74, false);
    held.NoteKey(0x74, false);  // a repeat is still one press
    held.NoteKey(0x41, false);
    held.NoteKey(0x41, true);
    EXPECT_TRUE(held.AnyHeld());
    EXPECT_FALSE(held.KeyAllowed(0x41, false, false));
    EXPECT_FALSE(held.KeyAllowed(0x41, true, false)) << "released already";
    EXPECT_TRUE(held.KeyAllowed(0x74, true, false));

    const HeldInput::Releases releases = held.TakeReleases();
    EXPECT_EQ(releases.mouse, (std::vector<uint32_t>{HeldInput::kLeftUp, HeldInput::kRightUp}));
    EXPECT_EQ(releases.keys, (std::vector<uint8_t>{0x74, 0x11})) << "the last pressed goes up first";
    EXPECT_FALSE(held.AnyHeld());
    EXPECT_TRUE(held.TakeReleases().mouse.empty());
    EXPECT_EQ(held.Allowed(HeldInput::kLeftUp, false), 0u);
}

}  // namespace
