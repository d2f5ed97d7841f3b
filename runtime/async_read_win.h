#pragma once
// Asynchronous reads of a file for controls: the read advances one chunk per posted message, so the caller
// returns at once, the GUI thread keeps serving its windows, and the outcome arrives later on the same thread.
// Targets are file paths and file: addresses ("file:///C:/pictures/a.gif", %-escapes decoded) of local regular
// files: devices (CON), pipes, network paths and paths with an embedded NUL are refused, so no read can block.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/handles_win.h"

namespace rt {

class AsyncRead {
  public:
    AsyncRead() = default;
    AsyncRead(const AsyncRead&) = delete;
    AsyncRead& operator=(const AsyncRead&) = delete;
    ~AsyncRead();

    // Starts reading `target` (cancelling a read in progress). False when it cannot start: an address that is
    // not a local file, a file that cannot be opened, larger than `maxBytes`, or whose size `admit` refuses
    // (it is asked before the buffer, exactly the file's size, is allocated). A file that grows meanwhile fails.
    bool Start(const std::wstring& target, size_t maxBytes, const std::function<bool(size_t)>& admit = {});
    void Cancel();
    bool Busy() const { return static_cast<bool>(file_); }

    // Exactly one of them runs for every read that started, unless it is cancelled first.
    std::function<void(std::vector<uint8_t>&& bytes)> onComplete;
    std::function<void()> onFailure;

    // The path a target names, or empty when it names no file.
    static std::wstring FilePathOf(const std::wstring& target);
    // Whether a path names an existing regular file on a local drive, the checks Start makes before it opens
    // (a read of its own also checks that the opened file is a disk file).
    static bool IsLocalFile(const std::wstring& path);

  private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    void ReadChunk();
    void Finish(bool ok);

    UniqueWindow window_;
    UniqueKernelHandle file_;
    std::vector<uint8_t> bytes_;
    size_t expected_ = 0;
};

}  // namespace rt
