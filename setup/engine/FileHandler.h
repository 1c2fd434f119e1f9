#pragma once

#include "Archive.h"
#include "InUseReplacement.h"
#include "RecordHandler.h"

#include <windows.h>

#include <string>

class UninstallLog;

// Line flags of the file sections.
enum FileLineFlags {
    RegisterComponentFlag = 2,
    SharedFileFlag = 4,
    NotLoggedFlag = 8,
};

// Installs the lines of APPLICATION_FILES, SHARED_FILES and SYSTEM_FILES:
// "ignored,entry,target,flags,overwrite mode". Owns the archive the files come
// from. A line that cannot be carried out is skipped without a message.
class FileHandler : public RecordHandler {
public:
    // Opens "setup.zip" in the current folder; throws FileException
    // ("setup.zip", "File not found") when that fails.
    FileHandler(UninstallLog& uninstallLog, HWND statusLine,
                ReplacementSettings replacement = ReplacementSettings::forThisSystem());

    bool install(const std::string& line) override;
    // A line of the folder sections: creates the folder and the missing ones
    // above it and logs each one it created.
    bool makeFolders(const std::string& line);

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
    Archive archive;
    bool restartFlag = false;
};

// The folder sections: each line goes to the file handler's makeFolders.
class FolderHandler : public RecordHandler {
public:
    explicit FolderHandler(FileHandler& files) : files(files) {}
    bool install(const std::string& line) override { return files.makeFolders(line); }

private:
    FileHandler& files;
};
