#pragma once

#include "base/system/UniqueHandle.h"

#include <optional>

// The process of the desktop's shell, which runs as the user who signed in
// to the desktop: a program started under it takes its token, so it runs as
// that user even when setup runs as an administrator.
struct DesktopShell {
    // The desktop has a shell window, and its process id is known.
    bool found = false;
    // The shell's process runs in the caller's session.
    bool inCallersSession = false;
    // The shell's process, opened to start processes under it and to read
    // its token; empty when it could not be opened.
    KernelHandle process;
    // Whether the shell runs elevated; none when its token cannot be read.
    std::optional<bool> elevated;
};

// The shell of the caller's desktop, as far as the system tells; nothing
// found on systems without a shell window or when no shell runs.
DesktopShell findDesktopShell();

// Whether the process runs with an elevated token; none where the system
// knows no elevation (before Windows Vista) or the token cannot be read.
std::optional<bool> elevationOf(HANDLE process);
