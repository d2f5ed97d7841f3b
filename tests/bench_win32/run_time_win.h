#pragma once
// CPU seconds for the benchmarks. Under Wine the system's process and thread times come in 10 ms steps,
// too coarse for idle or for a few thousand clicks; Linux keeps each thread's run time in nanoseconds
// (the first field of /proc/.../schedstat), which Wine shows under drive Z:. Elsewhere, or where that
// cannot be read, the system's times are used.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "runtime/handles_win.h"

namespace bench {

inline double FileTimeSeconds(FILETIME kernel, FILETIME user) {
    const auto value = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(value(kernel) + value(user)) / 1e7;
}

// The nanoseconds on CPU recorded in one schedstat file, or -1.
inline double ScheduledSeconds(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    char text[128] = {};
    DWORD read = 0;
    const BOOL ok = ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    if (!ok || read == 0) return -1;
    char* end = nullptr;
    const unsigned long long ns = std::strtoull(text, &end, 10);
    return end == text ? -1 : static_cast<double>(ns) / 1e9;
}

inline std::string ReadSmallFile(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text(1 << 16, '\0');
    DWORD read = 0;
    if (!ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) read = 0;
    CloseHandle(file);
    text.resize(read);
    return text;
}

// The threads of the Linux process with `pid`, summed; -1 when it cannot be read.
// A thread that has ended takes its time with it: look while the threads that matter run.
inline double ProcessScheduledSeconds(const std::wstring& pid) {
    const std::wstring dir = L"Z:\\proc\\" + pid + L"\\task\\";
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((dir + L"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return -1;
    double total = 0;
    bool any = false;
    do {
        if (found.cFileName[0] < L'0' || found.cFileName[0] > L'9') continue;
        const double s = ScheduledSeconds(dir + found.cFileName + L"\\schedstat");
        if (s >= 0) total += s, any = true;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return any ? total : -1;
}

// The run time of the threads of a Linux process over a long look at it, through threads that come and go
// (Wine's own workers end when idle): each reading adds what every thread ran since the reading before,
// so a thread that ends takes only that last stretch with it, not all it ran. -1 when unreadable.
class KeptRunTime {
  public:
    explicit KeptRunTime(std::wstring pid) : pid_(std::move(pid)) {}
    double Seconds() {
        if (pid_.empty()) return -1;
        const std::wstring dir = L"Z:\\proc\\" + pid_ + L"\\task\\";
        WIN32_FIND_DATAW found;
        const UniqueFind find(FindFirstFileW((dir + L"*").c_str(), &found));
        if (!find) return -1;
        std::map<std::wstring, double> now;
        do {
            if (found.cFileName[0] < L'0' || found.cFileName[0] > L'9') continue;
            const double s = ScheduledSeconds(dir + found.cFileName + L"\\schedstat");
            if (s >= 0) now[found.cFileName] = s;
        } while (FindNextFileW(find.get(), &found));
        if (now.empty()) return -1;
        for (const auto& [thread, s] : now) {
            const auto before = last_.find(thread);
            total_ += before == last_.end() ? s : std::max(0.0, s - before->second);
        }
        last_ = std::move(now);
        return total_;
    }

  private:
    struct FindTraits {
        static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
        static void Close(HANDLE h) { FindClose(h); }
    };
    using UniqueFind = rt::UniqueHandle<HANDLE, FindTraits>;

    std::wstring pid_;
    std::map<std::wstring, double> last_;
    double total_ = 0;
};

// The Linux processes of our Wine prefix, each with its name (as Linux keeps it, at most 15 characters)
// and its arguments after the program, separated by spaces: the first for which `wanted` holds.
// Files under Z:\\proc are opened by the Wine server, so "self" there is the server, not us.
template <class Wanted>
std::wstring FindLinuxProcess(Wanted wanted) {
    char prefix[MAX_PATH] = {};
    if (GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH) == 0) return {};
    const std::string ourPrefix = std::string("WINEPREFIX=") + prefix;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (find == INVALID_HANDLE_VALUE) return {};
    std::wstring pid;
    do {
        if (found.cFileName[0] < L'0' || found.cFileName[0] > L'9') continue;
        const std::wstring dir = std::wstring(L"Z:\\proc\\") + found.cFileName;
        std::string name = ReadSmallFile(dir + L"\\comm");
        if (!name.empty() && name.back() == '\n') name.pop_back();
        std::string arguments = ReadSmallFile(dir + L"\\cmdline");
        const size_t first = arguments.find('\0');
        arguments = first == std::string::npos ? std::string() : arguments.substr(first + 1);
        while (!arguments.empty() && arguments.back() == '\0')
            arguments.pop_back();
        for (char& c : arguments)
            if (c == '\0') c = ' ';
        if (!wanted(name, arguments)) continue;
        const std::string environment = ReadSmallFile(dir + L"\\environ");
        for (size_t at = 0; at < environment.size();) {
            const size_t end = environment.find('\0', at);
            if (environment.compare(at, end - at, ourPrefix) == 0) pid = found.cFileName;
            if (end == std::string::npos) break;
            at = end + 1;
        }
    } while (pid.empty() && FindNextFileW(find, &found));
    FindClose(find);
    return pid;
}

// Our own Linux process: the program's name and the arguments it was started with.
inline std::wstring OwnPid(const std::string& arguments) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name(path);
    name = name.substr(name.find_last_of("\\/") + 1).substr(0, 15);
    return FindLinuxProcess([&](const std::string& n, const std::string& a) { return n == name && a == arguments; });
}

// Under Wine every window message, wait and synthesized click is also a request to the Wine server, a
// process of its own shared by every program of the prefix: its run time is a cost too. The Linux
// process id of our prefix's server (its environment names our prefix), or empty.
inline std::wstring ServerPid() {
    return FindLinuxProcess(
        [](const std::string& name, const std::string&) { return name.rfind("wineserver", 0) == 0; });
}

// The server's run time, or -1 when it cannot be read.
inline double ServerScheduledSeconds() {
    static const std::wstring pid = ServerPid();
    return pid.empty() ? -1 : ProcessScheduledSeconds(pid);
}

struct RunTime {
    double process = 0, thread = 0;
};

// This process and its main thread (under Wine the Linux process's first thread). `arguments`: what the program was
// started with after its name, separated by spaces, to tell it from other copies of it.
inline RunTime Now(const std::string& arguments) {
    static const std::wstring pid = OwnPid(arguments);
    const double process = pid.empty() ? -1 : ProcessScheduledSeconds(pid);
    const double thread = pid.empty() ? -1 : ScheduledSeconds(L"Z:\\proc\\" + pid + L"\\task\\" + pid + L"\\schedstat");
    if (process >= 0 && thread >= 0) return {process, thread};
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    RunTime r;
    r.process = FileTimeSeconds(kernel, user);
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    r.thread = FileTimeSeconds(kernel, user);
    return r;
}

}  // namespace bench
