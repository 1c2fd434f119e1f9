/*
 * Handles files in use and the shared-file count. replaceInUse9x passes the rename to
 * listWinInitRename. The two count functions read, or raise, a DWORD value named by the file's
 * path in a key below HKEY_LOCAL_MACHINE.
 */
#include "setup/handlers/InUseReplacement.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/system/WinInit.h"

#include <windows.h>

bool replaceInUse9x(const std::string& source, const std::string& target, const std::string& winInitPath) {
    // Target comes before source, so the line reads target=source.
    return listWinInitRename(winInitPath, target, source);
}

std::optional<std::uint32_t> sharedReferenceCount(const std::string& path, const char* keyPath) {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, KEY_QUERY_VALUE, key.receive()) != ERROR_SUCCESS) {
        // A missing key and a missing value both give no count.
        return std::nullopt;
    }
    DWORD stored = 0;
    DWORD size = sizeof(stored);
    if (RegQueryValueExW(key.get(), widen(path).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return stored;
}

int addSharedReference(const std::string& path, const char* keyPath) {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.receive()) !=
        ERROR_SUCCESS) {
        return -1;
    }
    DWORD stored = 0;
    DWORD size = sizeof(stored);
    // A path with no count starts at 1; a stored 3 becomes 4.
    DWORD count = 1;
    if (RegQueryValueExW(key.get(), widen(path).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size) ==
        ERROR_SUCCESS) {
        count = stored + 1;
    }
    RegSetValueExW(key.get(), widen(path).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof(count));
    // -1 is kept for a key that cannot be opened.
    return static_cast<int>(count);
}
