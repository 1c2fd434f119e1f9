/*
 * Carries out folder and file lines from an archive that the constructor opens and keeps for the
 * object's life. install creates the target's folder, then takes one of two paths. It either
 * extracts straight over the target or, for comparing modes, extracts to a temporary file,
 * compares version or write time, and copies over only when the rule allows. Created folders
 * always go to the shared uninstall log, and installed files go there unless NotLoggedFlag is set.
 * restartFlag collects whether any comparing replacement waits for a restart.
 */
#include "engine/FileHandler.h"

#include "logic/FileException.h"
#include "logic/FolderCreation.h"
#include "logic/OverwriteRule.h"
#include "logic/UninstallLog.h"
#include "support/FileSystem.h"
#include "support/FileVersionInfo.h"
#include "support/Process.h"
#include "support/UniqueHandle.h"

namespace {

std::optional<std::uint64_t> versionOf(const std::string& path) {
    FileVersionInfo info(path);
    if (!info.valid) {
        return std::nullopt;
    }
    // Packs the two halves into one number so versions compare in a single step: high 0x00020001
    // and low 0x00000005 give 0x0002000100000005.
    return (static_cast<std::uint64_t>(info.fileVersionHigh()) << 32) | info.fileVersionLow();
}

std::optional<std::uint64_t> lastWriteOf(const std::string& path) {
    // Read sharing includes writers, so a file another process holds open for writing can still be
    // measured.
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                0, nullptr));
    FILETIME written;
    if (!file || !GetFileTime(file.get(), nullptr, nullptr, &written)) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
}

std::string newTemporaryFile() {
    char folder[MAX_PATH] = {};
    char name[MAX_PATH] = {};
    // GetTempFileNameA with 0 creates the empty file itself; the empty string tells the caller
    // that no temporary file exists.
    if (!GetTempPathA(MAX_PATH, folder) || !GetTempFileNameA(folder, "tmp", 0, name)) {
        return "";
    }
    return name;
}

} // namespace

FileHandler::FileHandler(UninstallLog& uninstallLog, HWND statusLine, ReplacementSettings replacement,
                         std::string registrationTool)
    : uninstallLog(uninstallLog), statusLine(statusLine), replacement(std::move(replacement)),
      registrationTool(std::move(registrationTool)) {
    if (!archive.open("setup.zip")) {
        throw FileException("setup.zip", FileException::NotFound);
    }
}

void FileHandler::showStatus(const std::string& text) const {
    SendMessageA(statusLine, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool FileHandler::makeFolders(const FolderRecord& record) {
    if (!record.valid) {
        return false;
    }
    // Each level is logged as soon as CreateDirectoryA makes it, so only folders this run made are
    // listed for removal.
    return createFolderLevels(record.folder, [this](const std::string& level) {
        if (!CreateDirectoryA(level.c_str(), nullptr)) {
            return false;
        }
        uninstallLog.addEntry(CreatedFolder, level);
        return true;
    });
}

bool FileHandler::install(const FileRecord& record) {
    if (!record.valid) {
        return false;
    }
    const std::string& target = record.target;
    showStatus(target);
    std::string folder = record.targetFolder();
    // Only the target's own folder is logged, not the levels above it.
    if (createFolderPath(folder)) {
        uninstallLog.addEntry(CreatedFolder, folder);
    } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }

    bool installed = true;
    // A missing target or mode 0 extracts over the target. An existing target under a mode that is
    // neither is left as it is, yet still counts as installed and is logged.
    if (!fileExists(target) || record.mode == 0) {
        installed = extractDirectly(record.entry, target);
    } else if (isComparingMode(record.mode)) {
        installed = installComparing(record.entry, target, record.mode);
    }
    if (!installed) {
        return false;
    }

    if (!(record.flags & NotLoggedFlag)) {
        uninstallLog.addEntry(InstalledFile, target);
    }
    if (record.flags & SharedFileFlag) {
        addSharedReference(target);
    }
    if (record.flags & RegisterComponentFlag) {
        registerComponent(target, record.flags);
    }
    return true;
}

bool FileHandler::extractDirectly(const std::string& entry, const std::string& target) {
    DWORD attributes = GetFileAttributesA(target.c_str());
    // The read-only bit is cleared first so the extraction can overwrite the file.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetFileAttributesA(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    return archive.locate(entry) && archive.extractTo(target);
}

bool FileHandler::installComparing(const std::string& entry, const std::string& target, int mode) {
    std::string temporary = newTemporaryFile();
    if (temporary.empty()) {
        return false;
    }
    if (!archive.locate(entry) || !archive.extractTo(temporary)) {
        DeleteFileA(temporary.c_str());
        return false;
    }

    FileFacts existing, incoming;
    // Only the facts the mode's rule uses are read, from both files.
    FactsNeeded needed = factsNeededBy(mode);
    if (needed.version) {
        existing.version = versionOf(target);
        incoming.version = versionOf(temporary);
    }
    if (needed.lastWrite) {
        existing.lastWrite = lastWriteOf(target);
        incoming.lastWrite = lastWriteOf(temporary);
    }
    bool sourceKept = false;
    if (shouldReplace(mode, existing, incoming)) {
        CopyOutcome outcome = copyOverTarget(temporary, target, replacement);
        // Once a replacement needs a restart, the flag stays set for the rest of the handler's
        // life.
        restartFlag = restartFlag || outcome.restartNeeded;
        sourceKept = outcome.sourceKept;
    }
    if (!sourceKept) {
        DeleteFileA(temporary.c_str());
    }
    // The line counts as installed once the entry could be read, whether or
    // not the target was replaced.
    return true;
}

void FileHandler::registerComponent(const std::string& target, int flags) {
    ProgramStart start;
    // The target is quoted so a path with spaces reaches the tool as one argument.
    start.command = registrationTool + " /s \"" + target + "\"";
    start.showCommand = SW_HIDE;
    waitForProcess(startProgram(start).process);
    // Listed even when the tool could not be started: an uninstaller then
    // finds nothing to undo for it.
    if (!(flags & NotLoggedFlag)) {
        uninstallLog.addEntry(RegisteredComponent, target);
    }
}
