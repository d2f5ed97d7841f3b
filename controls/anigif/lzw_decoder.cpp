#include "controls/anigif/lzw_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace anigif {

namespace {

constexpr int32_t kMaxCodeWidth = 12;

uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, 8);
    } else {
        v = 0;
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | p[i];
    }
    return v;
}

// The 8 bytes of a suffix word, first byte in the low bits.
void Store64(uint8_t* p, uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 8);
    } else {
        for (int i = 0; i < 8; ++i, v >>= 8)
            p[i] = static_cast<uint8_t>(v);
    }
}

// Reads the codes packed little-endian across the sub-blocks of one image. Bits above `count_` are either 0 or
// exactly the stream's next bits, so a refill may OR whole bytes in again at the same place.
class SubBlockBits {
  public:
    explicit SubBlockBits(std::span<const uint8_t> data)
        : next_(data.data()), blockEnd_(data.data()), end_(data.data() + data.size()) {}

    // Makes at least `need` (at most 12) bits available; false when the data ends first.
    bool Ensure(uint32_t need) {
        if (blockEnd_ - next_ >= 8) {
            // Inside one sub-block: whole bytes from one 64-bit load, at least 56 bits in all.
            bits_ |= Load64(next_) << count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
            return true;
        }
        return count_ >= need || Refill(need);
    }

    uint32_t Take(uint32_t width) {
        const uint32_t code = static_cast<uint32_t>(bits_) & ((1u << width) - 1);
        bits_ >>= width;
        count_ -= width;
        return code;
    }

  private:
    bool Refill(uint32_t need) {
        while (count_ < need) {
            if (next_ < blockEnd_) {
                bits_ |= uint64_t{*next_++} << count_;
                count_ += 8;
                continue;
            }
            if (next_ >= end_) return false;
            const uint8_t size = *next_++;
            if (size == 0) {
                end_ = next_;  // the terminator: nothing follows for this image
                return false;
            }
            blockEnd_ = next_ + std::min<size_t>(size, static_cast<size_t>(end_ - next_));
        }
        return true;
    }

    const uint8_t* next_;
    const uint8_t* blockEnd_;
    const uint8_t* end_;
    uint64_t bits_ = 0;
    uint32_t count_ = 0;
};

// Puts decoded pixels into their rows, in the pass order when interlaced.
class RowWriter {
  public:
    explicit RowWriter(const LzwTarget& target) : t_(target), full_(target.width <= 0 || target.height <= 0) {}

    bool Full() const { return full_; }
    size_t written() const { return written_; }

    // Returns true once every pixel is written; the rest of `n` is dropped.
    bool Write(const uint8_t* src, size_t n) {
        while (n > 0 && !full_) {
            const size_t room = static_cast<size_t>(t_.width - x_);
            const size_t take = std::min(n, room);
            std::memcpy(t_.pixels + static_cast<size_t>(y_) * t_.stride + x_, src, take);
            src += take;
            n -= take;
            written_ += take;
            x_ += static_cast<int32_t>(take);
            if (x_ == t_.width) NextRow();
        }
        return full_;
    }

  private:
    void NextRow() {
        static constexpr int32_t kPassStart[4] = {0, 4, 2, 1};
        static constexpr int32_t kPassStep[4] = {8, 8, 4, 2};
        x_ = 0;
        if (!t_.interlaced) {
            full_ = ++y_ == t_.height;
            return;
        }
        y_ += kPassStep[pass_];
        while (y_ >= t_.height) {
            if (++pass_ == 4) {
                full_ = true;
                return;
            }
            y_ = kPassStart[pass_];
        }
    }

    const LzwTarget& t_;
    bool full_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t pass_ = 0;
    size_t written_ = 0;
};

}  // namespace

const char* LzwStatusName(LzwStatus status) {
    switch (status) {
        case LzwStatus::kComplete: return "complete";
        case LzwStatus::kEndCode: return "end code before the last pixel";
        case LzwStatus::kEndOfData: return "data ended before the last pixel";
        case LzwStatus::kBadCode: return "code beyond the table";
        case LzwStatus::kBadCodeSize: return "minimum code size outside 1..8";
    }
    return "unknown";
}

LzwDecoder::LzwDecoder() = default;

LzwResult LzwDecoder::Decode(std::span<const uint8_t> subBlocks, int32_t minCodeSize, const LzwTarget& target) {
    RowWriter rows(target);
    if (rows.Full()) return {LzwStatus::kComplete, 0};
    if (minCodeSize < 1 || minCodeSize > 8) return {LzwStatus::kBadCodeSize, 0};

    const uint32_t clearCode = 1u << minCodeSize;
    const uint32_t endCode = clearCode + 1;
    const uint32_t firstWidth = static_cast<uint32_t>(minCodeSize) + 1;
    // Literals are strings of length 1, so one path serves every code: on noisy images literals and strings
    // alternate at random, and a branch between them would mispredict half the time.
    for (uint32_t i = 0; i <= endCode; ++i) {
        prefixes_[i] = 0;
        lengthsMinus1_[i] = 0;
        suffixes_[i] = i;
    }

    // After a clear the first code adds no entry. Saving it into the end code's slot, which no string uses,
    // keeps the loop free of that special case.
    uint32_t saveCode = endCode;
    uint32_t prevCode = 0;
    uint32_t width = firstWidth;
    uint8_t* const output = output_.data();
    uint8_t* out = output;

    SubBlockBits in(subBlocks);
    LzwStatus status;
    for (;;) {
        if (!in.Ensure(width)) [[unlikely]] {
            status = LzwStatus::kEndOfData;
            break;
        }
        const uint32_t code = in.Take(width);
        if (code - clearCode <= 1) [[unlikely]] {
            if (code == endCode) {
                status = LzwStatus::kEndCode;
                break;
            }
            saveCode = endCode;
            prevCode = 0;
            width = firstWidth;
            continue;
        }
        if (code > saveCode) [[unlikely]] {
            status = LzwStatus::kBadCode;
            break;
        }

        // code == saveCode is the string being defined: the previous one plus its own first byte.
        const bool defining = code == saveCode;
        uint32_t c = defining ? prevCode : code;
        const uint32_t lm1 = lengthsMinus1_[c];
        uint8_t* block = out + (lm1 & ~7u);
        out += lm1 + 1;
        Store64(block, suffixes_[c]);
        // Strings longer than 8 bytes walk the prefix chain back to the front, 8 bytes a step.
#if defined(__clang__)
#pragma clang loop unroll(disable)
#elif defined(__GNUC__)
#pragma GCC unroll 1
#endif
        for (uint32_t steps = lm1 >> 3; steps != 0; --steps) {
            block -= 8;
            c = prefixes_[c];
            Store64(block, suffixes_[c]);
        }
        const uint8_t firstByte = static_cast<uint8_t>(suffixes_[c]);
        *out = firstByte;  // kept only when defining; otherwise the next string overwrites it
        out += defining;

        if (saveCode < kMaxCodes) [[likely]] {
            // The new string is the previous one plus firstByte. Its suffix word is built in a register and
            // stored once, so a load of it soon after is forwarded from that one store.
            const uint32_t newLm1 = lengthsMinus1_[prevCode] + 1u;
            const uint32_t slot = (newLm1 & 7) * 8;
            const uint64_t keep = (uint64_t{1} << slot) - 1;
            suffixes_[saveCode] = (suffixes_[prevCode] & keep) | (uint64_t{firstByte} << slot);
            prefixes_[saveCode] = slot ? prefixes_[prevCode] : static_cast<uint16_t>(prevCode);
            lengthsMinus1_[saveCode] = static_cast<uint16_t>(newLm1);
            ++saveCode;
            if (width < kMaxCodeWidth) width += saveCode >> width;
        }
        prevCode = code;

        if (out >= output + kFlushAt) [[unlikely]] {
            if (rows.Write(output, static_cast<size_t>(out - output))) return {LzwStatus::kComplete, rows.written()};
            out = output;
        }
    }
    if (rows.Write(output, static_cast<size_t>(out - output))) status = LzwStatus::kComplete;
    return {status, rows.written()};
}

}  // namespace anigif
