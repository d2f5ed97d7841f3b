#pragma once
// How far a run of a sequence is, as the sequence window shows it while it plays.

#include <cstdint>
#include <string>

namespace sequence {

// "第 2/3 遍 · 第 4/6 步" after `made` steps of a run of `steps` steps a pass and `repeat` passes (0: until
// stopped, shown as "第 2 遍"). The step is the one last made; before the first one, step 0 of pass 1.
std::u16string ProgressText(int64_t made, size_t steps, int32_t repeat);

}  // namespace sequence
