// The tables of the two languages name every text alike, with the same placeholders; the lookup and the
// formatting that the windows rely on.

#include "texts/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tests/common/printable.h"

namespace {

using texts::Language;
using texts::Name;

std::string Printable(std::u16string_view text) {
    return testing_support::Utf8(text);
}

TEST(TextTables, EachNamesEveryTextOnceAndNothingElse) {
    for (const Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Chinese");
        std::map<int, int> seen;
        for (const texts::Entry& entry : texts::Table(language)) {
            const int n = static_cast<int>(entry.name);
            ASSERT_LT(n, texts::kNameCount) << "a name beyond the list";
            ++seen[n];
            EXPECT_FALSE(entry.text.empty()) << "text " << n << " is empty";
        }
        for (int n = 0; n < texts::kNameCount; ++n)
            EXPECT_EQ(seen[n], 1) << "text " << n << " is given " << seen[n] << " times";
    }
}

TEST(TextTables, AFormatTextHasTheSamePlaceholdersInBoth) {
    for (int n = 0; n < texts::kNameCount; ++n) {
        const auto name = static_cast<Name>(n);
        std::vector<int> chinese = texts::Placeholders(texts::Get(Language::Chinese, name));
        std::vector<int> english = texts::Placeholders(texts::Get(Language::English, name));
        std::sort(chinese.begin(), chinese.end());
        std::sort(english.begin(), english.end());
        EXPECT_EQ(chinese, english) << Printable(texts::Get(Language::Chinese, name)) << " / "
                                    << Printable(texts::Get(Language::English, name));
    }
}

TEST(TextTables, TheEnglishOneHasNoChineseCharacter) {
    for (const texts::Entry& entry : texts::EnglishTable())
        for (const char16_t c : entry.text)
            EXPECT_FALSE((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) << Printable(entry.text);
}

TEST(TextLookup, FollowsTheChosenLanguageAndStartsInChinese) {
    EXPECT_EQ(texts::CurrentLanguage(), Language::Chinese);
    EXPECT_EQ(texts::Get(Name::ErrorTitle), u"错误");
    texts::SetLanguage(Language::English);
    EXPECT_EQ(texts::Get(Name::ErrorTitle), u"Error");
    texts::SetLanguage(Language::Chinese);
    EXPECT_EQ(texts::Get(Name::ErrorTitle), u"错误");
    EXPECT_EQ(texts::Get(static_cast<Name>(texts::kNameCount)), u"") << "a name beyond the list";
}

TEST(TextLookup, FormatPutsEachArgumentInItsPlace) {
    struct Case {
        std::u16string_view text;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {u"欢迎访问{0}", u"欢迎访问A"},
        {u"{1} then {0}", u"B then A"},
        {u"{0}{0}", u"AA"},
        {u"{{0} is written so", u"{0} is written so"},
        {u"{2} has no argument", u"{2} has no argument"},
        {u"{x} {", u"{x} {"},
        {u"{0", u"{0"},
        {u"{123}", u"{123}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts::FormatText(c.text, {u"A", u"B"}), c.expected) << Printable(c.text);
    EXPECT_EQ(texts::Placeholders(u"{1} {{0} {0} {x}"), (std::vector<int>{1, 0}));
}

TEST(TextLookup, ALanguageIsReadFromItsTwoLetters) {
    struct Case {
        std::u16string_view text;
        bool read;
        Language language;
    };
    const Case cases[] = {{u"en", true, Language::English},
                          {u"EN", true, Language::English},
                          {u"zh", true, Language::Chinese},
                          {u"Zh", true, Language::Chinese},
                          {u"", false, {}},
                          {u"english", false, {}},
                          {u"fr", false, {}},
                          {u"e", false, {}}};
    for (const Case& c : cases) {
        Language language =
            c.read ? (c.language == Language::English ? Language::Chinese : Language::English) : Language::English;
        EXPECT_EQ(texts::ParseLanguage(c.text, language), c.read) << Printable(c.text);
        if (c.read) EXPECT_EQ(language, c.language) << Printable(c.text);
    }
}

}  // namespace
