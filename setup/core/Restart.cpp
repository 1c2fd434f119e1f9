/*
 * Asks Windows to restart. On NT it first enables the shutdown privilege in the process token; on
 * 9x it makes the call directly.
 */
#include "core/Restart.h"

#include <windows.h>

#include "support/WindowsVersion.h"

namespace {

void enableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
}

} // namespace

void requestRestart() {
    if (WindowsVersion().isNT())
        enableShutdownPrivilege();
    // Nothing is reported when Windows refuses: the user can still restart.
    ExitWindowsEx(EWX_REBOOT, 0);
}
