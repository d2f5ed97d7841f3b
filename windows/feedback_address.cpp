#include "windows/feedback_address.h"

namespace windows {

namespace {
bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
}  // namespace

std::u16string PercentEncode(std::string_view bytes) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(u'%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

std::u16string FeedbackPathAndQuery(std::string_view contact936, std::string_view content936) {
    return std::u16string(kFeedbackPath) + u"?name=" + PercentEncode(contact936) + u"&pass=" +
           PercentEncode(content936);
}

}  // namespace windows
