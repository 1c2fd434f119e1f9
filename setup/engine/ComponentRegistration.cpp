#include "FileHandler.h"

#include "UninstallLog.h"
#include "support/ModuleFolder.h"

// The registration tool is taken from the setup program's own folder only.
void FileHandler::registerComponent(const std::string& target, int flags) {
    std::string commandLine = moduleFolder() + "\\Regsvr32.exe /s \"" + target + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    // Listed even when the tool could not be started: an uninstaller then
    // finds nothing to undo for it.
    if (!(flags & NotLoggedFlag)) {
        uninstallLog.addEntry(RegisteredComponent, target);
    }
}
