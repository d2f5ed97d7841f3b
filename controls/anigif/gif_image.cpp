#include "controls/anigif/gif_image.h"

namespace anigif {

const char* StatusName(GifStatus status) {
    switch (status) {
        case GifStatus::kOk: return "ok";
        case GifStatus::kNotGif: return "not a GIF";
        case GifStatus::kNoColorTable: return "image without a colour table";
        case GifStatus::kNoFrames: return "no complete image";
        case GifStatus::kEmptyImage: return "no pixels";
        case GifStatus::kOverBudget: return "over the memory budget";
    }
    return "unknown";
}

void ColorTables::EnsureColumns(int32_t columns) {
    if (columns <= Columns()) return;
    cells_.reserve(CapacityAfter(columns) * kRows);
    cells_.resize(static_cast<size_t>(columns) * kRows, 0);
}

size_t ColorTables::CapacityAfter(int32_t columns) const {
    size_t capacity = CapacityColumns();
    while (capacity < static_cast<size_t>(columns))
        capacity = GrownCapacity(capacity);
    return capacity;
}

int32_t ColorTables::Count(int32_t column) const {
    if (column < 0 || column >= Columns()) return 0;
    return static_cast<int32_t>(cells_[static_cast<size_t>(column) * kRows + kCountRow]);
}

void ColorTables::SetCount(int32_t column, int32_t count) {
    cells_[static_cast<size_t>(column) * kRows + kCountRow] = static_cast<uint32_t>(count);
}

std::span<uint32_t> ColorTables::Colors(int32_t column) {
    return {cells_.data() + static_cast<size_t>(column) * kRows, 256};
}

std::span<const uint32_t> ColorTables::Colors(int32_t column) const {
    return {cells_.data() + static_cast<size_t>(column) * kRows, 256};
}

int64_t BookkeepingBytes(size_t frames, size_t blocks, size_t tableColumns) {
    return static_cast<int64_t>(frames * sizeof(FrameRecord) + blocks * sizeof(ImageBlock)) +
           2 * static_cast<int64_t>(tableColumns) * ColorTables::kRows * 4;
}

int64_t GifImage::BookkeepingBytes() const {
    return anigif::BookkeepingBytes(frames.capacity(), imageBlocks.capacity(), colorTables.CapacityColumns());
}

bool GifImage::FrameInStrip(size_t i) const {
    if (i >= frames.size()) return false;
    const FrameRecord& f = frames[i];
    return f.stripX >= 0 && int64_t{f.stripX} + f.width <= frameStrip.width && f.height <= frameStrip.height;
}

}  // namespace anigif
