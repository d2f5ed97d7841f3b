#pragma once
// The interface's texts as the Win32 calls take them.

#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/texts.h"

namespace texts {

// The text in the current language, as a string that lives as long as the program.
const wchar_t* Wide(Name name);
const wchar_t* Wide(Language language, Name name);
// The name of the language not chosen, in that language ("English" or "中文"): what the item that
// switches to it reads, whichever language the interface shows.
const wchar_t* OtherLanguageName();
std::wstring WideFormat(Name name, std::initializer_list<std::u16string_view> arguments);

}  // namespace texts
