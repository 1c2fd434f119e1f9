#pragma once

#include <windows.h>

#include <string>

// setup.exe, started from the folder of the parts with the command line,
// waited for to its end. `started` false, with the system's error, when it
// could not be started.
struct SetupRun {
    bool started = false;
    DWORD exitCode = 0;
    DWORD error = 0;
};
SetupRun runSetup(const std::wstring& program, std::wstring commandLine, const std::wstring& folder);
