#pragma once

#include "base/records/FileRecords.h"
#include "base/records/InUseStrategy.h"
#include "setup/handlers/Archive.h"
#include "setup/handlers/ChangeJournal.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

class ErrorList;
class UninstallLog;

// Carries out the lines of the folder and file sections. Owns the archive the
// files come from. A file line that cannot be carried out leaves the target
// as it was and adds a line to the error list. Every change is announced to
// the journal first; a file replaced is set aside, not deleted, until the
// installation is committed or undone.
class FileHandler {
public:
    // Opens the archive; throws FileException (the path as given: "File not
    // found" when it is missing, "Can not open file" when it is no archive
    // that can be read).
    FileHandler(const std::string& archivePath, ChangeJournal& journal, UninstallLog& uninstallLog, ErrorList& errors,
                ReplacementSettings replacement, RegistrationTools registrationTools);

    // A file line: extracts the entry beside the target and puts it in place
    // when the line's overwrite mode says so, then logs, counts and registers
    // it as its flags say.
    bool install(const FileRecord& record);
    // A folder line: creates the folder and the missing ones above it and
    // logs each one it created.
    bool makeFolders(const FolderRecord& record);

    // Waits for programs it starts, and extractions, end when this event is
    // set (a cancelled installation); none: they go on until they end.
    void setStopEvent(HANDLE event) {
        stopEvent = event;
        archive.setStopEvent(event);
    }

    // Whether a file in use could only be replaced at the next restart.
    bool restartNeeded() const { return restartFlag; }

    // The bytes of the files the lines carried out put in place or kept,
    // each file once.
    std::uint64_t installedBytes() const;

private:
    bool installEntry(const FileRecord& record);
    // Puts the extracted file in the place of the target there: the old
    // file is set aside first, and one that cannot even be moved (in use) is
    // replaced at the next restart.
    bool replaceFile(TemporaryFile& incoming, const std::string& target);
    bool replaceAtRestart(TemporaryFile& incoming, const std::string& target);
    void countSharedReference(const std::string& target);
    bool registerComponent(const std::string& target);

    ChangeJournal& journal;
    UninstallLog& uninstallLog;
    ErrorList& errors;
    ReplacementSettings replacement;
    RegistrationTools registrationTools;
    HANDLE stopEvent = nullptr;
    Archive archive;
    bool restartFlag = false;
    std::map<std::string, std::uint64_t> installedSizes; // by the path as Windows compares it
    // The folder the last file line found or made: the lines that follow
    // into it (most of them) need not look again.
    std::string folderInPlace;
};
