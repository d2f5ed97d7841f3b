#pragma once
// Reading and replacing colour tables at run time, and a snapshot to undo such changes.
// Colours are 0x00RRGGBB (red in bits 16 to 23). Frame index 0 names the global table, 1..FrameCount() the
// local table of that frame.

#include <cstdint>
#include <span>
#include <vector>

#include "controls/anigif/gif_image.h"

namespace anigif {

// Copies the table's entries into `colors` (resized to the table's count). False with no image, a negative
// index, an index beyond the last frame, a frame without a local table, or index 0 without a global table;
// `colors` is then untouched.
bool GetPalette(const GifImage& image, int32_t frameIndex, std::vector<uint32_t>& colors);

// Overwrites the table's entries with the first Count() of `colors`; extra entries are ignored and the count
// never changes. False, changing nothing, for the cases GetPalette refuses and when `colors` has fewer entries.
bool SetPalette(GifImage& image, int32_t frameIndex, std::span<const uint32_t> colors);

// Takes a snapshot of loadedTable and every table unless one is held; true when it took one.
bool CacheColorTables(GifImage& image);

// Puts the snapshot back and sets loadedTable to -1 so the next paint reloads; drops the snapshot when asked.
// False when no snapshot is held.
bool RestoreColorTables(GifImage& image, bool releaseSnapshot);

}  // namespace anigif
