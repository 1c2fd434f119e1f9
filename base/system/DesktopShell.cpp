#include "base/system/DesktopShell.h"

#include "base/system/SystemLibrary.h"

// What these functions look up at run time is missing from the older
// systems setup still starts on: a static import would stop it loading there.

namespace {

std::optional<DWORD> sessionOf(DWORD processId) {
    using ProcessIdToSessionIdFunction = BOOL(WINAPI*)(DWORD, DWORD*);
    auto sessionOfProcess = systemFunction<ProcessIdToSessionIdFunction>("kernel32.dll", "ProcessIdToSessionId");
    DWORD session = 0;
    if (!sessionOfProcess || !sessionOfProcess(processId, &session))
        return std::nullopt;
    return session;
}

} // namespace

std::optional<bool> elevationOf(HANDLE process) {
    KernelHandle token;
    if (!OpenProcessToken(process, TOKEN_QUERY, token.receive()))
        return std::nullopt;
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    // Systems before Windows Vista know no such class and fail.
    if (!GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size))
        return std::nullopt;
    return elevation.TokenIsElevated != 0;
}

DesktopShell findDesktopShell() {
    DesktopShell shell;
    using GetShellWindowFunction = HWND(WINAPI*)();
    auto shellWindow = systemFunction<GetShellWindowFunction>("user32.dll", "GetShellWindow");
    HWND window = shellWindow ? shellWindow() : nullptr;
    DWORD processId = 0;
    if (window)
        GetWindowThreadProcessId(window, &processId);
    if (processId == 0)
        return shell;
    shell.found = true;
    const std::optional<DWORD> shellSession = sessionOf(processId);
    shell.inCallersSession = shellSession && shellSession == sessionOf(GetCurrentProcessId());
    // The least that serves: starting processes under it and reading its token.
    shell.process.reset(OpenProcess(PROCESS_CREATE_PROCESS | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (shell.process)
        shell.elevated = elevationOf(shell.process.get());
    return shell;
}
