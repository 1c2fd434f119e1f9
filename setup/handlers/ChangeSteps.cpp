#include "setup/handlers/ChangeSteps.h"

#include "base/records/FolderCreation.h"
#include "base/system/FolderSecurity.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/text/Numbers.h"
#include "base/text/Path.h"

#include <windows.h>

#include <atomic>

namespace {

bool nameExists(const std::string& path) {
    return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string parentOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A name for a file set aside: in its own folder, so that moving it there
// and back never copies, and unlike any name a package ships.
std::string backupCandidate(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::string name = "~old" + hexadecimalText(GetCurrentProcessId() & 0xFFFFu, 4) +
                             hexadecimalText(counter++ & 0xFFFFu, 4) + hexadecimalText(GetTickCount() & 0xFFFFu, 4) +
                             ".tmp";
    const std::string folder = parentOf(path);
    return joinPath(folder.empty() ? "." : folder, name.c_str());
}

constexpr unsigned kBackupAttempts = 100;

} // namespace

bool makeFolderLevels(ChangeJournal& journal, const std::string& folder,
                      const std::function<void(const std::string&)>& created) {
    if (folder.size() > kMaxFolderPath) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return createFolderLevels(
        folder,
        [&](const std::string& level) {
            // Only a level that is not there and can be made is announced:
            // the journal never names a folder of someone else's.
            if (nameExists(level)) {
                SetLastError(ERROR_ALREADY_EXISTS);
                return false;
            }
            const std::string parent = parentOf(level);
            if (!parent.empty() && parent.back() != ':' && !nameExists(parent)) {
                SetLastError(ERROR_PATH_NOT_FOUND);
                return false;
            }
            journal.announce({Change::FolderCreated, {level}});
            // A folder made where users may change things gets a list that
            // lets them change nothing of the installation's.
            if (!createFolderGuarded(level)) {
                return false;
            }
            if (created) {
                created(level);
            }
            return true;
        },
        [] { return GetLastError() == ERROR_ALREADY_EXISTS; });
}

std::optional<std::string> setFileAside(ChangeJournal& journal, Change change, const std::string& path) {
    for (unsigned attempt = 0; attempt < kBackupAttempts; ++attempt) {
        const std::string backup = backupCandidate(path);
        if (nameExists(backup)) {
            continue;
        }
        journal.announceDurably({change, {path, backup}});
        // Without replacing: a name taken meanwhile is never overwritten.
        if (MoveFileExW(widen(path).c_str(), widen(backup).c_str(), 0)) {
            return backup;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
            return std::nullopt;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return std::nullopt;
}

void putFileBack(const std::string& backup, const std::string& path) {
    MoveFileExW(widen(backup).c_str(), widen(path).c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::optional<std::uint64_t> lastWriteTicks(const std::string& path) {
    FileHandle file(CreateFileW(widen(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    FILETIME written;
    if (!file || !GetFileTime(file.get(), nullptr, nullptr, &written)) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
}
