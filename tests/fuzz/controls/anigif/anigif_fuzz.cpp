#include <cstddef>
#include <cstdint>

#include "tests/fuzz/controls/anigif/anigif_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    anigif_fuzz::ExerciseAniGif({data, size});
    return 0;
}
