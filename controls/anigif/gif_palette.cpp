#include "controls/anigif/gif_palette.h"

#include <algorithm>

namespace anigif {

namespace {

// The colour-table column an index names, or -1.
int32_t TableColumn(const GifImage& image, int32_t frameIndex) {
    if (image.frames.empty() || frameIndex < 0 || frameIndex > image.FrameCount()) return -1;
    const int32_t column = frameIndex == 0 ? 0 : image.frames[frameIndex - 1].colorTable;
    if (frameIndex > 0 && column == 0) return -1;  // the frame uses the global table: it has none of its own
    return image.colorTables.Count(column) > 0 ? column : -1;
}

}  // namespace

bool GetPalette(const GifImage& image, int32_t frameIndex, std::vector<uint32_t>& colors) {
    const int32_t column = TableColumn(image, frameIndex);
    if (column < 0) return false;
    const auto table = image.colorTables.Colors(column);
    colors.assign(table.begin(), table.begin() + image.colorTables.Count(column));
    return true;
}

bool SetPalette(GifImage& image, int32_t frameIndex, std::span<const uint32_t> colors) {
    const int32_t column = TableColumn(image, frameIndex);
    if (column < 0 || colors.empty()) return false;
    const size_t count = static_cast<size_t>(image.colorTables.Count(column));
    if (colors.size() < count) return false;
    std::copy_n(colors.begin(), count, image.colorTables.Colors(column).begin());
    return true;
}

bool CacheColorTables(GifImage& image) {
    if (image.snapshot) return false;
    image.snapshot = ColorTableSnapshot{image.loadedTable, image.colorTables};
    return true;
}

bool RestoreColorTables(GifImage& image, bool releaseSnapshot) {
    if (!image.snapshot) return false;
    image.colorTables = image.snapshot->colorTables;
    image.loadedTable = -1;
    if (releaseSnapshot) image.snapshot.reset();
    return true;
}

}  // namespace anigif
