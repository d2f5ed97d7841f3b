#include "runtime/async_read_win.h"

#include <algorithm>
#include <cwctype>
#include <exception>
#include <utility>

#include "runtime/dispatch_guard.h"
#include "runtime/local_file_path.h"
#include "runtime/window_support_win.h"

namespace rt {

namespace {

constexpr UINT kReadMessage = WM_APP + 1;
constexpr DWORD kChunk = 64 * 1024;
constexpr wchar_t kClass[] = L"VorlimAsyncRead";

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::towlower(text[i]) != std::towlower(prefix[i])) return false;
    }
    return true;
}

// A path on a drive of this machine, in full.
bool OnLocalDrive(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n >= full.size()) {
        full.resize(n);
        n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (n < 3 || n >= full.size() || full[1] != L':' || full[2] != L'\\') return false;
    const wchar_t root[] = {full[0], L':', L'\\', L'\0'};
    const UINT type = GetDriveTypeW(root);
    return type != DRIVE_REMOTE && type != DRIVE_NO_ROOT_DIR && type != DRIVE_UNKNOWN;
}

}  // namespace

AsyncRead::~AsyncRead() {
    Cancel();
}

std::wstring AsyncRead::FilePathOf(const std::wstring& target) {
    if (!StartsWithNoCase(target, L"file:")) {
        // Any other scheme ("http:", but not a drive letter such as "C:") is no file.
        const size_t colon = target.find(L':');
        if (colon != std::wstring::npos && colon > 1 && target.find_first_of(L"\\/") > colon) return {};
        return target;
    }
    std::wstring rest = target.substr(5);
    if (rest.starts_with(L"///"))
        rest = rest.substr(3);
    else if (rest.starts_with(L"//"))
        rest = L"\\\\" + rest.substr(2);  // file://server/share
    // %-escapes are UTF-8 bytes.
    std::string utf8;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == L'%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
            utf8.push_back(static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2])));
            i += 2;
            continue;
        }
        char buffer[8];
        const int n = WideCharToMultiByte(CP_UTF8, 0, &rest[i], 1, buffer, sizeof buffer, nullptr, nullptr);
        utf8.append(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    }
    std::wstring path(utf8.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), path.data(),
                                      static_cast<int>(path.size()));
    path.resize(n > 0 ? static_cast<size_t>(n) : 0);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

bool AsyncRead::IsLocalFile(const std::wstring& path) {
    if (!IsLocalFilePath(path) || !OnLocalDrive(path)) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool AsyncRead::Start(const std::wstring& target, size_t maxBytes, const std::function<bool(size_t)>& admit) {
    Cancel();
    const std::wstring path = FilePathOf(target);
    if (!IsLocalFile(path)) return false;
    if (!window_) {
        window_.reset(CreateMessageWindow(kClass, Proc));
        if (!window_) return false;
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    file_.reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file_.get() == INVALID_HANDLE_VALUE) file_.release();
    if (!file_) return false;
    LARGE_INTEGER size{};
    if (GetFileType(file_.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file_.get(), &size) || size.QuadPart < 0 ||
        static_cast<uint64_t>(size.QuadPart) > maxBytes || (admit && !admit(static_cast<size_t>(size.QuadPart)))) {
        file_.reset();
        return false;
    }
    expected_ = static_cast<size_t>(size.QuadPart);
    try {
        bytes_.reserve(expected_);
    } catch (const std::exception&) {
        file_.reset();
        return false;
    }
    PostMessageW(window_.get(), kReadMessage, 0, 0);
    return true;
}

void AsyncRead::Cancel() {
    file_.reset();
    bytes_.clear();
    bytes_.shrink_to_fit();
}

LRESULT CALLBACK AsyncRead::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kReadMessage) {
        if (auto* self = reinterpret_cast<AsyncRead*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            GuardedCall([self] { self->ReadChunk(); });
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void AsyncRead::ReadChunk() {
    if (!file_) return;  // cancelled since the message was posted
    const size_t old = bytes_.size();
    DWORD got = 0;
    if (old == expected_) {
        // The size the file had when it opened: a byte more means it grew meanwhile.
        uint8_t more = 0;
        return Finish(ReadFile(file_.get(), &more, 1, &got, nullptr) && got == 0);
    }
    const DWORD want = static_cast<DWORD>(std::min<size_t>(kChunk, expected_ - old));
    bytes_.resize(old + want);  // within the capacity reserved at the start
    if (!ReadFile(file_.get(), bytes_.data() + old, want, &got, nullptr) || got == 0) return Finish(false);
    bytes_.resize(old + got);
    PostMessageW(window_.get(), kReadMessage, 0, 0);
}

void AsyncRead::Finish(bool ok) {
    // The handlers may start another read or destroy this object: take what they need first.
    std::vector<uint8_t> bytes = std::move(bytes_);
    bytes_ = {};
    file_.reset();
    if (ok) {
        if (auto complete = onComplete) complete(std::move(bytes));
    } else if (auto failure = onFailure) {
        failure();
    }
}

}  // namespace rt
