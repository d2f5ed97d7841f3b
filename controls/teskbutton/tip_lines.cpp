#include "controls/teskbutton/tip_lines.h"

namespace teskbutton {

std::u16string BreakAtBlanks(std::u16string_view text,
                             int maxWidth,
                             const std::function<int(std::u16string_view)>& width) {
    std::u16string out(text);
    size_t lineStart = 0, lastBlank = std::u16string::npos;
    for (size_t i = 0; i <= out.size(); ++i) {
        if (i < out.size() && out[i] == u'\n') {
            lineStart = i + 1, lastBlank = std::u16string::npos;
            continue;
        }
        if (i < out.size() && out[i] != u' ') continue;
        // A word ends at i: the line up to it must fit, or the line ends at the blank before it.
        if (lastBlank != std::u16string::npos &&
            width(std::u16string_view(out).substr(lineStart, i - lineStart)) > maxWidth) {
            out[lastBlank] = u'\n';
            lineStart = lastBlank + 1;
        }
        lastBlank = i;
    }
    return out;
}

}  // namespace teskbutton
