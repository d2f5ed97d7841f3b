#include "runtime/local_file_path.h"

#include <array>

namespace rt {

namespace {

wchar_t Upper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

bool IsDeviceName(std::wstring_view name) {
    // The name up to its extension or a stream colon, without the spaces the system ignores.
    name = name.substr(0, name.find_first_of(L".:"));
    while (!name.empty() && name.back() == L' ')
        name.remove_suffix(1);
    static constexpr std::array<std::wstring_view, 6> kNames{L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (std::wstring_view device : kNames)
        if (EqualsNoCase(name, device)) return true;
    if (name.size() == 4 && (EqualsNoCase(name.substr(0, 3), L"COM") || EqualsNoCase(name.substr(0, 3), L"LPT")))
        return name[3] >= L'0' && name[3] <= L'9';
    return false;
}

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

}  // namespace

bool IsLocalFilePath(std::wstring_view path) {
    if (path.empty() || path.find(L'\0') != std::wstring_view::npos) return false;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return false;
    size_t start = path.size();
    while (start > 0 && !IsSeparator(path[start - 1]))
        --start;
    std::wstring_view name = path.substr(start);
    if (start == 0 && name.size() >= 2 && name[1] == L':') name.remove_prefix(2);  // "C:CON"
    return !name.empty() && !IsDeviceName(name);
}

}  // namespace rt
