#pragma once

#include "engine/Archive.h"
#include "engine/InUseReplacement.h"
#include "logic/FileRecords.h"

#include <windows.h>

#include <string>

class UninstallLog;

// Carries out the lines of the folder and file sections. Owns the archive the
// files come from. A line that cannot be carried out is skipped without a
// message.
class FileHandler {
public:
    // Opens "setup.zip" in the current folder; throws FileException
    // ("setup.zip", "File not found") when that fails. Components are
    // registered with the tool at registrationTool.
    FileHandler(UninstallLog& uninstallLog, HWND statusLine, ReplacementSettings replacement,
                std::string registrationTool);

    // A file line: extracts the entry to the target under the line's
    // overwrite mode, then logs, counts and registers it as its flags say.
    bool install(const FileRecord& record);
    // A folder line: creates the folder and the missing ones above it and
    // logs each one it created.
    bool makeFolders(const FolderRecord& record);

    // Whether a file in use could only be replaced at the next restart.
    bool restartNeeded() const { return restartFlag; }

private:
    bool extractDirectly(const std::string& entry, const std::string& target);
    bool installComparing(const std::string& entry, const std::string& target, int mode);
    void registerComponent(const std::string& target, int flags);
    void showStatus(const std::string& text) const;

    UninstallLog& uninstallLog;
    HWND statusLine;
    ReplacementSettings replacement;
    std::string registrationTool;
    Archive archive;
    bool restartFlag = false;
};
