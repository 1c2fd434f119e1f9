/*
 * Removes single files and folders through the Win32 API and sorts each outcome into a
 * RemovalAttempt: gone, missing, not empty, wrong kind, or refused with the system's error code.
 * refused maps an error code to a result, and folderEntries both decides whether a failed folder
 * removal counts as not empty and lists a folder for callers. removeAtRestart hands what cannot go
 * now to the system: MoveFileEx on NT, a WinInit.Ini line on Windows 9x.
 */
#include "uninstall/removal/FileRemoval.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/system/WinInit.h"
#include "base/text/Path.h"

#include <windows.h>

namespace {

// The code is kept in every case. Missing file or path both count as Missing, which gone() treats
// as removed.
RemovalAttempt refused(DWORD error) {
    RemovalAttempt attempt;
    attempt.error = error;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        attempt.result = RemovalAttempt::Missing;
    } else if (error == ERROR_DIR_NOT_EMPTY) {
        attempt.result = RemovalAttempt::NotEmpty;
    } else {
        attempt.result = RemovalAttempt::Refused;
    }
    return attempt;
}

RemovalAttempt of(RemovalAttempt::Result result) {
    RemovalAttempt attempt;
    attempt.result = result;
    return attempt;
}

} // namespace

RemovalAttempt deleteFileNow(const std::string& path) {
    // Reading the attributes first lets a folder of that name come back as WrongKind instead of
    // reaching DeleteFileW.
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return refused(GetLastError());
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return of(RemovalAttempt::WrongKind);
    }
    // DeleteFileW fails on a read-only file; a failure of SetFileAttributesW shows up as the
    // delete's error.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        SetFileAttributesW(widen(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    if (DeleteFileW(widen(path).c_str())) {
        return of(RemovalAttempt::Removed);
    }
    return refused(GetLastError());
}

RemovalAttempt removeEmptyFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return refused(GetLastError());
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return of(RemovalAttempt::WrongKind);
    }
    if (RemoveDirectoryW(widen(path).c_str())) {
        return of(RemovalAttempt::Removed);
    }
    // The error is read before folderEntries, whose own system calls could overwrite it.
    DWORD error = GetLastError();
    // Not every system reports a folder that holds something as not empty
    // (Windows 9x denies the access): what the folder holds decides.
    if (error != ERROR_DIR_NOT_EMPTY && !folderEntries(path).empty()) {
        error = ERROR_DIR_NOT_EMPTY;
    }
    return refused(error);
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> entries;
    WIN32_FIND_DATAW found;
    // A search that fails to start, for a missing or unreadable folder, gives an empty list, just
    // as an empty folder does.
    FindHandle search(FindFirstFileW(widen(joinPath(folder, "*")).c_str(), &found));
    if (!search) {
        return entries;
    }
    do {
        std::string name = narrow(found.cFileName);
        if (name != "." && name != "..") {
            entries.push_back(joinPath(folder, name.c_str()));
        }
    } while (FindNextFileW(search.get(), &found));
    return entries;
}

bool removeAtRestart(const std::string& path, bool folder, const ReplacementSettings& settings) {
    switch (settings.platform) {
    case Platform::NT:
        // A null destination with MOVEFILE_DELAY_UNTIL_REBOOT asks the system to delete the path
        // at the next restart.
        return MoveFileExW(widen(path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
    case Platform::Windows9x:
        // A folder cannot be listed on Windows 9x, so it gives false at once.
        return !folder && listWinInitRename(settings.winInitPath, "NUL", path);
    case Platform::Other:
        break;
    }
    return false;
}
