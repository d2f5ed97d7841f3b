#pragma once
// The per-user settings store: strings by application name, section and key, kept in the user's part
// of the registry under Software\Vorlim\Settings.

#include <string>
#include <string_view>

namespace hotkeys::UserSettings {

std::wstring GetSetting(std::wstring_view application,
                        std::wstring_view section,
                        std::wstring_view key,
                        std::wstring_view fallback);
// Failures are not reported, as with the INI file.
void SaveSetting(std::wstring_view application,
                 std::wstring_view section,
                 std::wstring_view key,
                 std::wstring_view value);
// Removes everything stored for the application.
void DeleteApplication(std::wstring_view application);

}  // namespace hotkeys::UserSettings
