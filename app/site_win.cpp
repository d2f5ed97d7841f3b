#include "app/site_win.h"

#include <windows.h>

#include "app/site.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"

namespace app {

std::wstring SitePage(const std::wstring& path) {
    const std::wstring folder = rt::ProgramFolder();
    const std::wstring ini = folder + (folder.ends_with(L'\\') ? L"" : L"\\") + L"setting.ini";
    wchar_t host[256] = {};
    GetPrivateProfileStringW(L"Site", L"Host", rt::ToWide(kDefaultSiteHost).c_str(), host, 256, ini.c_str());
    return rt::ToWide(SiteAddress(rt::ToU16(host), rt::ToU16(path)));
}

void OpenInBrowser(const std::wstring& address) {
    static const std::wstring kBrowser = L"C:\\Program Files\\Internet Explorer\\iexplore.exe";
    if (!rt::Browsers().Start(kBrowser, address)) rt::Browsers().OpenDefault(address);
}

}  // namespace app
