#include "windows/site.h"

namespace windows {

namespace {
bool IsPlainHost(std::u16string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == u'.' || host.front() == u'-') return false;
    size_t colon = host.find(u':');
    const std::u16string_view name = host.substr(0, colon);
    if (name.empty()) return false;
    for (char16_t c : name) {
        const bool ok =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
        if (!ok) return false;
    }
    if (colon == std::u16string_view::npos) return true;
    const std::u16string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char16_t c : port)
        if (c < u'0' || c > u'9') return false;
    return true;
}
}  // namespace

std::u16string_view SiteHostOrDefault(std::u16string_view host) {
    return IsPlainHost(host) ? host : std::u16string_view(kDefaultSiteHost);
}

std::u16string SiteAddress(std::u16string_view host, std::u16string_view path) {
    return u"http://" + std::u16string(SiteHostOrDefault(host)) + std::u16string(path);
}

}  // namespace windows
