#include "controls/anigif/gif_encoder.h"

#include <algorithm>
#include <array>
#include <memory>

#include "controls/anigif/gif_compose.h"

namespace anigif {

namespace {

constexpr int32_t kHashSize = 5003;  // prime, about 80% occupancy at 4096 codes
constexpr int32_t kClearCode = 256;
constexpr int32_t kEndCode = 257;
constexpr int32_t kFirstFreeCode = 258;
constexpr int32_t kCodeLimit = 4096;
constexpr int32_t kPacketData = 254;

// Codes packed little-endian into sub-blocks of 254 data bytes.
class CodeWriter {
  public:
    explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Emit(int32_t code, int32_t width) {
        bits_ |= static_cast<uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            PutByte(static_cast<uint8_t>(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    void Flush() {
        if (count_ > 0) PutByte(static_cast<uint8_t>(bits_));
        bits_ = 0;
        count_ = 0;
        if (fill_ > 0) WritePacket();
    }

  private:
    void PutByte(uint8_t byte) {
        packet_[fill_++] = byte;
        if (fill_ == kPacketData) WritePacket();
    }

    void WritePacket() {
        out_.push_back(static_cast<uint8_t>(fill_));
        out_.insert(out_.end(), packet_.begin(), packet_.begin() + fill_);
        fill_ = 0;
    }

    std::vector<uint8_t>& out_;
    std::array<uint8_t, kPacketData> packet_{};
    int32_t fill_ = 0;
    uint32_t bits_ = 0;
    int32_t count_ = 0;
};

// The classic open-addressing LZW encoder: the table maps (pixel, prefix) keys to codes.
class HashLzwEncoder {
  public:
    explicit HashLzwEncoder(CodeWriter& writer) : writer_(writer) { Reset(); }

    void Encode(const FrameStrip& strip, const FrameRecord& f) {
        writer_.Emit(kClearCode, width_);
        bool first = true;
        int32_t prefix = 0;
        for (int32_t y = 0; y < f.height; ++y) {
            const uint8_t* row = strip.Row(y) + f.stripX;
            for (int32_t x = 0; x < f.width; ++x) {
                if (first) {
                    prefix = row[x];
                    first = false;
                } else {
                    prefix = Add(prefix, row[x]);
                }
            }
        }
        if (!first) writer_.Emit(prefix, width_);
        writer_.Emit(kEndCode, width_);
        writer_.Flush();
    }

  private:
    void Reset() {
        hashes_.fill(-1);
        width_ = 9;
        nextCode_ = kFirstFreeCode;
    }

    // Returns the new prefix.
    int32_t Add(int32_t prefix, int32_t c) {
        const int32_t key = (c << 12) + prefix;
        int32_t slot = (c << 4) ^ prefix;
        if (hashes_[slot] == key) return codes_[slot];
        if (hashes_[slot] >= 0) {
            const int32_t step = slot == 0 ? 1 : kHashSize - slot;
            do {
                slot -= step;
                if (slot < 0) slot += kHashSize;
                if (hashes_[slot] == key) return codes_[slot];
            } while (hashes_[slot] >= 0);
        }
        writer_.Emit(prefix, width_);
        codes_[slot] = nextCode_;
        hashes_[slot] = key;
        if (nextCode_ == kCodeLimit) {
            writer_.Emit(kClearCode, width_);
            Reset();
        } else {
            if (nextCode_ > (1 << width_) - 1) ++width_;
            ++nextCode_;
        }
        return c;
    }

    CodeWriter& writer_;
    std::array<int32_t, kHashSize> hashes_;
    std::array<int32_t, kHashSize> codes_{};
    int32_t width_ = 9;
    int32_t nextCode_ = kFirstFreeCode;
};

void PutWord(std::vector<uint8_t>& out, int32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

size_t EncodedSizeBound(const FrameRecord& f) {
    const size_t pixels = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
    // A code per pixel at most, a clear code each time the table fills, the first clear and the end code, each
    // at most 12 bits; a size byte per sub-block of 254; 801 bytes before the data, 2 after.
    const size_t codes = pixels + pixels / (kCodeLimit - kFirstFreeCode) + 4;
    const size_t data = (codes * 12 + 7) / 8;
    return 801 + data + data / kPacketData + 1 + 2;
}

std::vector<uint8_t> EncodeFramePicture(const GifImage& image, size_t frame) {
    if (!image.FrameInStrip(frame)) return {};
    const FrameRecord& f = image.frames[frame];

    std::vector<uint8_t> out;
    // The frame is in the strip, so its area is within the memory budget.
    out.reserve(EncodedSizeBound(f));
    for (char c : {'G', 'I', 'F', '8', '9', 'a'})
        out.push_back(static_cast<uint8_t>(c));
    PutWord(out, f.width);
    PutWord(out, f.height);
    out.insert(out.end(), {0x87, 0, 0});  // a global table of 256 entries
    for (uint32_t color : FrameColors(image, frame)) {
        out.insert(out.end(),
                   {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color)});
    }
    if (f.hasTransparency) out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0, 0, f.transparentIndex, 0});
    out.push_back(0x2C);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, f.width);
    PutWord(out, f.height);
    out.insert(out.end(), {0, 8});  // no local table, not interlaced; minimum code size 8

    CodeWriter writer(out);
    auto encoder = std::make_unique<HashLzwEncoder>(writer);
    encoder->Encode(image.frameStrip, f);
    out.insert(out.end(), {0, 0x3B});
    return out;
}

}  // namespace anigif
