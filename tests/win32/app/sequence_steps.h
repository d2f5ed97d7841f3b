#pragma once
// A sequence from the text of its file, for the Windows tests: a text that does not read fails the test
// and gives no steps.

#include <gtest/gtest.h>

#include <string_view>
#include <variant>

#include "app/sequence/sequence_file.h"

namespace testing_support {

inline sequence::Sequence Steps(std::string_view text) {
    auto parsed = sequence::ParseSequence(text);
    EXPECT_TRUE(std::holds_alternative<sequence::Sequence>(parsed)) << text;
    return std::holds_alternative<sequence::Sequence>(parsed) ? std::get<sequence::Sequence>(parsed)
                                                              : sequence::Sequence{};
}

}  // namespace testing_support
