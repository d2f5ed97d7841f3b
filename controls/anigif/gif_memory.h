#pragma once
// What the GIF views may hold in memory, and the ledger that keeps them to it. Every allocation that a file's
// content sizes (the GIF bytes, the records and tables, the strip, the composite, a frame's picture) is
// reserved here first, at the capacity it will have, and refused before it is made when it does not fit.

#include <cstdint>
#include <exception>
#include <utility>

namespace anigif {

// A 32-bit process has 2 GiB of address space, shared with the program, the system's and Wine's libraries,
// heaps, stacks and GDI's bitmaps; after some use the largest free block is a few hundred MiB at best, and the
// strip and the composite each need one block. 64 MiB per view holds a long animation (about 60 million
// decoded pixels: a hundred 800 x 600 frames) and two views at their limit take 128 MiB, a small part of the
// space. The process limit refuses a third large image rather than risking an allocation failure elsewhere.
inline constexpr int64_t kViewMemoryBudget = int64_t{64} << 20;
inline constexpr int64_t kProcessMemoryBudget = int64_t{128} << 20;

class MemoryLedger {
  public:
    explicit MemoryLedger(int64_t limit) : limit_(limit) {}
    // Takes `bytes` when they fit; false (taking nothing) otherwise.
    bool Reserve(int64_t bytes);
    void Release(int64_t bytes);
    int64_t InUse() const { return inUse_; }
    int64_t Available() const { return limit_ - inUse_; }

    // The process's ledger; single GUI thread, so no lock.
    static MemoryLedger& Process();

  private:
    int64_t limit_;
    int64_t inUse_ = 0;
};

// Bytes held in a ledger until this goes (or Reset). Without a ledger it only counts.
class Reservation {
  public:
    Reservation() = default;
    explicit Reservation(MemoryLedger* ledger) : ledger_(ledger) {}
    Reservation(Reservation&& other) noexcept : ledger_(other.ledger_), bytes_(std::exchange(other.bytes_, 0)) {}
    Reservation& operator=(Reservation&& other) noexcept;
    ~Reservation() { Reset(); }

    // Takes `more` bytes as well, up to `limit` in all; false (taking nothing) when they do not fit.
    bool Grow(int64_t more, int64_t limit = INT64_MAX);
    void Reset();
    int64_t bytes() const { return bytes_; }

  private:
    MemoryLedger* ledger_ = nullptr;
    int64_t bytes_ = 0;
};

// Runs `allocate`; false when the memory could not be had. The C++ library reports an impossible size as
// std::length_error, but the program replaces those reports with an exception of its own
// (app/entry/library_errors.cpp), so they are caught by their common base.
template <typename Allocate>
bool TryAllocate(Allocate&& allocate) noexcept {
    try {
        allocate();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace anigif
