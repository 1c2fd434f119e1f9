/*
 * Asks Windows to reboot. On NT systems the shutdown privilege is enabled first.
 */
#include "base/system/Restart.h"

#include <windows.h>

#include "base/script/WindowsVersion.h"
#include "base/system/UniqueHandle.h"

namespace {

// Enables the shutdown privilege in the process's own token. Any failure on the way is silent and
// leaves the reboot request to be refused.
void enableShutdownPrivilege() {
    KernelHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.receive()))
        return;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // Only this one privilege is changed, and the privileges the token held before are not asked
    // back.
    if (LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

} // namespace

void requestRestart(const WindowsVersion& version) {
    if (version.isNT())
        enableShutdownPrivilege();
    // Nothing is reported when Windows refuses: the user can still restart.
    ExitWindowsEx(EWX_REBOOT, 0);
}
