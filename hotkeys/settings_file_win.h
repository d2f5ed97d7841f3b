#pragma once
// Module5, the INI file of the hotkey fields. Its bytes are code page 936 whatever the system's code page: the
// texts are converted with code page 936 at this boundary, both ways, and the path goes to the wide
// profile functions, so a program folder of any name works.

#include <optional>
#include <string>
#include <string_view>

#include "hotkeys/hotkey_store.h"

namespace hotkeys::Module5 {

// The file that ReadIniString and WriteIniString use, shared by every field.
const std::wstring& iniFilePath();
// iniFilePath = the program's folder, "\" (unless the folder ends in one), then the name as given.
void ResolveIniPath(std::wstring_view fileName);
// The stored value (cut at 254 bytes); the default for a missing file, section or key; "" for a key
// that is present but empty.
std::wstring ReadIniString(std::wstring_view section, std::wstring_view key, std::wstring_view fallback);
// The stored value ("" when there is none), or nullopt when it does not fit in the read buffer.
std::optional<std::wstring> ReadWholeIniString(std::wstring_view section, std::wstring_view key);
// False when the file cannot be written. A value CanHold refuses is not written at all (it would come
// back as other characters).
bool WriteIniString(std::wstring_view section, std::wstring_view key, std::wstring_view value);
// Tells the user, once for a save that failed, that the settings file could not be written and that
// the settings hold for this run only.
void ShowSaveFailure();
// Whether a text reaches the file as code page 936 and reads back the same.
bool CanHold(std::wstring_view text);

// Tests keep their files in a folder of their own; an empty folder goes back to the program's.
void SetProgramFolderForTesting(std::wstring folder);

// The file `fileName` in the program's folder as a field's store; making one resolves iniFilePath.
class IniFileStore : public hotkeys::SettingsStore {
  public:
    explicit IniFileStore(std::wstring_view fileName);
    std::u16string Read(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) override;
    std::optional<std::u16string> ReadWhole(std::u16string_view section, std::u16string_view key) override;
    bool Write(std::u16string_view section, std::u16string_view key, std::u16string_view value) override;
    bool Holds(std::u16string_view text) const override;
};

}  // namespace hotkeys::Module5
