#include "texts/texts_win.h"

#include <array>

namespace texts {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Windows wide character is UTF-16");

std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

using WideIndex = std::array<std::wstring, kNameCount>;

WideIndex MakeWideIndex(Language language) {
    WideIndex index;
    for (int i = 0; i < kNameCount; ++i)
        index[static_cast<size_t>(i)] = ToWide(Get(language, static_cast<Name>(i)));
    return index;
}

}  // namespace

const wchar_t* Wide(Language language, Name name) {
    static const WideIndex chinese = MakeWideIndex(Language::Chinese), english = MakeWideIndex(Language::English);
    const auto i = static_cast<size_t>(name);
    if (i >= static_cast<size_t>(kNameCount)) return L"";
    return (language == Language::English ? english : chinese)[i].c_str();
}

const wchar_t* Wide(Name name) {
    return Wide(CurrentLanguage(), name);
}

const wchar_t* OtherLanguageName() {
    return CurrentLanguage() == Language::English ? L"\u4E2D\u6587" : L"English";
}

std::wstring WideFormat(Name name, std::initializer_list<std::u16string_view> arguments) {
    return ToWide(Format(name, arguments));
}

}  // namespace texts
