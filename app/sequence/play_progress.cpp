#include "app/sequence/play_progress.h"

#include <algorithm>

#include "base/number.h"

namespace sequence {

std::u16string ProgressText(int64_t made, size_t steps, int32_t repeat) {
    const int64_t n = std::max<int64_t>(static_cast<int64_t>(steps), 1);
    const int64_t pass = made <= 0 ? 1 : (made - 1) / n + 1;
    const int64_t step = made <= 0 ? 0 : (made - 1) % n + 1;
    std::u16string text = u"第 " + base::ToDecimal16(pass);
    if (repeat > 0) text += u"/" + base::ToDecimal16(repeat);
    return text + u" 遍 · 第 " + base::ToDecimal16(step) + u"/" + base::ToDecimal16(n) + u" 步";
}

}  // namespace sequence
