#pragma once
// Whether the texts of a window's controls show whole: each is measured with the control's own font
// against the room the control gives it.

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

struct ClippedText {
    std::wstring text;
    std::wstring className;
    SIZE needed;  // what the text takes
    SIZE room;    // what the control gives it
};

// The visible child windows of `window` (and theirs) whose text does not fit: static labels (wrapped at
// words when they are more than a line high), push buttons, check boxes, option boxes and frames.
std::vector<ClippedText> TextsThatDoNotFit(HWND window);

std::string Describe(const std::vector<ClippedText>& clipped);

}  // namespace testing_support
