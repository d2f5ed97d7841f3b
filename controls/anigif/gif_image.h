#pragma once
// The decoded state of one animated GIF: frame records, colour tables and the 8-bit frame strip.
// Portable: the Win32 view draws from these buffers, tests and tools read them directly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace anigif {

enum class GifStatus {
    kOk,
    kNotGif,        // empty data, or a signature other than GIF87a / GIF89a in any case
    kNoColorTable,  // an image with neither a local nor a global colour table
    kNoFrames,      // not one complete image
    kEmptyImage,    // the frames cover no pixel, so no bitmap can hold them
    kOverBudget,    // the strip and the composite would exceed the memory budget
};
const char* StatusName(GifStatus status);

// The frame counter of the format walk is 16-bit signed.
inline constexpr int32_t kMaxFrames = 32767;
// Strip plus composite plus the disposal save; a file asking for more fails to load.
inline constexpr int64_t kDefaultMemoryBudget = int64_t{256} << 20;

struct FrameRecord {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t delay = 0;       // ms: the control extension's delay x 10, 0 without one
    int32_t colorTable = 0;  // 0 the global table, n the n-th local table of the file
    int32_t stripX = 0;      // first column of the frame in the strip
    uint8_t transparentIndex = 0;
    uint8_t hasTransparency = 0;
    uint8_t disposal = 0;  // 0 keep, 1 keep, 2 clear to transparent, 3 restore the previous pixels
};

// Where a frame's bytes are in the GIF data: from the 0x2C separator through the image data's terminator.
struct ImageBlock {
    size_t descriptorPos = 0;
    size_t length = 0;  // never reaches past the end of the data
};

// Column 0 is the global table, column k the k-th local table. Rows 0..255 hold 0x00RRGGBB colours, row 256
// the number of entries (2..256, 0 for a column no table was read into). Rows past the count are 0.
class ColorTables {
  public:
    static constexpr int32_t kRows = 257;
    static constexpr int32_t kCountRow = 256;

    ColorTables() : cells_(kRows, 0) {}

    int32_t Columns() const { return static_cast<int32_t>(cells_.size() / kRows); }
    // Columns the storage holds without growing.
    size_t CapacityColumns() const { return cells_.capacity() / kRows; }
    // The storage grows by doubling, so what it will hold is known before it grows (CapacityAfter).
    void EnsureColumns(int32_t columns);
    size_t CapacityAfter(int32_t columns) const;
    // 0 for a column that does not exist.
    int32_t Count(int32_t column) const;
    void SetCount(int32_t column, int32_t count);
    // The 256 colour rows of an existing column.
    std::span<uint32_t> Colors(int32_t column);
    std::span<const uint32_t> Colors(int32_t column) const;

    bool operator==(const ColorTables&) const = default;

  private:
    std::vector<uint32_t> cells_;
};

// Leaves new elements uninitialised, for buffers that are written before they are read.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// One 8-bit bitmap holding every frame's colour indices: frame i occupies the `width` columns from its `stripX`
// and the top `height` rows. Decoding writes every pixel of a frame (0 where its data ends early); nothing else
// is read, so the rest (padding, rows below a shorter frame) is left as the allocation gave it. Rows are top-down
// and padded to 4 bytes, the layout of a top-down 8-bit DIB.
struct FrameStrip {
    int32_t width = 0;
    int32_t height = 0;
    size_t stride = 0;
    std::vector<uint8_t, UninitializedAllocator<uint8_t>> pixels;

    uint8_t* Row(int32_t y) { return pixels.data() + static_cast<size_t>(y) * stride; }
    const uint8_t* Row(int32_t y) const { return pixels.data() + static_cast<size_t>(y) * stride; }
};

// The displayed picture built frame after frame (see gif_compose.h): W x H pixels, top-down, 0xFFRRGGBB where
// opaque and 0 where transparent. That is premultiplied 32-bit BGRA: the alpha channel is the transparency mask
// and the Win32 view can alpha-blend it as it is. Without a mask nothing is transparent: what no frame has drawn
// is opaque black, as the view shows it.
struct Composite {
    int32_t width = 0;
    int32_t height = 0;
    bool hasMask = false;
    std::vector<uint32_t> pixels;
    // Room for the largest disposal-3 rectangle: its pixels live here from one paint's before to after phase.
    std::vector<uint32_t> saved;
    // The parts that may differ from an empty canvas (half-open rectangles, at most kMaxUsedRects). Frame 1
    // clears only these, so a loop of small frames on a large canvas never costs the whole canvas. `clean` is
    // false until the first clear.
    struct Area {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    static constexpr size_t kMaxUsedRects = 64;
    std::vector<Area> used;
    bool clean = false;

    bool Present() const { return !pixels.empty(); }
};

struct ColorTableSnapshot {
    int32_t loadedTable = -1;
    ColorTables colorTables;
};

// The growth of the record lists while parsing: doubling, from 16.
inline size_t GrownCapacity(size_t capacity) {
    return capacity < 8 ? 16 : 2 * capacity;
}

// What an image holds beyond its pixels, at the capacities its containers have: the frame records, the image
// blocks, and the colour tables twice (a CacheColorTables snapshot may copy them all).
int64_t BookkeepingBytes(size_t frames, size_t blocks, size_t tableColumns);

struct GifImage {
    std::vector<FrameRecord> frames;
    std::vector<ImageBlock> imageBlocks;  // one per frame; only needed until every frame is decoded
    ColorTables colorTables;
    int32_t overallWidth = 0;  // largest left + width: the image size everywhere, not the logical screen
    int32_t overallHeight = 0;
    int32_t loops = 0;  // NETSCAPE2.0 play count, 0 = forever
    FrameStrip frameStrip;
    Composite composite;  // absent when every frame is drawn on its own (see PlanBitmaps)

    // The view's note of which table its strip palette holds; -1 forces a reload.
    int32_t loadedTable = -1;
    // Set when frame 1 was mirrored before the other frames were decoded.
    bool frame1Mirrored = false;
    std::optional<ColorTableSnapshot> snapshot;

    int32_t FrameCount() const { return static_cast<int32_t>(frames.size()); }
    int64_t BookkeepingBytes() const;
    // Whether frame i's rectangle lies inside the strip (a design-time strip holds frame 1 only).
    bool FrameInStrip(size_t i) const;
};

}  // namespace anigif
