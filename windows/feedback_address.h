#pragma once
// The feedback page's address: the two texts travel as query values, percent-encoded from their bytes
// in code page 936, so nothing a user types can add a key or leave the page.

#include <string>
#include <string_view>

namespace windows {

inline constexpr char16_t kFeedbackPath[] = u"/feedback/index.asp";

// Every byte except the unreserved ones (letters, digits, "-", ".", "_", "~") as "%" and two
// upper-case hexadecimal digits.
std::u16string PercentEncode(std::string_view bytes);

// "/feedback/index.asp?name=<contact>&pass=<content>" from the code page 936 bytes of both texts.
std::u16string FeedbackPathAndQuery(std::string_view contact936, std::string_view content936);

}  // namespace windows
