#pragma once
// The per-user settings store: strings by application name, section and key, kept in the user's part
// of the registry under Software\Vorlim\Settings.

#include <string>
#include <string_view>

#include "hotkeys/hotkey_store.h"

namespace hotkeys::UserSettings {

std::wstring GetSetting(std::wstring_view application,
                        std::wstring_view section,
                        std::wstring_view key,
                        std::wstring_view fallback);
// False when the value could not be kept.
bool SaveSetting(std::wstring_view application,
                 std::wstring_view section,
                 std::wstring_view key,
                 std::wstring_view value);
// Removes everything stored for the application.
void DeleteApplication(std::wstring_view application);

// The values of one application name as a field's store; it keeps any text.
class Store : public SettingsStore {
  public:
    explicit Store(std::wstring application) : application_(std::move(application)) {}
    std::u16string Read(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) override;
    bool Write(std::u16string_view section, std::u16string_view key, std::u16string_view value) override;
    bool Holds(std::u16string_view) const override { return true; }

  private:
    std::wstring application_;
};

}  // namespace hotkeys::UserSettings
