#include "setup/handlers/FileHandler.h"

#include "base/failure/FileException.h"
#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/records/FolderCreation.h"
#include "base/records/OverwriteRule.h"
#include "base/system/FileSystem.h"
#include "base/system/FileVersionInfo.h"
#include "base/system/Process.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

namespace {

std::optional<std::uint64_t> versionOf(const std::string& path) {
    FileVersionInfo info(path);
    if (!info.valid) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(info.fileVersionHigh()) << 32) | info.fileVersionLow();
}

std::optional<std::uint64_t> lastWriteOf(const std::string& path) {
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    FILETIME written;
    if (!file || !GetFileTime(file.get(), nullptr, nullptr, &written)) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
}

FileFacts factsOf(const std::string& path, FactsNeeded needed) {
    FileFacts facts;
    if (needed.version) {
        facts.version = versionOf(path);
    }
    if (needed.lastWrite) {
        facts.lastWrite = lastWriteOf(path);
    }
    return facts;
}

} // namespace

FileHandler::FileHandler(const std::string& archivePath, UninstallLog& uninstallLog, ErrorList& errors,
                         ReplacementSettings replacement, RegistrationTools registrationTools)
    : uninstallLog(uninstallLog), errors(errors), replacement(std::move(replacement)),
      registrationTools(std::move(registrationTools)) {
    if (!archive.open(archivePath)) {
        throw FileException(archivePath, fileExists(archivePath) ? FileException::CannotOpen : FileException::NotFound);
    }
}

bool FileHandler::makeFolders(const FolderRecord& record) {
    if (!record.valid) {
        return false;
    }
    return createFolderLevels(
        record.folder,
        [this](const std::string& level) {
            if (!CreateDirectoryW(widen(level).c_str(), nullptr)) {
                return false;
            }
            uninstallLog.addEntry(CreatedFolder, level);
            return true;
        },
        [] { return GetLastError() == ERROR_ALREADY_EXISTS; });
}

bool FileHandler::install(const FileRecord& record) {
    if (!record.valid || !installEntry(record)) {
        errors.addError(cannotInstallFileError(record));
        return false;
    }
    const std::string& target = record.target;
    if (!(record.flags & NotLoggedFlag)) {
        uninstallLog.addEntry(InstalledFile, target);
    }
    if (record.flags & SharedFileFlag) {
        addSharedReference(target);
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
    if (createFolderPath(folder)) {
        uninstallLog.addEntry(CreatedFolder, folder);
    } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }

    const bool targetExists = fileExists(target);
    if (targetExists && !isComparingMode(record.mode) && record.mode != 0) {
        return true; // a mode that never replaces: the line counts as done
    }
    // The new file is written beside the target first, so that the target
    // is only ever replaced by a complete file, in one step.
    if (!archive.locate(record.entry)) {
        return false;
    }
    std::optional<TemporaryFile> incoming = archive.extractInto(folder, targetExists);
    if (!incoming) {
        return false;
    }
    if (targetExists && record.mode != 0) {
        FactsNeeded needed = factsNeededBy(record.mode);
        if (!shouldReplace(record.mode, factsOf(target, needed), factsOf(incoming->path(), needed))) {
            return true; // the file there is kept; the line counts as done
        }
    }
    CopyOutcome outcome = copyOverTarget(incoming->path(), target, replacement);
    if (outcome.sourceKept) {
        incoming->keep(); // moved into place at the next restart
    }
    restartFlag = restartFlag || outcome.restartNeeded;
    return outcome.replaced;
}

bool FileHandler::registerComponent(const std::string& target) {
    ProgramStart start;
    start.command = registrationCommand(
        fileExists(registrationTools.bundled) ? registrationTools.bundled : registrationTools.system, target);
    start.showCommand = SW_HIDE;
    StartedProgram tool = startProgram(start);
    if (!tool.started || !waitForProcess(tool.process, stopEvent)) {
        return false;
    }
    std::optional<std::uint32_t> exitCode = exitCodeOf(tool.process);
    return exitCode && *exitCode == 0;
}
