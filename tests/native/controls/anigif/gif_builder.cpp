#include "tests/native/controls/anigif/gif_builder.h"

#include <bit>
#include <map>
#include <stdexcept>
#include <utility>

namespace anigif_test {

namespace {

class BitPacker {
  public:
    void Put(uint32_t code, int width) {
        for (int i = 0; i < width; ++i) {
            if (count_ == 0) bytes.push_back(0);
            if (code & (1u << i)) bytes.back() |= static_cast<uint8_t>(1u << count_);
            count_ = (count_ + 1) % 8;
        }
    }
    std::vector<uint8_t> bytes;

  private:
    int count_ = 0;
};

void PutWord(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Pads to a power of two and returns the 3-bit size field.
int PadTable(std::vector<uint32_t>& colors) {
    size_t size = 2;
    int field = 0;
    while (size < colors.size())
        size *= 2, ++field;
    if (size > 256) throw std::invalid_argument("colour table over 256 entries");
    colors.resize(size, 0);
    return field;
}

void PutTable(std::vector<uint8_t>& out, const std::vector<uint32_t>& colors) {
    for (uint32_t c : colors) {
        out.push_back(static_cast<uint8_t>(c >> 16));
        out.push_back(static_cast<uint8_t>(c >> 8));
        out.push_back(static_cast<uint8_t>(c));
    }
}

}  // namespace

std::vector<uint8_t> LzwEncode(std::span<const uint8_t> pixels, const LzwOptions& options) {
    const int clear = 1 << options.minCodeSize;
    const int end = clear + 1;
    std::map<std::pair<int, int>, int> dictionary;
    int next = end + 1;
    int width = options.minCodeSize + 1;
    int sinceClear = 0;
    BitPacker out;

    auto reset = [&] {
        out.Put(clear, width);
        dictionary.clear();
        next = end + 1;
        width = options.minCodeSize + 1;
        sinceClear = 0;
    };
    auto emit = [&](int code) {
        out.Put(code, width);
        ++sinceClear;
    };

    if (options.clearFirst) reset();
    if (!pixels.empty()) {
        int prefix = pixels[0];
        for (size_t i = 1; i < pixels.size(); ++i) {
            const int c = pixels[i];
            if (auto it = dictionary.find({prefix, c}); it != dictionary.end()) {
                prefix = it->second;
                continue;
            }
            emit(prefix);
            if (next < 4096) {
                dictionary[{prefix, c}] = next;
                // The decoder reads the next code one bit wider once this code needs it.
                width = std::max(width, std::min(12, static_cast<int>(std::bit_width(static_cast<unsigned>(next)))));
                ++next;
            }
            if ((next == 4096 && options.resetWhenFull) ||
                (options.clearEvery > 0 && sinceClear >= options.clearEvery)) {
                reset();
            }
            prefix = c;
        }
        emit(prefix);
    }
    if (options.endCode) out.Put(end, width);
    return out.bytes;
}

std::vector<uint8_t> LzwDecodeReference(std::span<const uint8_t> codes, int minCodeSize) {
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::vector<std::vector<uint8_t>> table;
    auto resetTable = [&] {
        table.assign(end + 1, {});
        for (int i = 0; i < clear; ++i)
            table[i] = {static_cast<uint8_t>(i)};
    };
    resetTable();
    std::vector<uint8_t> out;
    int width = minCodeSize + 1;
    size_t bit = 0;
    int prev = -1;
    while (bit + width <= codes.size() * 8) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= ((codes[bit / 8] >> (bit % 8)) & 1) << i;
        if (code == clear) {
            resetTable();
            width = minCodeSize + 1;
            prev = -1;
            continue;
        }
        if (code == end) break;
        std::vector<uint8_t> entry;
        if (code < static_cast<int>(table.size()) && !table[code].empty()) {
            entry = table[code];
        } else if (code == static_cast<int>(table.size()) && prev >= 0) {
            entry = table[prev];
            entry.push_back(table[prev][0]);
        } else {
            throw std::runtime_error("code beyond the table");
        }
        out.insert(out.end(), entry.begin(), entry.end());
        if (prev >= 0 && table.size() < 4096) {
            std::vector<uint8_t> added = table[prev];
            added.push_back(entry[0]);
            table.push_back(std::move(added));
        }
        if (table.size() == (1u << width) && width < 12) ++width;
        prev = code;
    }
    return out;
}

std::vector<uint8_t> JoinSubBlocks(std::span<const uint8_t> data) {
    std::vector<uint8_t> out;
    size_t at = 0;
    while (at < data.size() && data[at] != 0) {
        const size_t n = std::min<size_t>(data[at], data.size() - at - 1);
        out.insert(out.end(), data.begin() + at + 1, data.begin() + at + 1 + n);
        at += 1 + n;
    }
    return out;
}

std::vector<uint8_t> SubBlocks(std::span<const uint8_t> data, size_t blockSize) {
    std::vector<uint8_t> out;
    for (size_t at = 0; at < data.size(); at += blockSize) {
        const size_t n = std::min(blockSize, data.size() - at);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + at, data.begin() + at + n);
    }
    out.push_back(0);
    return out;
}

std::vector<uint8_t> InterlaceRows(std::span<const uint8_t> pixels, int width, int height) {
    std::vector<uint8_t> out;
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = start[pass]; y < height; y += step[pass]) {
            out.insert(out.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
        }
    }
    return out;
}

GifBuilder& GifBuilder::Signature(std::string signature) {
    signature_ = std::move(signature);
    return *this;
}

GifBuilder& GifBuilder::Screen(uint16_t width, uint16_t height) {
    screenWidth_ = width;
    screenHeight_ = height;
    return *this;
}

GifBuilder& GifBuilder::GlobalTable(std::vector<uint32_t> colors) {
    globalTable_ = std::move(colors);
    return *this;
}

GifBuilder& GifBuilder::Netscape(uint16_t loops) {
    Raw({0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1});
    PutWord(body_, loops);
    body_.push_back(0);
    return *this;
}

GifBuilder& GifBuilder::Control(const ControlRecipe& control) {
    const uint8_t packed = static_cast<uint8_t>(((control.disposal & 7) << 2) | (control.transparent ? 1 : 0));
    Raw({0x21, 0xF9, 4, packed});
    PutWord(body_, control.delay);
    body_.push_back(control.transparent.value_or(0));
    body_.push_back(0);
    return *this;
}

GifBuilder& GifBuilder::Comment(const std::string& text) {
    Raw({0x21, 0xFE});
    const auto blocks = SubBlocks({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    body_.insert(body_.end(), blocks.begin(), blocks.end());
    return *this;
}

GifBuilder& GifBuilder::Image(const ImageRecipe& image) {
    body_.push_back(0x2C);
    PutWord(body_, image.left);
    PutWord(body_, image.top);
    PutWord(body_, image.width);
    PutWord(body_, image.height);
    uint8_t packed = image.interlaced ? 0x40 : 0;
    std::vector<uint32_t> local = image.localTable;
    if (!local.empty()) packed |= static_cast<uint8_t>(0x80 | PadTable(local));
    body_.push_back(packed);
    PutTable(body_, local);
    body_.push_back(static_cast<uint8_t>(image.lzw.minCodeSize));
    if (image.rawData) {
        body_.insert(body_.end(), image.rawData->begin(), image.rawData->end());
        return *this;
    }
    const auto ordered = image.interlaced ? InterlaceRows(image.pixels, image.width, image.height) : image.pixels;
    const auto blocks = SubBlocks(LzwEncode(ordered, image.lzw), image.blockSize);
    body_.insert(body_.end(), blocks.begin(), blocks.end());
    return *this;
}

GifBuilder& GifBuilder::Raw(std::vector<uint8_t> bytes) {
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    return *this;
}

GifBuilder& GifBuilder::Trailer() {
    body_.push_back(0x3B);
    return *this;
}

std::vector<uint8_t> GifBuilder::Build() const {
    std::vector<uint8_t> out(signature_.begin(), signature_.end());
    PutWord(out, screenWidth_);
    PutWord(out, screenHeight_);
    std::vector<uint32_t> global = globalTable_;
    out.push_back(global.empty() ? 0 : static_cast<uint8_t>(0x80 | PadTable(global)));
    out.push_back(0);  // background index
    out.push_back(0);  // aspect ratio
    PutTable(out, global);
    out.insert(out.end(), body_.begin(), body_.end());
    return out;
}

}  // namespace anigif_test
