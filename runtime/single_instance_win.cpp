#include "runtime/single_instance_win.h"

#include <windows.h>

#include <optional>

#include "runtime/handles_win.h"

namespace rt {

namespace {
std::wstring g_name = L"Local\\VorlimV2.0.Instance";
UniqueKernelHandle g_mutex;
std::optional<bool> g_another;
}  // namespace

bool AnotherInstanceIsRunning() {
    if (!g_another) {
        g_mutex.reset(CreateMutexW(nullptr, FALSE, g_name.c_str()));
        g_another = g_mutex && GetLastError() == ERROR_ALREADY_EXISTS;
    }
    return *g_another;
}

void ResetInstanceCheckForTesting(std::wstring name) {
    g_mutex.reset();
    g_another.reset();
    g_name = std::move(name);
}

}  // namespace rt
