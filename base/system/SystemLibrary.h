#pragma once

#include <windows.h>

// DLLs that Windows does not always take from its own folder are loaded by
// name only from the system folder, never from the folder the setup program
// was started from (often a download folder holding files nobody checked).

// The search itself is restricted by restrictDllSearch
// (base/system/DllSearch.h) before anything else.

// A function of a system DLL, the DLL loaded from the system folder on first
// use and kept for the run; null when either is missing.
FARPROC systemFunction(const char* dllName, const char* functionName);

template <class Function> Function systemFunction(const char* dllName, const char* functionName) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(systemFunction(dllName, functionName)));
}
