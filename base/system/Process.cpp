#include "base/system/Process.h"

#include "base/script/ProgramCommand.h"
#include "base/system/WideText.h"

#include <shellapi.h>
#include <windows.h>

namespace {

StartedProgram startProcess(const ProgramStart& start) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (start.showCommand) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(*start.showCommand);
    }
    PROCESS_INFORMATION process = {};
    std::wstring line = widen(start.command); // CreateProcessW may write into it
    const std::wstring folder = widen(start.folder);
    StartedProgram started;
    // An empty folder would make CreateProcess fail: it means the caller's.
    if (line.empty())
        return started;
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, start.inheritHandles ? TRUE : FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        return started;
    KernelHandle thread(process.hThread);
    started.started = true;
    started.process.reset(process.hProcess);
    return started;
}

StartedProgram openThroughShell(const ProgramStart& start) {
    const std::wstring file = widen(start.command);
    const std::wstring parameters = widen(start.parameters);
    const std::wstring folder = widen(start.folder);
    SHELLEXECUTEINFOW execute = {};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | (start.quiet ? SEE_MASK_FLAG_NO_UI : 0);
    execute.lpFile = file.c_str();
    execute.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    execute.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    execute.nShow = start.showCommand ? *start.showCommand : SW_SHOWNORMAL;
    StartedProgram started;
    started.started = ShellExecuteExW(&execute) != FALSE;
    if (started.started)
        started.process.reset(execute.hProcess);
    return started;
}

} // namespace

StartedProgram startProgram(const ProgramStart& start) {
    return start.throughShell ? openThroughShell(start) : startProcess(start);
}

bool startDetachedProcess(const std::string& commandLine, const std::string& folder) {
    ProgramStart start;
    start.command = commandLine;
    start.folder = folder;
    return startProgram(start).started;
}

void runProgramCommand(const ProgramCommand& command, HANDLE stop, const std::string& folder) {
    ProgramStart start;
    start.folder = folder;
    if (command.startsAsProcess()) {
        start.command = command.commandLine();
    } else {
        // The shell reads its file as one name: the arguments go apart.
        start.command = command.program;
        start.parameters = command.arguments;
        start.throughShell = true;
    }
    start.showCommand = command.showCommand;
    // A program that cannot be started is passed over without a box.
    start.quiet = true;
    StartedProgram started = startProgram(start);
    if (!command.noWait)
        waitForProcess(started.process, stop);
}

bool waitForProcess(const KernelHandle& process, HANDLE stop) {
    if (!process)
        return true;
    HANDLE handles[] = {process.get(), stop};
    return WaitForMultipleObjects(stop ? 2 : 1, handles, FALSE, INFINITE) == WAIT_OBJECT_0;
}

std::optional<std::uint32_t> exitCodeOf(const KernelHandle& process) {
    DWORD code = 0;
    if (!process || !GetExitCodeProcess(process.get(), &code) || code == STILL_ACTIVE)
        return std::nullopt;
    return code;
}

std::string programInSystemFolders(const std::string& program, const std::string& systemFolder,
                                   const std::string& windowsFolder) {
    if (program.find_first_of("\\/:") != std::string::npos) {
        return program;
    }
    const std::wstring folders = widen(systemFolder + ";" + windowsFolder);
    wchar_t found[MAX_PATH] = {};
    DWORD length = SearchPathW(folders.c_str(), widen(program).c_str(), L".exe", MAX_PATH, found, nullptr);
    return length > 0 && length < MAX_PATH ? narrow(found) : "";
}
