#pragma once
// The test program's global allocation functions, replaced (allocation_watch.cpp, linked into the
// programs that use this): while `counting` is up each allocation adds to `count`; while `failing` is
// up each throws std::bad_alloc, as when no memory can be had.

#include <atomic>

namespace testing_support::allocations {

inline std::atomic<bool> counting{false}, failing{false};
inline std::atomic<int> count{0};

}  // namespace testing_support::allocations
