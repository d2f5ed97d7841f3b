#include "runtime/dispatch_guard.h"

#include <atomic>
#include <mutex>

namespace rt {

namespace {
std::atomic<uint64_t> g_failures{0};
std::mutex g_lastLock;
std::string g_last;
}  // namespace

void NoteHandlerFailure(const char* what) noexcept {
    g_failures.fetch_add(1, std::memory_order_relaxed);
    try {
        const std::lock_guard lock(g_lastLock);
        g_last = what ? what : "";
    } catch (...) {
        // No room for the text: the count still tells.
    }
}

uint64_t HandlerFailureCount() noexcept {
    return g_failures.load(std::memory_order_relaxed);
}

std::string LastHandlerFailure() {
    const std::lock_guard lock(g_lastLock);
    return g_last;
}

}  // namespace rt
