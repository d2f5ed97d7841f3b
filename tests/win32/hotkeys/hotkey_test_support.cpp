#include "hotkey_test_support.h"

#include <commctrl.h>

#include <iterator>

#include "hotkeys/settings_file_win.h"
#include "win32_test_support.h"

namespace hotkey_testing {

namespace {

// The marker: a key nobody uses, and no modifier that would change what a focused field holds.
constexpr UINT kMarkerModifiers = 0;
constexpr UINT kMarkerKey = VK_F24;
constexpr int kMarkerId = 0x4D;

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

void SendKey(int vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = static_cast<WORD>(vk);
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

LRESULT CALLBACK MarkerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR seen) {
    if (msg == WM_HOTKEY) *reinterpret_cast<bool*>(seen) = true;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

TempProgramFolder::TempProgramFolder(const wchar_t* suffix) {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static int counter = 0;
    path_ = std::wstring(base) + L"vorlim-hotkeys-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter) + suffix;
    if (!path_.empty() && path_.back() == L'\\') path_.pop_back();
    CreateDirectoryW(path_.c_str(), nullptr);
    hotkeys::Module5::SetProgramFolderForTesting(path_);
}

TempProgramFolder::~TempProgramFolder() {
    hotkeys::Module5::SetProgramFolderForTesting({});
    RemoveTree(path_);
}

std::string TempProgramFolder::Read(const wchar_t* name) const {
    HANDLE file = CreateFileW(File(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    if (!bytes.empty()) ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

void TempProgramFolder::Write(const wchar_t* name, const std::string& bytes) const {
    HANDLE file = CreateFileW(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

rt::UniqueKernelHandle TempProgramFolder::HoldAgainstWriting(const wchar_t* name) const {
    HANDLE file = CreateFileW(File(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    return rt::UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

void Press(std::initializer_list<int> strokes) {
    for (int s : strokes)
        SendKey(s > 0 ? s : -s, s < 0);
}

void Chord(std::initializer_list<int> keys) {
    for (int k : keys)
        SendKey(k, false);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        SendKey(*it, true);
}

bool DrainInput() {
    HWND marker = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!RegisterHotKey(marker, kMarkerId, kMarkerModifiers, kMarkerKey)) {
        DestroyWindow(marker);
        return false;
    }
    bool seen = false;
    SetWindowSubclass(marker, MarkerProc, 1, reinterpret_cast<DWORD_PTR>(&seen));
    Chord({static_cast<int>(kMarkerKey)});
    const bool done = testing_support::WaitUntil([&] { return seen; });
    RemoveWindowSubclass(marker, MarkerProc, 1);
    UnregisterHotKey(marker, kMarkerId);
    DestroyWindow(marker);
    testing_support::PumpMessages();
    return done;
}

rt::PropertyBag FieldsForm::DefaultLayout() {
    return rt::PropertyBag{{u"INIFileName", std::u16string(u"setting.ini")}};
}

FieldsForm::FieldsForm(rt::PropertyBag layout, hotkeys::Hosting hosting)
    : rt::Form(rt::FormDesign{.caption = L"fields", .clientWidth = 3495, .clientHeight = 2000}),
      RKHotKey1(*this, {480, 600, 1335, 375}, L"RKHotKey1", layout, hosting),
      RKHotKey2(*this, {480, 1200, 1335, 375}, L"RKHotKey2", layout, hosting) {}

void FocusField(rt::Form& form, hotkeys::RKHotKey& field) {
    form.Show();
    // Keystrokes go to the focus of the foreground window.
    testing_support::WaitUntil([&] {
        if (GetForegroundWindow() != form.hwnd()) SetForegroundWindow(form.hwnd());
        if (GetFocus() != field.txtHotKey()) SetFocus(field.txtHotKey());
        return GetForegroundWindow() == form.hwnd() && GetFocus() == field.txtHotKey();
    });
    testing_support::PumpMessages();
}

HotKeyProbe::HotKeyProbe()
    : hwnd_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}

HotKeyProbe::~HotKeyProbe() {
    Unregister();
    DestroyWindow(hwnd_);
}

bool HotKeyProbe::Register(UINT modifiers, UINT key) {
    return RegisterHotKey(hwnd_, 7, modifiers, key) != FALSE;
}

void HotKeyProbe::Unregister() {
    UnregisterHotKey(hwnd_, 7);
}

}  // namespace hotkey_testing
