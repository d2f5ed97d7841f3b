#include "runtime/move_trip.h"

namespace rt {

uint64_t MoveTrip::Pack(TripPoint p) {
    return static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32 | static_cast<uint32_t>(p.y);
}

TripPoint MoveTrip::Unpack(uint64_t packed) {
    return {static_cast<int32_t>(static_cast<uint32_t>(packed >> 32)),
            static_cast<int32_t>(static_cast<uint32_t>(packed))};
}

void MoveTrip::Arm(int32_t limitPx, TripPoint at) {
    limit_ = limitPx < 1 ? 1 : limitPx;
    place_ = Pack(at);
    before_ = Pack(at);
    tripped_ = false;
}

void MoveTrip::OwnMoveTo(TripPoint at) {
    before_ = place_.exchange(Pack(at));
}

bool MoveTrip::Near(TripPoint a, TripPoint b) const {
    // In 64 bits, and each side bounded first, so that no product can overflow.
    const int64_t limit = limit_.load(), dx = int64_t{a.x} - b.x, dy = int64_t{a.y} - b.y;
    if (dx > limit || dx < -limit || dy > limit || dy < -limit) return false;
    return dx * dx + dy * dy <= limit * limit;
}

bool MoveTrip::UserAt(TripPoint at) {
    if (Near(at, Unpack(place_.load())) || Near(at, Unpack(before_.load()))) return false;
    return !tripped_.exchange(true);
}

}  // namespace rt
