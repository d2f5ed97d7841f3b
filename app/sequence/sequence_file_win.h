#pragma once
// Sequence files on disk: read whole and parsed, or written whole. The messages name the file.

#include <string>
#include <variant>

#include "app/sequence/sequence.h"

namespace sequence {

// The steps of the file, or the message for the user: the file, then the line and the fault, or that it
// cannot be read, or that it has no steps.
std::variant<Sequence, std::wstring> LoadSequenceFile(const std::wstring& path);
// Writes the file as FormatSequence makes it, replacing an old one whole or not at all; false when it
// cannot be written.
bool SaveSequenceFile(const std::wstring& path, const Sequence& steps);
// The path made absolute against the current folder (a copy of the program started elsewhere hands it on).
std::wstring FullPath(const std::wstring& path);

}  // namespace sequence
