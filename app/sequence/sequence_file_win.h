#pragma once
// Sequence files on disk: read whole and parsed, or written whole. The messages name the file.

#include <string>
#include <string_view>
#include <variant>

#include "app/sequence/sequence.h"

namespace sequence {

// The steps of the file, or the message for the user: the file, then the line and the fault, or that it
// cannot be read, or that it has no steps. Only a regular file on a local drive is read (no network path,
// pipe or device, which could keep the caller waiting); the windows read off their thread instead.
std::variant<Sequence, std::wstring> LoadSequenceFile(const std::wstring& path);
// The steps of the bytes read from `path`, or the message, as LoadSequenceFile's.
std::variant<Sequence, std::wstring> SequenceOfFile(const std::wstring& path, std::string_view bytes);
// The messages for a file that cannot be opened or read, or is larger than kMaxFileBytes.
std::wstring CannotOpenText(const std::wstring& path);
std::wstring CannotReadText(const std::wstring& path);
std::wstring TooLargeText(const std::wstring& path);
// Writes the file as FormatSequence makes it, replacing an old one whole or not at all; false when it
// cannot be written.
bool SaveSequenceFile(const std::wstring& path, const Sequence& steps);
// The path made absolute against the current folder (a copy of the program started elsewhere hands it on).
std::wstring FullPath(const std::wstring& path);

}  // namespace sequence
