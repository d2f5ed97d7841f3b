#pragma once
// Whether the texts of a window's controls show whole: each is measured with the control's own font
// against the room the control gives it.

#include <windows.h>

#include "runtime/form_win.h"
#include "texts/texts.h"

#include <string>
#include <string_view>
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

// The texts looked up in `language` while it lives; Chinese again after.
class LanguageFor {
  public:
    explicit LanguageFor(texts::Language language) { texts::SetLanguage(language); }
    ~LanguageFor() { texts::SetLanguage(texts::Language::Chinese); }
    LanguageFor(const LanguageFor&) = delete;
    LanguageFor& operator=(const LanguageFor&) = delete;
};

// The form laid out again at `dpi`, as when it moves to a monitor of that scale.
void LayOutAt(rt::Form& form, int dpi);

// The captions of the form's shown styled buttons that do not lie whole inside their button.
std::vector<std::wstring> ButtonCaptionsThatDoNotFit(const rt::Form& form);

// Every text of the shown form whole at 96 and at 144 DPI (a failure of the test otherwise).
void ExpectAllFit(rt::Form& form, std::string_view what);

}  // namespace testing_support
