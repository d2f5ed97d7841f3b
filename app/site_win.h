#pragma once
// Opening pages of the maker's web site in the browser.

#include <string>

namespace app {

// The address of `path` on the site whose host "setting.ini" names ([Site] Host).
std::wstring SitePage(const std::wstring& path);

// Starts the fixed browser with the address; when that cannot start, the system's default browser.
void OpenInBrowser(const std::wstring& address);

}  // namespace app
