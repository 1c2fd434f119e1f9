#include "setup/engine/InstallJournal.h"

#include "base/system/FileSystem.h"
#include "base/system/FolderSecurity.h"
#include "base/system/Rollback.h"
#include "setup/engine/JournalRecovery.h"

#include <windows.h>

#include <string>

std::string InstallJournal::folderIn(const std::string& windowsFolder) {
    return windowsFolder + "\\Setup Journals";
}

std::optional<InstallJournal> InstallJournal::open(const std::string& folder) {
    // Made with a list of its own: a journal is read back, by a setup that
    // runs as an administrator, only where no one else may change it.
    if (!fileExists(folder)) {
        std::string::size_type slash = folder.find_last_of("\\/");
        if (slash != std::string::npos && slash > 2) {
            createFolderPath(folder.substr(0, slash));
        }
        if (!createFolderGuarded(folder, true) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
    }
    // A name of its own: the process and a tick count, tried again on the
    // rare clash, since the file is made exclusively.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string name = folder + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
                                 std::to_string(GetTickCount()) + "-" + std::to_string(attempt) + ".journal";
        std::optional<JournalFile> file = JournalFile::create(name);
        if (!file) {
            continue;
        }
        if (!nameOpenJournal(file->path())) {
            file->remove();
            return std::nullopt;
        }
        return InstallJournal(std::move(*file));
    }
    return std::nullopt;
}

bool InstallJournal::record(const JournalRecord& record) {
    if (!file.append(record)) {
        return false;
    }
    kept.push_back(record);
    return true;
}

bool InstallJournal::recordDurably(const JournalRecord& record) {
    return InstallJournal::record(record) && file.flush();
}

void InstallJournal::close() {
    const std::string path = file.path();
    file.remove();
    unnameOpenJournal(path);
}

bool InstallJournal::commit() {
    if (!file.commit()) {
        return false;
    }
    backupsWaiting = Rollback::discardBackups(kept);
    close();
    return true;
}

std::vector<UndoStep> InstallJournal::rollBack(const std::function<void()>& afterStep) {
    std::vector<UndoStep> failed = Rollback().apply(rollbackSteps(kept), afterStep);
    if (failed.empty()) {
        close();
    }
    return failed;
}
