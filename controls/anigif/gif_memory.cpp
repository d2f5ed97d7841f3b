#include "controls/anigif/gif_memory.h"

#include <algorithm>

namespace anigif {

bool MemoryLedger::Reserve(int64_t bytes) {
    if (bytes < 0 || bytes > limit_ - inUse_) return false;
    inUse_ += bytes;
    return true;
}

void MemoryLedger::Release(int64_t bytes) {
    inUse_ = std::max<int64_t>(0, inUse_ - bytes);
}

MemoryLedger& MemoryLedger::Process() {
    static MemoryLedger ledger(kProcessMemoryBudget);
    return ledger;
}

Reservation& Reservation::operator=(Reservation&& other) noexcept {
    if (this != &other) {
        Reset();
        ledger_ = other.ledger_;
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

bool Reservation::Grow(int64_t more, int64_t limit) {
    if (more < 0 || more > limit - bytes_) return false;
    if (ledger_ && !ledger_->Reserve(more)) return false;
    bytes_ += more;
    return true;
}

void Reservation::Reset() {
    if (ledger_) ledger_->Release(bytes_);
    bytes_ = 0;
}

}  // namespace anigif
