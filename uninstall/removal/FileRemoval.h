#pragma once

#include "base/records/InUseStrategy.h"

#include <cstdint>
#include <string>
#include <vector>

// What became of a file or folder the uninstaller tried to remove.
struct RemovalAttempt {
    enum Result {
        Removed,   // it is gone
        Missing,   // it was not there
        NotEmpty,  // a folder that still holds something
        WrongKind, // a folder where a file was named, or the other way round
        Refused,   // the system refused; `error` says why
    };
    Result result = Removed;
    std::uint32_t error = 0;

    bool gone() const { return result == Removed || result == Missing; }
};

// Deletes a file, clearing its read-only attribute first. A folder of that
// name is left alone.
RemovalAttempt deleteFileNow(const std::string& path);

// Removes a folder when it is empty; never anything in it. A file of that
// name is left alone.
RemovalAttempt removeEmptyFolder(const std::string& path);

// The full paths of what a folder holds, "." and ".." left out.
std::vector<std::string> folderEntries(const std::string& folder);

// Has the system remove a file or an empty folder at the next restart: NT
// deletes it before anything can hold it; Windows 9x deletes files listed in
// WinInit.Ini, and no folders. False when it could not be arranged.
bool removeAtRestart(const std::string& path, bool folder, const ReplacementSettings& settings);
