#include "runtime/move_trip.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using rt::MoveTrip;
using rt::TripPoint;

TEST(MoveTrip, TheUsersMoveBeyondTheLimitTripsOnce) {
    const struct {
        TripPoint at;
        bool trips;
    } cases[] = {
        {{100, 100}, false}, {{130, 100}, false},  // the limit itself is still near
        {{131, 100}, true},  {{121, 122}, true},   // beyond it, also aslant (29.7 px)
        {{120, 120}, false}, {{INT_MIN, INT_MAX}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        MoveTrip trip;
        trip.Arm(30, {100, 100});
        EXPECT_EQ(trip.UserAt(c.at), c.trips);
        EXPECT_FALSE(trip.UserAt(c.at)) << "tripped once only";
    }
}

// The program's moves (the lock, a scattered click, a sequence's step) move the place the user's moves
// are measured from, and the place before stays near for a move of the user's that comes late.
TEST(MoveTrip, TheProgramsOwnMovesNeverTripIt) {
    MoveTrip trip;
    trip.Arm(30, {0, 0});
    trip.OwnMoveTo({500, 500});
    EXPECT_FALSE(trip.UserAt({500, 500}));
    EXPECT_FALSE(trip.UserAt({5, 5})) << "a move of the user's from before ours";
    trip.OwnMoveTo({900, 100});
    EXPECT_FALSE(trip.UserAt({910, 100}));
    EXPECT_TRUE(trip.UserAt({5, 5})) << "two moves of ours later";

    trip.Arm(30, {0, 0});  // armed afresh for the next run
    EXPECT_FALSE(trip.UserAt({10, 0}));
    EXPECT_TRUE(trip.UserAt({100, 0}));
}

}  // namespace
