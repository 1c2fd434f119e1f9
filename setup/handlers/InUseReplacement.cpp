#include "setup/handlers/InUseReplacement.h"

#include "base/records/ReplacementNames.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/system/WinInit.h"

#include <windows.h>

namespace {

bool nameExists(const std::string& path) {
    WIN32_FIND_DATAW found;
    return static_cast<bool>(FindHandle(FindFirstFileW(widen(path).c_str(), &found)));
}

void clearReadOnly(const std::string& path) {
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetFileAttributesW(widen(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
}

} // namespace

CopyOutcome copyOverTarget(const std::string& source, const std::string& target, const ReplacementSettings& settings) {
    CopyOutcome outcome;
    // A read-only target is replaced like any other. Clearing the attribute
    // first, rather than after a refused copy, also covers file systems that
    // let an administrator write such a file but keep its attribute.
    clearReadOnly(target);
    if (MoveFileExW(widen(source).c_str(), widen(target).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        outcome.replaced = true;
        return outcome;
    }
    switch (inUseAction(settings.platform, GetLastError())) {
    case InUseAction::SetAsideNt:
        outcome.restartNeeded = true;
        outcome.replaced = replaceInUseNt(source, target, outcome.sourceKept);
        break;
    case InUseAction::WinInit9x:
        outcome.sourceKept = replaceInUse9x(source, target, settings.winInitPath);
        outcome.replaced = outcome.sourceKept;
        break;
    case InUseAction::LeaveAlone:
        break;
    }
    return outcome;
}

bool replaceInUseNt(const std::string& source, const std::string& target, bool& sourceKept) {
    sourceKept = false;
    std::string side = sideName(target, nameExists);
    if (MoveFileExW(widen(target).c_str(), widen(side).c_str(), 0)) {
        if (MoveFileExW(widen(source).c_str(), widen(target).c_str(), 0)) {
            // A side file that cannot be scheduled for deletion only stays
            // behind; the new file is in place either way.
            MoveFileExW(widen(side).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
            return true;
        }
        // The old file goes back: a failure must never leave the target missing.
        MoveFileExW(widen(side).c_str(), widen(target).c_str(), 0);
    }
    // Without replacing, the move at the restart would fail on the target
    // that is still there.
    sourceKept = MoveFileExW(widen(source).c_str(), widen(target).c_str(),
                             MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING) != FALSE;
    return sourceKept;
}

bool replaceInUse9x(const std::string& source, const std::string& target, const std::string& winInitPath) {
    return listWinInitRename(winInitPath, target, source);
}

int addSharedReference(const std::string& path, const char* keyPath) {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.receive()) !=
        ERROR_SUCCESS) {
        return -1;
    }
    DWORD stored = 0;
    DWORD size = sizeof(stored);
    DWORD count = 1;
    if (RegQueryValueExW(key.get(), widen(path).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size) ==
        ERROR_SUCCESS) {
        count = stored + 1;
    }
    RegSetValueExW(key.get(), widen(path).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof(count));
    return static_cast<int>(count);
}
