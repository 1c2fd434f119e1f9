/*
 * Starts a ProgramCommand either with CreateProcessA or through the shell, waits unless noWait is
 * set, and closes each handle it got.
 */
#include "ProgramCommand.h"

#include <windows.h>
#include <shellapi.h>

void ProgramCommand::run() const {
    std::string line = commandLine();
    if (startsAsProcess()) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(showCommand);
        PROCESS_INFORMATION process = {};
        // CreateProcessA may write into its command line, so it gets the string's own writable
        // buffer; with no application name given, the program is taken from the line's first
        // token.
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            if (!noWait) {
                WaitForSingleObject(process.hProcess, INFINITE);
            }
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        return;
    }

    SHELLEXECUTEINFOA execute = {};
    execute.cbSize = sizeof(execute);
    // The shell must not put up a box of its own: a program that cannot be
    // started is passed over silently.
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    execute.lpFile = line.c_str();
    execute.nShow = showCommand;
    // hProcess stays null when the shell started no new process, and then nothing is waited for.
    if (ShellExecuteExA(&execute) && execute.hProcess) {
        if (!noWait) {
            WaitForSingleObject(execute.hProcess, INFINITE);
        }
        CloseHandle(execute.hProcess);
    }
}
