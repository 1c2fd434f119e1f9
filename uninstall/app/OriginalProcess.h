#pragma once

#include "base/system/UniqueHandle.h"
#include "uninstall/logic/UninstallOptions.h"

#include <cstdint>

// The original uninstaller as its working copy sees it (WorkingCopy.h): the
// pipe the copy reports its exit code into, and the process whose end the
// copy waits for before it removes the original's file.
class OriginalProcess {
public:
    // From the copy's options. A handle that names no pipe, or an id that
    // names no process, leaves that part out.
    explicit OriginalProcess(const UninstallOptions& options);

    // Writes the exit code into the pipe and closes it; the original ends
    // with that code. Later calls do nothing.
    void reportExitCode(std::uint32_t code);
    // Waits until the original has ended; false when it still runs after the
    // time limit. True at once when there is no process to wait for.
    bool waitUntilEnded(DWORD milliseconds) const;

private:
    KernelHandle pipe;
    KernelHandle process;
};
