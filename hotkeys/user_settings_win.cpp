#include "hotkeys/user_settings_win.h"

#include <windows.h>

#include "runtime/text_win.h"

namespace hotkeys::UserSettings {

namespace {

constexpr wchar_t kRoot[] = L"Software\\Vorlim\\Settings\\";

std::wstring SubKey(std::wstring_view application, std::wstring_view section) {
    std::wstring path = kRoot;
    path += application;
    if (!section.empty()) {
        path += L'\\';
        path += section;
    }
    return path;
}

}  // namespace

std::wstring GetSetting(std::wstring_view application,
                        std::wstring_view section,
                        std::wstring_view key,
                        std::wstring_view fallback) {
    const std::wstring subKey = SubKey(application, section), name(key);
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return std::wstring(fallback);
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
        ERROR_SUCCESS)
        return std::wstring(fallback);
    value.resize(wcsnlen(value.c_str(), value.size()));
    return value;
}

bool SaveSetting(std::wstring_view application,
                 std::wstring_view section,
                 std::wstring_view key,
                 std::wstring_view value) {
    const std::wstring subKey = SubKey(application, section), name(key), data(value);
    return RegSetKeyValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), REG_SZ, data.c_str(),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void DeleteApplication(std::wstring_view application) {
    if (application.empty()) return;
    const std::wstring subKey = SubKey(application, {});
    RegDeleteTreeW(HKEY_CURRENT_USER, subKey.c_str());
}

std::u16string Store::Read(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) {
    return rt::ToU16(GetSetting(application_, rt::ToWide(section), rt::ToWide(key), rt::ToWide(fallback)));
}

bool Store::Write(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    return SaveSetting(application_, rt::ToWide(section), rt::ToWide(key), rt::ToWide(value));
}

}  // namespace hotkeys::UserSettings
