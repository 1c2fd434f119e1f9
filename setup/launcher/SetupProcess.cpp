#include "setup/launcher/SetupProcess.h"

#include "base/system/UniqueHandle.h"

SetupRun runSetup(const std::wstring& program, std::wstring commandLine) {
    // The window setup opens first shows as the one file was asked to show.
    STARTUPINFOW own = {};
    own.cb = sizeof own;
    GetStartupInfoW(&own);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = own.dwFlags & STARTF_USESHOWWINDOW;
    startup.wShowWindow = own.wShowWindow;

    PROCESS_INFORMATION process = {};
    SetupRun run;
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        run.error = GetLastError();
        return run;
    }
    KernelHandle setup(process.hProcess);
    KernelHandle thread(process.hThread);
    // A program the user started shows the busy cursor until it takes
    // input or opens a window, which the launcher never does: asking once
    // for a message ends it, and setup shows its own while it starts.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    run.started = true;
    WaitForSingleObject(setup.get(), INFINITE);
    GetExitCodeProcess(setup.get(), &run.exitCode);
    return run;
}
