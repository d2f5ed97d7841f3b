#include "controls/anigif/lzw_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace anigif {

namespace {

constexpr int32_t kMaxCodeWidth = 12;

// Reads the codes packed little-endian across the sub-blocks of one image.
class SubBlockBits {
  public:
    explicit SubBlockBits(std::span<const uint8_t> data)
        : next_(data.data()), blockEnd_(data.data()), end_(data.data() + data.size()) {}

    // Makes at least `need` (at most 12) bits available; false when the data ends first.
    bool Ensure(uint32_t need) { return count_ >= need || Refill(need); }

    uint32_t Take(uint32_t width) {
        const uint32_t code = static_cast<uint32_t>(bits_) & ((1u << width) - 1);
        bits_ >>= width;
        count_ -= width;
        return code;
    }

  private:
    bool Refill(uint32_t need) {
        while (count_ < need) {
            if (blockEnd_ - next_ >= 8) {
                // Inside one sub-block: take whole bytes from a 64-bit load, at most 63 bits in all.
                const uint32_t take = (63 - count_) >> 3;
                bits_ |= Load64(next_) << count_;
                count_ += take * 8;
                bits_ &= (uint64_t{1} << count_) - 1;
                next_ += take;
                return true;
            }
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

    static uint64_t Load64(const uint8_t* p) {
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
    for (uint32_t i = 0; i <= endCode; ++i) {
        prefixes_[i] = 0;
        lengthsMinus1_[i] = 0;
        suffixes_[i][0] = static_cast<uint8_t>(i);
    }

    // After a clear the first code adds no entry. Saving it into the end code's slot, which no string uses,
    // keeps the loop free of that special case.
    uint32_t saveCode = endCode;
    uint32_t prevCode = 0;
    uint32_t width = firstWidth;
    size_t out = 0;

    auto save = [&](uint8_t lastByte) {
        const uint32_t lm1 = lengthsMinus1_[prevCode] + 1u;
        lengthsMinus1_[saveCode] = static_cast<uint16_t>(lm1);
        if (lm1 & 7) {
            prefixes_[saveCode] = prefixes_[prevCode];
            suffixes_[saveCode] = suffixes_[prevCode];
            suffixes_[saveCode][lm1 & 7] = lastByte;
        } else {
            prefixes_[saveCode] = static_cast<uint16_t>(prevCode);
            suffixes_[saveCode][0] = lastByte;
        }
        ++saveCode;
        if (width < kMaxCodeWidth) width += saveCode >> width;
    };

    SubBlockBits in(subBlocks);
    LzwStatus status;
    for (;;) {
        if (!in.Ensure(width)) {
            status = LzwStatus::kEndOfData;
            break;
        }
        const uint32_t code = in.Take(width);
        if (code < clearCode) {
            output_[out++] = static_cast<uint8_t>(code);
            if (saveCode < kMaxCodes) {
                save(static_cast<uint8_t>(code));
                prevCode = code;
            }
        } else if (code <= endCode) {
            if (code == endCode) {
                status = LzwStatus::kEndCode;
                break;
            }
            saveCode = endCode;
            prevCode = 0;
            width = firstWidth;
            continue;
        } else if (code <= saveCode) {
            // code == saveCode is the string being defined: the previous one plus its own first byte.
            uint32_t c = code == saveCode ? prevCode : code;
            const uint32_t lm1 = lengthsMinus1_[c];
            size_t block = out + (lm1 & ~7u);
            out += lm1 + 1;
            for (uint32_t steps = lm1 >> 3;; --steps) {
                std::memcpy(&output_[block], suffixes_[c].data(), 8);
                if (steps == 0) break;
                block -= 8;
                c = prefixes_[c];
            }
            const uint8_t firstByte = suffixes_[c][0];
            if (code == saveCode) output_[out++] = firstByte;
            if (saveCode < kMaxCodes) {
                save(firstByte);
                prevCode = code;
            }
        } else {
            status = LzwStatus::kBadCode;
            break;
        }
        if (out >= kFlushAt) {
            if (rows.Write(output_.data(), out)) return {LzwStatus::kComplete, rows.written()};
            out = 0;
        }
    }
    if (rows.Write(output_.data(), out)) status = LzwStatus::kComplete;
    return {status, rows.written()};
}

}  // namespace anigif
