#pragma once

#include "base/records/InUseStrategy.h"
#include "uninstall/logic/UninstallOptions.h"

#include <cstdint>
#include <optional>
#include <string>

// The original uninstaller cannot remove its own file, nor the folder that
// holds it, while it runs. It copies itself into a new private folder under
// the temporary folder and starts the copy with the installation's folder,
// the write end of a pipe and its own process id (workingCopyArguments).
// The copy does the work, writes its exit code into the pipe, and removes
// the original's file and folder once the original has ended; the copy and
// its folder go at the next restart. The original waits for the exit code
// and ends with it, so whoever started the original gets the result by
// waiting for the program it started.
//
// The copy's exit code; none when no copy could be made or started, and the
// original must do the work itself. A copy that ends without reporting
// (killed from outside) gives -1.
std::optional<std::uint32_t> runWorkingCopy(const UninstallOptions& options, const std::string& installationFolder,
                                            const std::string& temporaryFolder);

// In the working copy: has the copy's file and its folder removed at the
// next restart, when the copy runs from a folder under the temporary folder
// (a copy made by runWorkingCopy); anywhere else nothing is scheduled.
void removeWorkingCopyAtRestart(const ReplacementSettings& settings, const std::string& temporaryFolder);
