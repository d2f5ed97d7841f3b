#pragma once
// The extra information the reference clicker gives its clicks, so the click target tells them from the
// program's (which carry none).

#include <windows.h>

constexpr ULONG_PTR kReferenceTag = 0x52454643;
