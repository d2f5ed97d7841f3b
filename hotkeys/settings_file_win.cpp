#include "hotkeys/settings_file_win.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "texts/texts_win.h"

namespace hotkeys::Module5 {

namespace {

std::wstring g_iniFilePath;
std::wstring g_folderForTesting;
constexpr DWORD kBufferSize = 255;
constexpr size_t kMaxValueBytes = kBufferSize - 1;
constexpr UINT kFileCodePage = 936;

// Text to code page 936 bytes; nothing when a character has no exact place in it.
std::optional<std::string> ToFileBytes(std::wstring_view text) {
    if (text.empty()) return std::string();
    const int size = static_cast<int>(text.size());
    BOOL lossy = FALSE;
    const int n =
        WideCharToMultiByte(kFileCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, nullptr, &lossy);
    if (n <= 0 || lossy) return std::nullopt;
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(kFileCodePage, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(), n, nullptr, &lossy);
    if (lossy) return std::nullopt;
    return bytes;
}

std::wstring FromFileBytes(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(kFileCodePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(kFileCodePage, 0, bytes.data(), size, text.data(), n);
    return text;
}

// The wide profile functions keep a file without a byte-order mark in the system's ANSI code page.
// So the 936 bytes travel as the wide text that the ANSI code page makes of them, which the system
// turns back into the same bytes; nothing when the ANSI code page would change them (a code page
// that leaves some byte sequences undefined).
std::optional<std::wstring> CarryBytes(std::string_view bytes) {
    if (bytes.empty()) return std::wstring();
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring carried(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, carried.data(), n);
    if (rt::ToAnsi(carried) != bytes) return std::nullopt;
    return carried;
}

std::string CarriedBytes(std::wstring_view carried) {
    return rt::ToAnsi(carried);
}

std::optional<std::wstring> ToProfile(std::wstring_view text) {
    const auto bytes = ToFileBytes(text);
    if (!bytes) return std::nullopt;
    return CarryBytes(*bytes);
}

// At most `limit` bytes, never half a two-byte character (the system's buffer may have cut one).
std::string_view WholeCharacters(std::string_view bytes, size_t limit) {
    const size_t available = std::min(bytes.size(), limit);
    size_t end = 0;
    while (end < available) {
        const size_t step = IsDBCSLeadByteEx(kFileCodePage, static_cast<BYTE>(bytes[end])) ? 2 : 1;
        if (end + step > available) break;
        end += step;
    }
    return bytes.substr(0, end);
}

}  // namespace

const std::wstring& iniFilePath() {
    return g_iniFilePath;
}

void ResolveIniPath(std::wstring_view fileName) {
    const std::wstring folder = g_folderForTesting.empty() ? rt::ProgramFolder() : g_folderForTesting;
    g_iniFilePath = rt::ToWide(hotkeys::JoinIniPath(rt::ToU16(folder), rt::ToU16(fileName)));
}

bool CanHold(std::wstring_view text) {
    return ToProfile(text).has_value();
}

std::wstring ReadIniString(std::wstring_view section, std::wstring_view key, std::wstring_view fallback) {
    const std::wstring s = ToProfile(section).value_or(std::wstring(section));
    const std::wstring k = ToProfile(key).value_or(std::wstring(key));
    const std::wstring d = ToProfile(fallback).value_or(L"");
    wchar_t buffer[kBufferSize] = {};
    const DWORD n =
        GetPrivateProfileStringW(s.c_str(), k.c_str(), d.c_str(), buffer, kBufferSize, g_iniFilePath.c_str());
    if (n == 0) return {};
    const std::string bytes = CarriedBytes(std::wstring_view(buffer, wcsnlen(buffer, kBufferSize)));
    return FromFileBytes(WholeCharacters(bytes, kMaxValueBytes));
}

std::optional<std::wstring> ReadWholeIniString(std::wstring_view section, std::wstring_view key) {
    const std::wstring s = ToProfile(section).value_or(std::wstring(section));
    const std::wstring k = ToProfile(key).value_or(std::wstring(key));
    // One character more than the hotkeys' buffer: a value that fills it did not fit in theirs.
    wchar_t buffer[kBufferSize + 1] = {};
    const DWORD n = GetPrivateProfileStringW(s.c_str(), k.c_str(), L"", buffer, kBufferSize + 1, g_iniFilePath.c_str());
    if (n >= kBufferSize) return std::nullopt;
    return FromFileBytes(CarriedBytes(std::wstring_view(buffer, n)));
}

bool WriteIniString(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
    const auto s = ToProfile(section), k = ToProfile(key), v = ToProfile(value);
    if (!s || !k || !v) return false;
    return WritePrivateProfileStringW(s->c_str(), k->c_str(), v->c_str(), g_iniFilePath.c_str()) != FALSE;
}

void ShowSaveFailure() {
    rt::ShowMessage(texts::WideFormat(texts::Name::SettingsNotSaved, {rt::ToU16(g_iniFilePath)}),
                    texts::Wide(texts::Name::ErrorTitle), rt::MessageIcon::Exclamation);
}

void SetProgramFolderForTesting(std::wstring folder) {
    g_folderForTesting = std::move(folder);
}

IniFileStore::IniFileStore(std::wstring_view fileName) {
    ResolveIniPath(fileName);
}

std::u16string IniFileStore::Read(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) {
    return rt::ToU16(ReadIniString(rt::ToWide(section), rt::ToWide(key), rt::ToWide(fallback)));
}

std::optional<std::u16string> IniFileStore::ReadWhole(std::u16string_view section, std::u16string_view key) {
    const auto value = ReadWholeIniString(rt::ToWide(section), rt::ToWide(key));
    if (!value) return std::nullopt;
    return rt::ToU16(*value);
}

bool IniFileStore::Write(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    return WriteIniString(rt::ToWide(section), rt::ToWide(key), rt::ToWide(value));
}

bool IniFileStore::Holds(std::u16string_view text) const {
    return CanHold(rt::ToWide(text));
}

}  // namespace hotkeys::Module5
