// Every input the fuzzer once crashed on, replayed under the sanitizers of the native suite.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/controls/anigif/anigif_exercise.h"

namespace {

TEST(FuzzRegressions, KeptInputsRunCleanly) {
    const std::filesystem::path folder =
        std::filesystem::path(VORLIM_SOURCE_DIR) / "tests/fuzz/controls/anigif/regressions";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        anigif_fuzz::ExerciseAniGif(bytes);
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no regression inputs found in " << folder;
}

}  // namespace
