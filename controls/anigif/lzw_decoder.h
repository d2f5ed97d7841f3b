#pragma once
// GIF's variable-length-code LZW, decoded straight into rows of an 8-bit bitmap.
//
// Limits: codes of at most 12 bits, at most 4096 table entries, minimum code sizes 1 to 8. A full table stays
// full until the next clear code (the "deferred clear" other encoders rely on). Decoding stops at the end code,
// at the end of the sub-blocks, at a code that is not yet in the table, or as soon as every pixel is written;
// pixels not reached keep what the destination held. Nothing is read or written outside the given spans.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace anigif {

enum class LzwStatus {
    kComplete,     // every pixel written; data after that is ignored
    kEndCode,      // the end code came before the last pixel
    kEndOfData,    // the sub-blocks ended before the end code and the last pixel
    kBadCode,      // a code beyond the next free one
    kBadCodeSize,  // minimum code size outside 1..8: nothing decoded
};
const char* LzwStatusName(LzwStatus status);

struct LzwResult {
    LzwStatus status = LzwStatus::kEndOfData;
    size_t pixels = 0;  // pixels written, in the data's order
};

// `width` x `height` pixels; row y starts at pixels + y * stride. Interlaced data arrives in the four passes
// (every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1) and is put in its place.
struct LzwTarget {
    uint8_t* pixels = nullptr;
    size_t stride = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool interlaced = false;
};

// Holds the code tables (about 56 KiB), so one decoder serves every frame of a file. Not thread-safe.
class LzwDecoder {
  public:
    LzwDecoder();

    // `subBlocks` starts at the first size byte of the image data.
    LzwResult Decode(std::span<const uint8_t> subBlocks, int32_t minCodeSize, const LzwTarget& target);

  private:
    static constexpr size_t kMaxCodes = 4096;
    // Strings are produced in a buffer flushed to the rows once it holds kFlushAt bytes; one string is at most
    // kMaxCodes bytes and its last 8-byte block may spill 7 bytes further.
    static constexpr size_t kFlushAt = 4096;
    static constexpr size_t kOutputSize = kFlushAt + kMaxCodes + 8;

    // A code's string is its prefix code's string (a multiple of 8 bytes long) followed by up to 8 bytes of
    // suffix, held little-endian in one word, so producing a string copies 8 bytes per step of the prefix chain.
    std::array<uint16_t, kMaxCodes> prefixes_;
    std::array<uint16_t, kMaxCodes> lengthsMinus1_;
    std::array<uint64_t, kMaxCodes> suffixes_;
    std::array<uint8_t, kOutputSize> output_;
};

}  // namespace anigif
