#pragma once
// The interface's texts: one table per language, each text looked up by a name that says what it is for.
// Chinese is the default on every system; the other language is chosen by the user.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/text_name.h"

namespace texts {

enum class Language : uint8_t { Chinese, English };

struct Entry {
    Name name;
    std::u16string_view text;
};

// The tables as written, for the checks that both name every text alike.
std::span<const Entry> ChineseTable();
std::span<const Entry> EnglishTable();
std::span<const Entry> Table(Language language);

// The language texts are looked up in; Chinese until another is chosen.
Language CurrentLanguage();
void SetLanguage(Language language);

// The text in the current language (or the one given). A name a table lacks reads as empty.
std::u16string_view Get(Name name);
std::u16string_view Get(Language language, Name name);

// The text with "{0}", "{1}"... replaced by the arguments in that order; "{{" is a brace. A placeholder
// without an argument stays as written, so a fault in a table shows rather than crashes.
std::u16string Format(Name name, std::initializer_list<std::u16string_view> arguments);
std::u16string FormatText(std::u16string_view text, std::initializer_list<std::u16string_view> arguments);

// The placeholders a text has, in the order they appear (for the check that both tables agree).
std::vector<int> Placeholders(std::u16string_view text);

// "zh" or "en" in any case; nothing else.
bool ParseLanguage(std::u16string_view text, Language& language);

}  // namespace texts
