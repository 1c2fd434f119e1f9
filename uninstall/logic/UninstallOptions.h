#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the uninstaller's command line asks for. Options start with "-" or
// "/" and are compared without regard to case; anything else is ignored.
//   -s         silent: no question and no box; every answer is the safe one
//   -q         quiet: silent, and without the progress window: no window at all
//   -l <file>  also write what was removed and what was left into the file
// The uninstaller works from a copy of itself in a private temporary folder,
// so that it can remove its own folder; the options that start the copy are
// its own business:
//   /_work <folder>   the installation's folder, holding setup.log
//   /_result <handle> where the copy reports its exit code to the original
//   /_parent <id>     the original's process, whose file is removed once it ends
struct UninstallOptions {
    bool silent = false;
    bool quiet = false;
    std::optional<std::string> reportFile;
    std::optional<std::string> workFolder;
    std::optional<std::uint64_t> resultHandle;
    std::optional<std::uint32_t> parentProcess;
};

// The arguments after the program name.
UninstallOptions parseUninstallOptions(const std::vector<std::string>& arguments);

// The original uninstaller as the working copy sees it: the program of the
// copy's own file name in the installation's folder, where the original
// runs from.
std::string originalProgramPath(const std::string& workFolder, const std::string& copyPath);

// The arguments that start the working copy: the original's own options,
// then the copy's.
std::string workingCopyArguments(const UninstallOptions& original, const std::string& installationFolder,
                                 std::uint64_t resultHandle, std::uint32_t parentProcess);
