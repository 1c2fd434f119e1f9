/*
 * Starts a program with CreateProcessA and closes both returned handles at once, so nothing is
 * left to wait on.
 */
#include "support/Process.h"

#include <windows.h>

bool startDetachedProcess(const std::string& commandLine, const std::string& folder) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string line = commandLine; // CreateProcessA may write into it
    // With a null application name, the first token of the command line names the program.
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
