#pragma once
// Readable recipes for test GIFs:
//
//   GifBuilder().Screen(4, 2).GlobalTable({0xFF0000, 0x00FF00}).Control({.disposal = 2, .delay = 3})
//       .Image({.width = 4, .height = 2, .pixels = {0, 1, 1, 0, 1, 0, 0, 1}}).Trailer().Build();
//
// The LZW encoder here is a plain dictionary encoder, independent of the library's, so that decoding is not
// only checked against our own writer.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace anigif_test {

struct LzwOptions {
    int minCodeSize = 8;
    bool clearFirst = true;
    bool resetWhenFull = true;  // false: keep the full table (no clear code at 4096 entries)
    bool endCode = true;
    int clearEvery = 0;  // > 0: a clear code after every that many codes, to test clears mid-stream
};

// The code stream of `pixels`, packed little-endian, without sub-block framing.
std::vector<uint8_t> LzwEncode(std::span<const uint8_t> pixels, const LzwOptions& options = {});

// A slow, obviously correct decoder of a code stream (sub-block framing already removed): the pixels up to the
// end code or the end of the data. Throws on a code beyond the table.
std::vector<uint8_t> LzwDecodeReference(std::span<const uint8_t> codes, int minCodeSize);

// The payload of sub-blocks starting at `data` (size bytes removed), up to the terminator.
std::vector<uint8_t> JoinSubBlocks(std::span<const uint8_t> data);

// Frames `data` as sub-blocks of at most `blockSize` bytes, then the 0 terminator.
std::vector<uint8_t> SubBlocks(std::span<const uint8_t> data, size_t blockSize = 255);

struct ControlRecipe {
    int disposal = 0;  // 0..7, written as the 3-bit field
    uint16_t delay = 0;
    std::optional<uint8_t> transparent;
};

struct ImageRecipe {
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> pixels;  // row by row from the top, even when interlaced
    std::vector<uint32_t> localTable;
    bool interlaced = false;
    LzwOptions lzw;
    size_t blockSize = 255;
    // Replaces the encoded data (sub-blocks and terminator included) when set.
    std::optional<std::vector<uint8_t>> rawData;
};

class GifBuilder {
  public:
    GifBuilder& Signature(std::string signature);
    GifBuilder& Screen(uint16_t width, uint16_t height);
    // 0x00RRGGBB colours, padded with black to the next power of two (at least 2).
    GifBuilder& GlobalTable(std::vector<uint32_t> colors);
    GifBuilder& Netscape(uint16_t loops);
    GifBuilder& Control(const ControlRecipe& control);
    GifBuilder& Comment(const std::string& text);
    GifBuilder& Image(const ImageRecipe& image);
    GifBuilder& Raw(std::vector<uint8_t> bytes);
    GifBuilder& Trailer();

    std::vector<uint8_t> Build() const;

  private:
    std::string signature_ = "GIF89a";
    uint16_t screenWidth_ = 0;
    uint16_t screenHeight_ = 0;
    std::vector<uint32_t> globalTable_;
    std::vector<uint8_t> body_;
};

// Pixels in the order interlaced data carries the rows.
std::vector<uint8_t> InterlaceRows(std::span<const uint8_t> pixels, int width, int height);

}  // namespace anigif_test
