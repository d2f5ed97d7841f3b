#include "tests/common/allocation_watch.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
    using namespace testing_support::allocations;
    if (failing.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (counting.load(std::memory_order_relaxed)) ++count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
