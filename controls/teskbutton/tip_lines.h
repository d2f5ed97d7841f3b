#pragma once
// A tip's text laid out in lines at its blanks. The system's tip breaks a line wherever its width runs
// out, and between any two Chinese characters: "毫秒" could end one line with "毫" and start the next
// with "秒". Lines broken at the blanks beforehand stay whole.

#include <functional>
#include <string>
#include <string_view>

namespace teskbutton {

// The text with each blank where a line must end replaced by a line break, every line as long as fits in
// `maxWidth` by `width`. A word wider than that keeps a line of its own; line breaks already in the text
// stay.
std::u16string BreakAtBlanks(std::u16string_view text,
                             int maxWidth,
                             const std::function<int(std::u16string_view)>& width);

}  // namespace teskbutton
