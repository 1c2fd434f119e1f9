#pragma once

#include <windows.h>

#include <string>

// setup.exe of the folder of the parts, started with the command line in the
// launcher's own current folder (a relative path among the arguments, the
// log's, means what it meant to whoever started the one file; setup enters
// the parts' folder itself), waited for to its end. `started` false, with the system's error, when it
// could not be started.
struct SetupRun {
    bool started = false;
    DWORD exitCode = 0;
    DWORD error = 0;
};
SetupRun runSetup(const std::wstring& program, std::wstring commandLine);
