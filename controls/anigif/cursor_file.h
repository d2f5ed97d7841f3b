#pragma once
// The custom pointer of the GIF view comes as the bytes of a .cur or .ico file (its stored "MouseIcon"). This
// reads the file's first image as the resource the system makes a pointer from; the Win32 view hands it over.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace anigif {

struct CursorResource {
    bool cursor = false;  // a .cur file: `bytes` start with the hot spot (x, y: two 16-bit words)
    std::vector<uint8_t> bytes;
};

// Nothing when the bytes are no .cur or .ico file: a header other than reserved 0, type 1 (icon) or 2 (cursor)
// and at least one image, or a first image shorter than a bitmap header or beyond the end of the data.
std::optional<CursorResource> ReadCursorFile(std::span<const uint8_t> file);

}  // namespace anigif
