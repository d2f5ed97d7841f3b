#include "controls/anigif/gif_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

namespace anigif {

namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kApplicationLabel = 0xFF;
constexpr uint8_t kGraphicControlLabel = 0xF9;

// Reads at a position that may run past the end; every read reports whether the bytes were there.
class GifCursor {
  public:
    explicit GifCursor(std::span<const uint8_t> data) : data_(data) {}

    size_t pos = 0;

    bool ReadByte(uint8_t& out) {
        if (pos >= data_.size()) return false;
        out = data_[pos++];
        return true;
    }

    bool ReadWord(int32_t& out) {
        if (pos >= data_.size() || data_.size() - pos < 2) return false;
        out = data_[pos] | (data_[pos + 1] << 8);
        pos += 2;
        return true;
    }

    // Fewer than out.size() bytes left: zeros, and the position stays.
    void ReadRaw(std::span<char> out) {
        if (pos >= data_.size() || data_.size() - pos < out.size()) {
            std::fill(out.begin(), out.end(), '\0');
            return;
        }
        std::memcpy(out.data(), data_.data() + pos, out.size());
        pos += out.size();
    }

    bool ReadColorTable(ColorTables& tables, int32_t column, int32_t count) {
        tables.EnsureColumns(column + 1);
        const size_t bytes = 3 * static_cast<size_t>(count);
        if (pos >= data_.size() || data_.size() - pos < bytes) return false;
        std::span<uint32_t> colors = tables.Colors(column);
        for (int32_t i = 0; i < count; ++i, pos += 3) {
            colors[i] = (uint32_t{data_[pos]} << 16) | (uint32_t{data_[pos + 1]} << 8) | data_[pos + 2];
        }
        tables.SetCount(column, count);
        return true;
    }

    // Never fails: at the end of the data it stops, possibly past the last byte.
    void SkipSubBlocks() {
        while (pos < data_.size() && data_[pos] != 0)
            pos += data_[pos] + size_t{1};
        ++pos;
    }

  private:
    std::span<const uint8_t> data_;
};

bool SignatureIsGif(GifCursor& in) {
    std::array<char, 6> raw;
    in.ReadRaw(raw);
    for (char& c : raw)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view text(raw.data(), raw.size());
    return text == "gif89a" || text == "gif87a";
}

int32_t TableSize(uint8_t packed) {
    return 2 << (packed & 7);
}

// NETSCAPE2.0: the loop count. Any other application block is skipped.
bool ReadApplicationExtension(GifCursor& in, int32_t& loops) {
    uint8_t size;
    if (!in.ReadByte(size)) return false;
    std::array<char, 255> raw;
    std::span<char> identifier(raw.data(), size);
    in.ReadRaw(identifier);
    for (char& c : identifier)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::string_view(identifier.data(), identifier.size()) == "NETSCAPE2.0") {
        uint8_t subBlockSize;
        if (!in.ReadByte(subBlockSize)) return false;
        if (subBlockSize == 3) {
            ++in.pos;  // the sub-block identifier, whatever its value
            if (!in.ReadWord(loops)) return false;
        } else {
            --in.pos;
        }
    }
    in.SkipSubBlocks();
    return true;
}

bool ReadGraphicControl(GifCursor& in, FrameRecord& pending, bool anyFrame) {
    const size_t blockStart = in.pos - 2;
    pending = FrameRecord{};
    uint8_t blockSize, packed;
    if (!in.ReadByte(blockSize) || !in.ReadByte(packed)) return false;
    pending.disposal = (packed >> 2) & 3;  // the reserved values 4..7 fold onto 0..3
    if (pending.disposal == 3 && !anyFrame) pending.disposal = 0;
    int32_t delay;
    if (!in.ReadWord(delay)) return false;
    pending.delay = delay * 10;
    pending.hasTransparency = packed & 1;
    if (pending.hasTransparency) {
        if (!in.ReadByte(pending.transparentIndex)) return false;
    } else {
        in.pos = blockStart + 7;
    }
    in.SkipSubBlocks();
    return true;
}

enum class ImageResult { kKept, kEndWalk, kNoTable, kOverBudget };

// Grows the containers a new frame (and its table in `column`, 0 for none) needs, unless that takes the
// bookkeeping beyond `limit`.
bool MakeRoom(GifImage& image, int32_t column, int64_t limit) {
    auto next = [](size_t size, size_t capacity) { return size < capacity ? capacity : GrownCapacity(capacity); };
    const size_t frames = next(image.frames.size(), image.frames.capacity());
    const size_t blocks = next(image.imageBlocks.size(), image.imageBlocks.capacity());
    const size_t columns = image.colorTables.CapacityAfter(column + 1);
    if (BookkeepingBytes(frames, blocks, columns) > limit) return false;
    image.frames.reserve(frames);
    image.imageBlocks.reserve(blocks);
    image.colorTables.EnsureColumns(column + 1);
    return true;
}

ImageResult ReadImage(GifCursor& in,
                      size_t dataSize,
                      bool hasGlobalTable,
                      int32_t& localTables,
                      FrameRecord& pending,
                      GifImage& image,
                      int64_t limit) {
    ImageBlock block;
    block.descriptorPos = in.pos - 1;
    FrameRecord& f = pending;
    uint8_t packed;
    if (!in.ReadWord(f.left) || !in.ReadWord(f.top) || !in.ReadWord(f.width) || !in.ReadWord(f.height) ||
        !in.ReadByte(packed)) {
        return ImageResult::kEndWalk;
    }
    if (!MakeRoom(image, packed & 0x80 ? localTables + 1 : 0, limit)) return ImageResult::kOverBudget;
    if (packed & 0x80) {
        f.colorTable = localTables + 1;
        if (!in.ReadColorTable(image.colorTables, f.colorTable, TableSize(packed))) return ImageResult::kEndWalk;
        localTables = f.colorTable;
    } else if (!hasGlobalTable) {
        return ImageResult::kNoTable;
    }
    uint8_t minCodeSize;
    if (!in.ReadByte(minCodeSize)) return ImageResult::kEndWalk;
    in.SkipSubBlocks();
    if (image.FrameCount() == kMaxFrames) return ImageResult::kEndWalk;

    // The skip may have stepped past the end of cut-off data; the block never claims bytes that are not there.
    block.length = std::min(in.pos, dataSize) - block.descriptorPos;
    image.imageBlocks.push_back(block);
    image.frames.push_back(f);
    image.overallWidth = std::max(image.overallWidth, f.left + f.width);
    image.overallHeight = std::max(image.overallHeight, f.top + f.height);
    pending = FrameRecord{};
    return ImageResult::kKept;
}

}  // namespace

GifStatus ParseGif(std::span<const uint8_t> gifData, GifImage& image, int64_t bookkeepingLimit) {
    image = GifImage{};
    GifCursor in(gifData);
    if (!SignatureIsGif(in)) return GifStatus::kNotGif;

    in.pos = 10;  // the logical screen size is not used
    uint8_t packed;
    if (!in.ReadByte(packed)) return GifStatus::kNoFrames;
    in.pos = 13;  // nor the background index and aspect ratio
    const bool hasGlobalTable = packed & 0x80;
    if (hasGlobalTable && !in.ReadColorTable(image.colorTables, 0, TableSize(packed))) return GifStatus::kNoFrames;

    int32_t localTables = 0;
    FrameRecord pending;
    for (;;) {
        uint8_t introducer;
        if (!in.ReadByte(introducer)) break;
        if (introducer == 0) continue;  // stray zeros between blocks
        if (introducer == kExtensionIntroducer) {
            uint8_t label;
            if (!in.ReadByte(label)) break;
            bool complete = true;
            if (label == kApplicationLabel) {
                complete = ReadApplicationExtension(in, image.loops);
            } else if (label == kGraphicControlLabel) {
                complete = ReadGraphicControl(in, pending, !image.frames.empty());
            } else {
                in.SkipSubBlocks();
            }
            if (!complete) break;
            continue;
        }
        if (introducer == kImageSeparator) {
            const ImageResult result =
                ReadImage(in, gifData.size(), hasGlobalTable, localTables, pending, image, bookkeepingLimit);
            if (result == ImageResult::kNoTable || result == ImageResult::kOverBudget) {
                image = GifImage{};
                return result == ImageResult::kNoTable ? GifStatus::kNoColorTable : GifStatus::kOverBudget;
            }
            if (result == ImageResult::kEndWalk) break;
            continue;
        }
        break;  // the trailer, or anything else
    }
    return image.frames.empty() ? GifStatus::kNoFrames : GifStatus::kOk;
}

std::optional<LogicalScreen> ReadGifHeader(std::span<const uint8_t> gifData) {
    GifCursor in(gifData);
    if (gifData.size() <= 14 || !SignatureIsGif(in)) return std::nullopt;
    LogicalScreen screen;
    in.ReadWord(screen.width);
    in.ReadWord(screen.height);
    return screen;
}

bool ReadImageDescriptor(std::span<const uint8_t> gifData, const ImageBlock& block, ImageDescriptor& out) {
    const size_t end = std::min(gifData.size(), block.descriptorPos + block.length);
    if (block.descriptorPos >= end || end - block.descriptorPos < 11) return false;
    const uint8_t packed = gifData[block.descriptorPos + 9];
    out.interlaced = packed & 0x40;
    out.hasLocalTable = packed & 0x80;
    size_t pos = block.descriptorPos + 10;
    if (out.hasLocalTable) pos += 3 * static_cast<size_t>(TableSize(packed));
    if (pos >= end) return false;
    out.minCodeSize = gifData[pos];
    out.dataPos = pos + 1;
    out.dataEnd = end;
    return true;
}

}  // namespace anigif
