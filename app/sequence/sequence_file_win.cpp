#include "app/sequence/sequence_file_win.h"

#include <windows.h>

#include "app/sequence/sequence_file.h"
#include "runtime/async_read_win.h"
#include "runtime/handles_win.h"
#include "texts/texts_win.h"

namespace sequence {

namespace {

struct FileTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
using UniqueFile = rt::UniqueHandle<HANDLE, FileTraits>;

// A message that names the file.
std::wstring About(texts::Name name, const std::wstring& path, std::u16string_view what = {}) {
    const std::u16string file(path.begin(), path.end());
    return texts::WideFormat(name, {file, what});
}

std::wstring Faulty(const std::wstring& path, const ParseError& error) {
    return About(texts::Name::SequenceFileFaulty, path, ParseErrorText(error));
}

}  // namespace

std::wstring CannotOpenText(const std::wstring& path) {
    return About(texts::Name::SequenceFileCannotOpen, path);
}

std::wstring CannotReadText(const std::wstring& path) {
    return About(texts::Name::SequenceFileCannotRead, path);
}

std::wstring TooLargeText(const std::wstring& path) {
    return Faulty(path, ParseError{Fault::FileTooLarge, 0, ""});
}

std::variant<Sequence, std::wstring> LoadSequenceFile(const std::wstring& path) {
    if (!rt::AsyncRead::IsLocalFile(path)) return CannotOpenText(path);
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size))
        return CannotOpenText(path);
    // One byte more than the limit is enough for the parser to refuse a larger file.
    const auto wanted = static_cast<DWORD>(std::min<LONGLONG>(size.QuadPart, kMaxFileBytes + 1));
    std::string bytes(wanted, '\0');
    DWORD read = 0;
    if (wanted > 0 && (!ReadFile(file.get(), bytes.data(), wanted, &read, nullptr) || read != wanted))
        return CannotReadText(path);
    return SequenceOfFile(path, bytes);
}

std::variant<Sequence, std::wstring> SequenceOfFile(const std::wstring& path, std::string_view bytes) {
    auto parsed = ParseSequence(bytes);
    if (const auto* error = std::get_if<ParseError>(&parsed)) return Faulty(path, *error);
    if (std::get<Sequence>(parsed).empty()) return About(texts::Name::SequenceFileNoSteps, path);
    return std::move(std::get<Sequence>(parsed));
}

// The new text goes to a file beside the old one, which it then replaces in one step: a write that fails
// leaves the old file as it was.
bool SaveSequenceFile(const std::wstring& path, const Sequence& steps) {
    const std::string text = FormatSequence(steps);
    const std::wstring temporary = path + L".saving";
    {
        const UniqueFile file(
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        DWORD written = 0;
        const bool whole = WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                           written == text.size() && FlushFileBuffers(file.get());
        if (!whole) {
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileW(temporary.c_str());
    return false;
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    return full;
}

}  // namespace sequence
