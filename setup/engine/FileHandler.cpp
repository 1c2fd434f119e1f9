#include "FileHandler.h"

#include "OverwriteRule.h"
#include "RecordFields.h"
#include "UninstallLog.h"
#include "support/FileException.h"
#include "support/FileSystem.h"
#include "support/FileVersionInfo.h"
#include "support/FolderCreation.h"

namespace {

std::optional<std::uint64_t> versionOf(const std::string& path) {
    FileVersionInfo info(path);
    if (!info.valid) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(info.fileVersionHigh()) << 32) | info.fileVersionLow();
}

std::optional<std::uint64_t> lastWriteOf(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    FILETIME written;
    bool read = GetFileTime(file, nullptr, nullptr, &written) != FALSE;
    CloseHandle(file);
    if (!read) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
}

std::string newTemporaryFile() {
    char folder[MAX_PATH] = {};
    char name[MAX_PATH] = {};
    if (!GetTempPathA(MAX_PATH, folder) || !GetTempFileNameA(folder, "tmp", 0, name)) {
        return "";
    }
    return name;
}

} // namespace

FileHandler::FileHandler(UninstallLog& uninstallLog, HWND statusLine, ReplacementSettings replacement)
    : uninstallLog(uninstallLog), statusLine(statusLine), replacement(std::move(replacement)) {
    if (!archive.open("setup.zip")) {
        throw FileException("setup.zip", FileException::NotFound);
    }
}

void FileHandler::showStatus(const std::string& text) const {
    SendMessageA(statusLine, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool FileHandler::makeFolders(const std::string& line) {
    std::string folder = fieldText(splitFields(line), 0);
    if (!folder.empty() && folder.back() == '\\') {
        folder.pop_back();
    }
    if (folder.size() > kMaxFolderPath) {
        return false;
    }
    return createFolderLevels(folder, [this](const std::string& level) {
        if (!CreateDirectoryA(level.c_str(), nullptr)) {
            return false;
        }
        uninstallLog.addEntry(CreatedFolder, level);
        return true;
    });
}

bool FileHandler::install(const std::string& line) {
    std::vector<std::string> fields = splitFields(line);
    if (fields.size() < 3) {
        return false;
    }
    std::string entry = fieldText(fields, 1);
    std::string target = fieldText(fields, 2);
    int flags = fields.size() > 3 ? parseInt(fields[3]) : 0;
    int mode = fields.size() > 4 ? parseInt(fields[4]) : 0;
    if (target.size() > kMaxFolderPath) {
        return false;
    }

    showStatus(target);
    std::string::size_type cut = target.rfind('\\');
    std::string folder = cut == std::string::npos ? "" : target.substr(0, cut);
    // Only the target's own folder is logged, not the levels above it.
    if (createFolderPath(folder)) {
        uninstallLog.addEntry(CreatedFolder, folder);
    } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
        return false;
    }

    bool installed = true;
    if (!fileExists(target) || mode == 0) {
        installed = extractDirectly(entry, target);
    } else if (isComparingMode(mode)) {
        installed = installComparing(entry, target, mode);
    }
    if (!installed) {
        return false;
    }

    if (!(flags & NotLoggedFlag)) {
        uninstallLog.addEntry(InstalledFile, target);
    }
    if (flags & SharedFileFlag) {
        addSharedReference(target);
    }
    if (flags & RegisterComponentFlag) {
        registerComponent(target, flags);
    }
    return true;
}

bool FileHandler::extractDirectly(const std::string& entry, const std::string& target) {
    DWORD attributes = GetFileAttributesA(target.c_str());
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
    if (mode != 3 && mode != 4) {
        existing.version = versionOf(target);
        incoming.version = versionOf(temporary);
    }
    if (mode >= 3) {
        existing.lastWrite = lastWriteOf(target);
        incoming.lastWrite = lastWriteOf(temporary);
    }
    bool sourceKept = false;
    if (shouldReplace(mode, existing, incoming)) {
        CopyOutcome outcome = copyOverTarget(temporary, target, replacement);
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
