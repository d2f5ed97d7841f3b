#include "hotkeys/module5_win.h"

#include <windows.h>

#include <cstring>

#include "hotkeys/hotkey_store.h"
#include "runtime/text_win.h"

namespace Module5 {

namespace {
std::wstring g_iniFilePath;
std::wstring g_folderForTesting;
constexpr DWORD kBufferSize = 255;
}  // namespace

const std::wstring& iniFilePath() {
    return g_iniFilePath;
}

void ResolveIniPath(std::wstring_view fileName) {
    const std::wstring folder = g_folderForTesting.empty() ? rt::ProgramFolder() : g_folderForTesting;
    g_iniFilePath = rt::ToWide(hotkeys::JoinIniPath(rt::ToU16(folder), rt::ToU16(fileName)));
}

std::wstring ReadIniString(std::wstring_view section, std::wstring_view key, std::wstring_view fallback) {
    char buffer[kBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    const DWORD n =
        GetPrivateProfileStringA(rt::ToAnsi(section).c_str(), rt::ToAnsi(key).c_str(), rt::ToAnsi(fallback).c_str(),
                                 buffer, kBufferSize, rt::ToAnsi(g_iniFilePath).c_str());
    if (n == 0) return {};
    return rt::FromAnsi(std::string_view(buffer, strnlen(buffer, kBufferSize)));
}

void WriteIniString(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
    WritePrivateProfileStringA(rt::ToAnsi(section).c_str(), rt::ToAnsi(key).c_str(), rt::ToAnsi(value).c_str(),
                               rt::ToAnsi(g_iniFilePath).c_str());
}

void SetProgramFolderForTesting(std::wstring folder) {
    g_folderForTesting = std::move(folder);
}

}  // namespace Module5
