#pragma once

#include "base/records/InUseStrategy.h"

#include <string>

struct CopyOutcome {
    // The target holds the new file, or will after the next restart.
    bool replaced = false;
    // NT: a file was in use; the end of the wizard offers a restart.
    bool restartNeeded = false;
    // A move of the source over the target waits for the next restart: the
    // source must stay where it is.
    bool sourceKept = false;
};

// Puts the source, a complete new file in the target's own folder, in place
// of the target in one step (a rename over it), so that at any failure the
// old file stays whole. A read-only target is made writable first; a target
// in use is set aside (NT) or replaced at the next restart.
CopyOutcome copyOverTarget(const std::string& source, const std::string& target, const ReplacementSettings& settings);

// NT: renames the locked target to a side name in its folder, renames the
// source into its place and deletes the side file at the next restart. When
// the source cannot take the target's place the target is put back, and the
// source is moved over the target at the next restart instead. True when
// either worked; `sourceKept` tells which.
bool replaceInUseNt(const std::string& source, const std::string& target, bool& sourceKept);

// Windows 9x: lists target=source in the [Rename] section of WinInit.Ini.
// False when the file could not be opened or written.
bool replaceInUse9x(const std::string& source, const std::string& target, const std::string& winInitPath);

// Raises the shared-file count of a path under the key (below
// HKEY_LOCAL_MACHINE); -1 when the key cannot be opened, which is never
// created.
int addSharedReference(const std::string& path,
                       const char* keyPath = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs");
