#pragma once
// Opening pages of the maker's web site in the browser.

#include <string>

#include "runtime/system_win.h"

namespace windows {

// The host that "setting.ini" names ([Site] Host), or the default when it is not a plain host name.
std::wstring SiteHost();
// The address of `path` on that host.
std::wstring SitePage(const std::wstring& path);

// Starts the fixed browser with the address; when that cannot start, the system's default browser.
// False when neither started.
bool OpenInBrowser(const std::wstring& address, rt::BrowserWindow window = rt::BrowserWindow::Normal);

}  // namespace windows
