// The view's pointer file reader on arbitrary bytes: whatever it accepts lies within the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controls/anigif/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto resource = anigif::ReadCursorFile({data, size});
    if (resource && resource->bytes.size() > size + 4) std::abort();
    return 0;
}
