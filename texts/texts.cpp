#include "texts/texts.h"

#include <array>
#include <atomic>

namespace texts {

namespace {

using Index = std::array<std::u16string_view, kNameCount>;

Index MakeIndex(std::span<const Entry> table) {
    Index index{};
    for (const Entry& entry : table)
        if (static_cast<int>(entry.name) < kNameCount) index[static_cast<size_t>(entry.name)] = entry.text;
    return index;
}

const Index& IndexOf(Language language) {
    static const Index chinese = MakeIndex(ChineseTable()), english = MakeIndex(EnglishTable());
    return language == Language::English ? english : chinese;
}

// Read from any thread (a tip or a message may be made off the window thread); set on the window thread.
std::atomic<Language> g_language{Language::Chinese};

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The placeholder "{N}" at `at`: its number and length, or -1.
int PlaceholderAt(std::u16string_view text, size_t at, size_t& length) {
    if (text[at] != u'{') return -1;
    size_t end = at + 1;
    int number = 0;
    while (end < text.size() && IsDigit(text[end]) && end - at <= 2)
        number = number * 10 + (text[end++] - u'0');
    if (end == at + 1 || end >= text.size() || text[end] != u'}') return -1;
    length = end - at + 1;
    return number;
}

}  // namespace

std::span<const Entry> Table(Language language) {
    return language == Language::English ? EnglishTable() : ChineseTable();
}

Language CurrentLanguage() {
    return g_language.load(std::memory_order_relaxed);
}

void SetLanguage(Language language) {
    g_language.store(language, std::memory_order_relaxed);
}

std::u16string_view Get(Language language, Name name) {
    const auto i = static_cast<size_t>(name);
    return i < IndexOf(language).size() ? IndexOf(language)[i] : std::u16string_view{};
}

std::u16string_view Get(Name name) {
    return Get(CurrentLanguage(), name);
}

std::u16string FormatText(std::u16string_view text, std::initializer_list<std::u16string_view> arguments) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, u"{{") == 0) {
            out += u'{';
            i += 2;
            continue;
        }
        size_t length = 0;
        const int n = PlaceholderAt(text, i, length);
        if (n >= 0 && static_cast<size_t>(n) < arguments.size()) {
            out += *(arguments.begin() + n);
            i += length;
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::u16string Format(Name name, std::initializer_list<std::u16string_view> arguments) {
    return FormatText(Get(name), arguments);
}

std::vector<int> Placeholders(std::u16string_view text) {
    std::vector<int> found;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, u"{{") == 0) {
            i += 2;
            continue;
        }
        size_t length = 0;
        if (const int n = PlaceholderAt(text, i, length); n >= 0) {
            found.push_back(n);
            i += length;
            continue;
        }
        ++i;
    }
    return found;
}

bool ParseLanguage(std::u16string_view text, Language& language) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (text.size() != 2) return false;
    const std::u16string word{lower(text[0]), lower(text[1])};
    if (word == u"zh")
        language = Language::Chinese;
    else if (word == u"en")
        language = Language::English;
    else
        return false;
    return true;
}

}  // namespace texts
