#include "windows/site_win.h"

#include <windows.h>

#include "windows/site.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"

namespace windows {

std::wstring SiteHost() {
    const std::wstring folder = rt::ProgramFolder();
    const std::wstring ini = folder + (folder.ends_with(L'\\') ? L"" : L"\\") + L"setting.ini";
    wchar_t host[256] = {};
    GetPrivateProfileStringW(L"Site", L"Host", rt::ToWide(kDefaultSiteHost).c_str(), host, 256, ini.c_str());
    return rt::ToWide(SiteHostOrDefault(rt::ToU16(host)));
}

std::wstring SitePage(const std::wstring& path) {
    return rt::ToWide(SiteAddress(rt::ToU16(SiteHost()), rt::ToU16(path)));
}

bool OpenInBrowser(const std::wstring& address, rt::BrowserWindow window) {
    static const std::wstring kBrowser = L"C:\\Program Files\\Internet Explorer\\iexplore.exe";
    return rt::Browsers().Start(kBrowser, address, window) || rt::Browsers().OpenDefault(address, window);
}

}  // namespace windows
