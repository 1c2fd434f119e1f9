#include "setup/handlers/FileHandler.h"

#include "base/failure/FileException.h"
#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/records/InUseStrategy.h"
#include "base/records/OverwriteRule.h"
#include "base/system/FileSystem.h"
#include "base/system/FileVersionInfo.h"
#include "base/system/Process.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"
#include "setup/handlers/ChangeSteps.h"
#include "setup/handlers/InUseReplacement.h"

namespace {

std::optional<std::uint64_t> versionOf(const std::string& path) {
    FileVersionInfo info(path);
    if (!info.valid) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(info.fileVersionHigh()) << 32) | info.fileVersionLow();
}

FileFacts factsOf(const std::string& path, FactsNeeded needed) {
    FileFacts facts;
    if (needed.version) {
        facts.version = versionOf(path);
    }
    if (needed.lastWrite) {
        facts.lastWrite = lastWriteTicks(path);
    }
    return facts;
}

} // namespace

FileHandler::FileHandler(const std::string& archivePath, ChangeJournal& journal, UninstallLog& uninstallLog,
                         ErrorList& errors, ReplacementSettings replacement, RegistrationTools registrationTools)
    : journal(journal), uninstallLog(uninstallLog), errors(errors), replacement(std::move(replacement)),
      registrationTools(std::move(registrationTools)) {
    if (!archive.open(archivePath)) {
        throw FileException(archivePath, fileExists(archivePath) ? FileException::CannotOpen : FileException::NotFound);
    }
}

bool FileHandler::makeFolders(const FolderRecord& record) {
    if (!record.valid) {
        return false;
    }
    return makeFolderLevels(journal, record.folder,
                            [this](const std::string& level) { uninstallLog.addEntry(CreatedFolder, level); });
}

bool FileHandler::install(const FileRecord& record) {
    if (!record.valid || !installEntry(record)) {
        errors.addError(cannotInstallFileError(record));
        return false;
    }
    const std::string& target = record.target;
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (GetFileAttributesExW(widen(target).c_str(), GetFileExInfoStandard, &attributes)) {
        installedSizes[comparablePath(target)] =
            static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32 | attributes.nFileSizeLow;
    }
    if (!(record.flags & NotLoggedFlag)) {
        uninstallLog.addEntry(InstalledFile, target);
    }
    if (record.flags & SharedFileFlag) {
        countSharedReference(target);
    }
    if ((record.flags & RegisterComponentFlag) && !registerComponent(target)) {
        errors.addError(cannotRegisterError(target));
    }
    // Listed even when the tool failed: an uninstaller then finds nothing
    // to undo for it.
    if ((record.flags & RegisterComponentFlag) && !(record.flags & NotLoggedFlag)) {
        uninstallLog.addEntry(RegisteredComponent, target);
    }
    return true;
}

bool FileHandler::installEntry(const FileRecord& record) {
    const std::string& target = record.target;
    std::string folder = record.targetFolder();
    // Only the target's own folder is logged, not the levels above it.
    if (folder != folderInPlace) {
        if (!makeFolderLevels(journal, folder,
                              [&](const std::string& level) {
                                  if (level == folder) {
                                      uninstallLog.addEntry(CreatedFolder, folder);
                                  }
                              }) &&
            GetLastError() != ERROR_ALREADY_EXISTS) {
            return false;
        }
        folderInPlace = folder;
    }

    const DWORD attributes = GetFileAttributesW(widen(target).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false; // a folder is never a file line's to replace
    }
    const bool targetExists = attributes != INVALID_FILE_ATTRIBUTES;
    if (targetExists && !isComparingMode(record.mode) && record.mode != 0) {
        return true; // a mode that never replaces: the line counts as done
    }
    if (!archive.locate(record.entry)) {
        return false;
    }
    if (!targetExists) {
        // No file to lose: the new one is written under its own name. The
        // journal names it first; one not written whole is removed.
        journal.announce({Change::FileCreated, {target}});
        std::optional<TemporaryFile> written = archive.extractAs(target);
        if (!written) {
            return false;
        }
        written->keep();
        return true;
    }
    // The new file is written beside the target first, so that the target
    // is only ever replaced by a complete file, in one step.
    std::optional<TemporaryFile> incoming = archive.extractInto(folder, [this](const std::string& name) {
        journal.announce({Change::FileCreated, {name}});
    });
    if (!incoming) {
        return false;
    }
    if (record.mode != 0) {
        FactsNeeded needed = factsNeededBy(record.mode);
        if (!shouldReplace(record.mode, factsOf(target, needed), factsOf(incoming->path(), needed))) {
            return true; // the file there is kept; the line counts as done
        }
    }
    return replaceFile(*incoming, target);
}

bool FileHandler::replaceFile(TemporaryFile& incoming, const std::string& target) {
    // The old file leaves its place whole and stays beside it until the
    // installation is committed (then it goes) or undone (then it comes
    // back). A program running from it keeps running.
    if (std::optional<std::string> backup = setFileAside(journal, Change::FileReplaced, target)) {
        if (!incoming.moveOver(target)) {
            return true;
        }
        putFileBack(*backup, target);
        return false;
    }
    return replaceAtRestart(incoming, target);
}

bool FileHandler::replaceAtRestart(TemporaryFile& incoming, const std::string& target) {
    switch (inUseAction(replacement.platform, GetLastError())) {
    case InUseAction::SetAsideNt:
        // Open without leave to move it: the new file takes its place when
        // the machine starts again.
        journal.announceDurably({Change::RestartMove, {incoming.path(), target}});
        restartFlag = true;
        if (!MoveFileExW(widen(incoming.path()).c_str(), widen(target).c_str(),
                         MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING)) {
            return false;
        }
        incoming.keep();
        return true;
    case InUseAction::WinInit9x:
        if (!replaceInUse9x(incoming.path(), target, replacement.winInitPath)) {
            return false;
        }
        incoming.keep();
        return true;
    case InUseAction::LeaveAlone:
        break;
    }
    return false;
}

void FileHandler::countSharedReference(const std::string& target) {
    std::optional<std::uint32_t> before = sharedReferenceCount(target);
    const JournalRecord record{Change::SharedCount, {target, before ? std::to_string(*before) : ""}};
    if (before) {
        journal.announceDurably(record);
    } else {
        journal.announce(record);
    }
    addSharedReference(target);
}

bool FileHandler::registerComponent(const std::string& target) {
    const std::string& tool =
        fileExists(registrationTools.bundled) ? registrationTools.bundled : registrationTools.system;
    journal.announce({Change::ComponentRegistered, {target, tool}});
    ProgramStart start;
    start.command = registrationCommand(tool, target);
    start.showCommand = SW_HIDE;
    StartedProgram registration = startProgram(start);
    if (!registration.started || !waitForProcess(registration.process, stopEvent)) {
        return false;
    }
    std::optional<std::uint32_t> exitCode = exitCodeOf(registration.process);
    return exitCode && *exitCode == 0;
}

std::uint64_t FileHandler::installedBytes() const {
    std::uint64_t total = 0;
    for (const auto& file : installedSizes) {
        total += file.second;
    }
    return total;
}
