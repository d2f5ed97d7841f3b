#pragma once
// The failsafe's rule: the user's own move of the pointer farther than a limit from where the program
// last put it (or where it was at the start) trips it, once. The program's moves only move that place;
// the one before is kept too, as a move of the user's made just before ours may come after it.
// Portable and free of locks: the program's moves come on any thread, the user's on the hook thread.

#include <atomic>
#include <cstdint>

namespace rt {

struct TripPoint {
    int32_t x = 0, y = 0;
};

class MoveTrip {
  public:
    // Watches from `at` with `limitPx` (at least 1); nothing tripped yet.
    void Arm(int32_t limitPx, TripPoint at);
    // The program put the pointer at `at`.
    void OwnMoveTo(TripPoint at);
    // The user's pointer is at `at`: true the first time it is too far from both places.
    bool UserAt(TripPoint at);

  private:
    static uint64_t Pack(TripPoint p);
    static TripPoint Unpack(uint64_t packed);
    bool Near(TripPoint a, TripPoint b) const;

    std::atomic<uint64_t> place_{0}, before_{0};
    std::atomic<int32_t> limit_{1};
    std::atomic<bool> tripped_{false};
};

}  // namespace rt
