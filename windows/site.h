#pragma once
// Addresses on the maker's web site, whose host is a setting.

#include <string>
#include <string_view>

namespace windows {

inline constexpr char16_t kDefaultSiteHost[] = u"www.vorlim.example";

// "http://" + host + path. A host that is not a plain name (letters, digits, '.', '-', an optional
// ":port") falls back to the default, so a setting can never turn the address into something else.
std::u16string SiteAddress(std::u16string_view host, std::u16string_view path);
// The host SiteAddress uses: `host` when it is a plain name, the default otherwise.
std::u16string_view SiteHostOrDefault(std::u16string_view host);

}  // namespace windows
