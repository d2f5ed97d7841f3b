#include "controls/anigif/cursor_file.h"

namespace anigif {

namespace {

// The directory header (6 bytes) and the first entry (16): width, height, colours, reserved, then the hot
// spot of a cursor (planes and bit count of an icon), the image's size and its offset.
constexpr size_t kFirstEntryEnd = 22;
constexpr uint32_t kBitmapHeaderSize = 40;

uint16_t Word(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t Dword(std::span<const uint8_t> b, size_t at) {
    return Word(b, at) | (static_cast<uint32_t>(Word(b, at + 2)) << 16);
}

}  // namespace

std::optional<CursorResource> ReadCursorFile(std::span<const uint8_t> file) {
    if (file.size() < kFirstEntryEnd || Word(file, 0) != 0 || Word(file, 4) == 0) return std::nullopt;
    const uint16_t type = Word(file, 2);
    if (type != 1 && type != 2) return std::nullopt;
    const uint32_t size = Dword(file, 14), offset = Dword(file, 18);
    if (offset > file.size() || size > file.size() - offset || size < kBitmapHeaderSize) return std::nullopt;
    CursorResource out;
    out.cursor = type == 2;
    // A cursor resource starts with its hot spot.
    if (out.cursor) out.bytes.assign(file.begin() + 10, file.begin() + 14);
    out.bytes.insert(out.bytes.end(), file.begin() + offset, file.begin() + offset + size);
    return out;
}

}  // namespace anigif
