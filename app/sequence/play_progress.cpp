#include "app/sequence/play_progress.h"

#include <algorithm>

#include "base/number.h"
#include "texts/texts.h"

namespace sequence {

std::u16string ProgressText(int64_t made, size_t steps, int32_t repeat) {
    const int64_t n = std::max<int64_t>(static_cast<int64_t>(steps), 1);
    const int64_t pass = made <= 0 ? 1 : (made - 1) / n + 1;
    const int64_t step = made <= 0 ? 0 : (made - 1) % n + 1;
    std::u16string passes = base::ToDecimal16(pass);
    if (repeat > 0) passes += u"/" + base::ToDecimal16(repeat);
    return texts::Format(texts::Name::SequenceProgress, {passes, base::ToDecimal16(step), base::ToDecimal16(n)});
}

}  // namespace sequence
