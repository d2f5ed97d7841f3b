#include "controls/anigif/lzw_decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/native/controls/anigif/gif_builder.h"

namespace {

using anigif::LzwDecoder;
using anigif::LzwResult;
using anigif::LzwStatus;
using anigif::LzwTarget;
using anigif_test::LzwEncode;
using anigif_test::LzwOptions;
using anigif_test::SubBlocks;

constexpr uint8_t kUntouched = 0xEE;

// A destination with a margin around the image and padding at each row's end, all holding kUntouched, so any
// write outside the image shows.
struct Canvas {
    Canvas(int w, int h, int padding = 3) : width(w), height(h), stride(w + padding) {
        bytes.assign(kMargin + stride * h + kMargin, kUntouched);
    }
    LzwTarget Target(bool interlaced = false) {
        return {bytes.data() + kMargin, static_cast<size_t>(stride), width, height, interlaced};
    }
    std::vector<uint8_t> Image() const {
        std::vector<uint8_t> out;
        for (int y = 0; y < height; ++y) {
            const auto row = bytes.begin() + kMargin + y * stride;
            out.insert(out.end(), row, row + width);
        }
        return out;
    }
    bool OutsideUntouched() const {
        for (size_t i = 0; i < bytes.size(); ++i) {
            const bool inside =
                i >= kMargin && i < kMargin + size_t(stride) * height && (i - kMargin) % stride < size_t(width);
            if (!inside && bytes[i] != kUntouched) return false;
        }
        return true;
    }

    static constexpr size_t kMargin = 16;
    int width, height, stride;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> RandomPixels(size_t n, int colors, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> out(n);
    for (auto& p : out)
        p = static_cast<uint8_t>(random() % colors);
    return out;
}

// Runs of random length: long strings, many of them built from themselves (the code being defined).
std::vector<uint8_t> RunPixels(size_t n, int colors, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> out;
    while (out.size() < n)
        out.resize(std::min(n, out.size() + 1 + random() % 300), static_cast<uint8_t>(random() % colors));
    return out;
}

LzwResult Decode(Canvas& canvas, const std::vector<uint8_t>& data, int minCodeSize, bool interlaced = false) {
    LzwDecoder decoder;
    return decoder.Decode(data, minCodeSize, canvas.Target(interlaced));
}

TEST(LzwDecoder, DecodesWhatAPlainEncoderWrites) {
    struct Case {
        const char* name;
        int minCodeSize;
        int width, height;
        bool runs;
        LzwOptions lzw;
        size_t blockSize;
    };
    const Case cases[] = {
        {"1-bit noise", 1, 61, 47, false, {.minCodeSize = 1}, 255},
        {"2-bit noise, small blocks", 2, 64, 64, false, {.minCodeSize = 2}, 7},
        {"3-bit runs", 3, 100, 30, true, {.minCodeSize = 3}, 255},
        {"4-bit noise, 1-byte blocks", 4, 33, 33, false, {.minCodeSize = 4}, 1},
        {"5-bit runs", 5, 200, 90, true, {.minCodeSize = 5}, 254},
        {"7-bit noise", 7, 120, 80, false, {.minCodeSize = 7}, 255},
        {"8-bit noise: 12-bit codes and resets", 8, 300, 200, false, {}, 255},
        {"8-bit runs", 8, 640, 100, true, {}, 255},
        {"8-bit, full table kept", 8, 256, 256, false, {.resetWhenFull = false}, 255},
        {"3-bit, full table kept", 3, 400, 300, true, {.minCodeSize = 3, .resetWhenFull = false}, 200},
        {"8-bit, clears every 100 codes", 8, 100, 100, false, {.clearEvery = 100}, 255},
        {"no leading clear code", 8, 40, 40, false, {.clearFirst = false}, 255},
        {"single pixel", 8, 1, 1, false, {}, 255},
        {"all one colour", 8, 500, 500, true, {}, 255},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        const size_t n = size_t(c.width) * c.height;
        const auto pixels =
            c.runs ? RunPixels(n, 1 << c.minCodeSize, seed++) : RandomPixels(n, 1 << c.minCodeSize, seed++);
        const auto solid = std::string(c.name) == "all one colour" ? std::vector<uint8_t>(n, 5) : pixels;
        Canvas canvas(c.width, c.height);
        const LzwResult result = Decode(canvas, SubBlocks(LzwEncode(solid, c.lzw), c.blockSize), c.minCodeSize);
        EXPECT_EQ(result.status, LzwStatus::kComplete) << c.name;
        EXPECT_EQ(result.pixels, n) << c.name;
        EXPECT_EQ(canvas.Image(), solid) << c.name;
        EXPECT_TRUE(canvas.OutsideUntouched()) << c.name;
    }
}

TEST(LzwDecoder, PutsInterlacedRowsInPlace) {
    for (int height = 1; height <= 17; ++height) {
        const int width = 3;
        std::vector<uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            pixels.insert(pixels.end(), width, static_cast<uint8_t>(y));
        Canvas canvas(width, height);
        const auto data = SubBlocks(LzwEncode(anigif_test::InterlaceRows(pixels, width, height)));
        const LzwResult result = Decode(canvas, data, 8, true);
        EXPECT_EQ(result.status, LzwStatus::kComplete) << height;
        EXPECT_EQ(canvas.Image(), pixels) << height;
        EXPECT_TRUE(canvas.OutsideUntouched()) << height;
    }
}

// Cut at every byte: what decoded is exactly a prefix of the image, the rest untouched.
TEST(LzwDecoder, CutOffDataKeepsTheDecodedPrefix) {
    const int width = 37, height = 23;
    const auto pixels = RunPixels(width * height, 16, 7);
    const auto data = SubBlocks(LzwEncode(pixels, {.minCodeSize = 4}), 16);
    size_t previous = 0;
    for (size_t cut = 0; cut < data.size(); ++cut) {
        Canvas canvas(width, height);
        const std::vector<uint8_t> part(data.begin(), data.begin() + cut);
        const LzwResult result = Decode(canvas, part, 4);
        ASSERT_EQ(result.status, result.pixels == pixels.size() ? LzwStatus::kComplete : LzwStatus::kEndOfData) << cut;
        ASSERT_GE(result.pixels, previous) << cut;
        previous = result.pixels;
        const auto got = canvas.Image();
        ASSERT_TRUE(std::equal(got.begin(), got.begin() + result.pixels, pixels.begin())) << cut;
        ASSERT_TRUE(std::all_of(got.begin() + result.pixels, got.end(), [](uint8_t p) { return p == kUntouched; }))
            << cut;
        ASSERT_TRUE(canvas.OutsideUntouched());
    }
    EXPECT_EQ(previous, pixels.size()) << "all but the terminator decodes everything";
}

// Codes written by hand, 9 bits each at minimum code size 8, packed little-endian.
std::vector<uint8_t> Codes9(std::initializer_list<int> codes) {
    std::vector<uint8_t> out;
    int bits = 0;
    for (int code : codes) {
        for (int i = 0; i < 9; ++i, ++bits) {
            if (bits % 8 == 0) out.push_back(0);
            if (code & (1 << i)) out.back() |= static_cast<uint8_t>(1 << (bits % 8));
        }
    }
    return SubBlocks(out);
}

TEST(LzwDecoder, StopsAtBadCodesAndEarlyEnds) {
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        LzwStatus status;
        std::vector<uint8_t> decoded;
    } cases[] = {
        {"string code right after a clear", Codes9({256, 258, 1}), LzwStatus::kBadCode, {}},
        {"code beyond the next free one", Codes9({256, 7, 8, 261}), LzwStatus::kBadCode, {7, 8}},
        {"the code being defined", Codes9({256, 7, 258, 257}), LzwStatus::kEndCode, {7, 7, 7}},
        {"end code before the last pixel", Codes9({256, 1, 2, 257, 3}), LzwStatus::kEndCode, {1, 2}},
        {"terminator before the end code", Codes9({256, 1, 2}), LzwStatus::kEndOfData, {1, 2}},
        {"no data at all", {}, LzwStatus::kEndOfData, {}},
        {"only a terminator", {0}, LzwStatus::kEndOfData, {}},
        {"clear codes in a row", Codes9({256, 256, 256, 4, 257}), LzwStatus::kEndCode, {4}},
        {"more pixels than the image",
         Codes9({256, 1, 2, 3, 4, 5, 6, 7, 8, 9, 500}),
         LzwStatus::kComplete,
         {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        Canvas canvas(4, 2);
        const LzwResult result = Decode(canvas, c.data, 8);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.pixels, c.decoded.size()) << c.name;
        const auto got = canvas.Image();
        EXPECT_TRUE(std::equal(c.decoded.begin(), c.decoded.end(), got.begin())) << c.name;
        EXPECT_TRUE(canvas.OutsideUntouched()) << c.name;
    }
}

TEST(LzwDecoder, RefusesCodeSizesOutsideOneToEight) {
    const auto data = SubBlocks(LzwEncode(std::vector<uint8_t>(4, 1), {.minCodeSize = 2}));
    for (int size : {0, 9, 12, -1, 255}) {
        Canvas canvas(2, 2);
        const LzwResult result = Decode(canvas, data, size);
        EXPECT_EQ(result.status, LzwStatus::kBadCodeSize) << size;
        EXPECT_EQ(result.pixels, 0u);
        EXPECT_TRUE(std::all_of(canvas.bytes.begin(), canvas.bytes.end(), [](uint8_t b) { return b == kUntouched; }));
    }
}

TEST(LzwDecoder, EmptyImageIsCompleteAtOnce) {
    Canvas canvas(0, 5);
    EXPECT_EQ(Decode(canvas, {}, 8).status, LzwStatus::kComplete);
    Canvas flat(5, 0);
    EXPECT_EQ(Decode(flat, {}, 8).status, LzwStatus::kComplete);
}

TEST(LzwDecoder, OneDecoderServesImagesOfDifferentCodeSizes) {
    LzwDecoder decoder;
    for (int round = 0; round < 3; ++round) {
        for (int size : {8, 2, 5, 1}) {
            const auto pixels = RandomPixels(50 * 50, 1 << size, round * 10 + size);
            Canvas canvas(50, 50);
            const auto result =
                decoder.Decode(SubBlocks(LzwEncode(pixels, {.minCodeSize = size})), size, canvas.Target());
            ASSERT_EQ(result.status, LzwStatus::kComplete);
            ASSERT_EQ(canvas.Image(), pixels) << size;
        }
    }
}

}  // namespace
