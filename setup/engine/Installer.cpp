#include "setup/engine/Installer.h"

#include "base/failure/FileException.h"
#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/records/AddRemovePrograms.h"
#include "base/system/FileSystem.h"
#include "base/system/Process.h"
#include "base/system/Thread.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"
#include "setup/engine/InstallJournal.h"
#include "setup/engine/InstallObserver.h"
#include "setup/engine/RunRecorder.h"
#include "setup/engine/TakeOver.h"
#include "setup/handlers/FileHandler.h"
#include "setup/handlers/IniFileHandler.h"
#include "setup/handlers/LogFiles.h"
#include "setup/handlers/RegistryEntryHandler.h"
#include "setup/handlers/ShortcutHandler.h"

#include <optional>

namespace {

// The journal could not keep a record: unlike a file of the run's own that
// cannot be written, this always ends the installation.
struct JournalFailure : FileException {
    explicit JournalFailure(const std::string& path) : FileException(path, FileException::DiskFull) {}
};

// The changes of a run as the handlers announce them: to the run's journal,
// counted, so that a test can make one of them fail. A dry run has no
// journal, and its handlers make no change.
class RunChanges : public ChangeJournal {
public:
    RunChanges(InstallJournal* journal, std::size_t failing) : journal(journal), failing(failing) {}

    void announce(const JournalRecord& record) override { keep(record, false); }
    void announceDurably(const JournalRecord& record) override { keep(record, true); }

private:
    void keep(const JournalRecord& record, bool durably) {
        if (!journal) {
            return;
        }
        ++count;
        const bool kept = count != failing && (durably ? journal->recordDurably(record) : journal->record(record));
        if (!kept) {
            // The change is not made: what follows could not be undone.
            throw JournalFailure(journal->path());
        }
    }

    InstallJournal* journal;
    std::size_t failing;
    std::size_t count = 0;
};

} // namespace

Installer::Installer(InstallPlan plan, UninstallLog& uninstallLog, InstallObserver& observer)
    : plan(std::move(plan)), uninstallLog(uninstallLog), observer(observer),
      stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

Installer::~Installer() = default;

void Installer::requestStop() {
    stopping = true;
    if (stopEvent) {
        SetEvent(stopEvent.get());
    }
}

void Installer::run() {
    ErrorList errors(plan.applicationFolder, &uninstallLog);
    lineErrors = &errors;
    std::optional<InstallJournal> journal;
    bool committed = false;
    try {
        if (!plan.imitation) {
            const std::string folder = InstallJournal::folderIn(plan.windowsFolder);
            journal = InstallJournal::open(folder);
            if (!journal) {
                throw FileException(folder, FileException::CannotOpen);
            }
        }
        RunChanges changes(journal ? &*journal : nullptr, failingChange);
        runRecords(errors, changes);
        if (journal && !stopping) {
            commit(errors, changes, *journal);
            committed = true;
        }
    } catch (...) {
        // The owner reports it once the installation has been undone.
        ended = std::current_exception();
    }
    if (journal && !committed) {
        rollBack(*journal);
    }
    if (plan.imitation) {
        try {
            saveErrorList(errors);
        } catch (...) {
            // The messages are lost with the file that could not be made.
        }
    }
    if (!ended && !rolledBack) {
        observer.showStatus("");
        observer.recordsDone();
        if (!stopping && plan.commandAfterInstall) {
            runProgramCommand(*plan.commandAfterInstall, stopEvent.get());
        }
    }
    lineErrors = nullptr;
    if (RunRecorder* recorder = runRecorder(); recorder && !plan.imitation) {
        recorder->installationEnded(rolledBack, failedLines > 0, restart);
    }
    observer.finished();
}

void Installer::runRecords(ErrorList& errors, ChangeJournal& changes) {
    observer.progressRange(plan.progressRange);
    observer.showStatus("");

    FileHandler files(plan.archive, changes, uninstallLog, errors, plan.replacement, plan.registrationTools);
    files.setStopEvent(stopEvent.get());
    for (const FileGroupPlan& group : plan.fileGroups) {
        uninstallLog.setCategory(group.category);
        // A folder that was there is as the line wants it.
        processSection(group.folders, [&](const FolderRecord& record) {
            return files.makeFolders(record) || (record.valid && GetLastError() == ERROR_ALREADY_EXISTS);
        });
        processSection(group.files, [&](const FileRecord& record) {
            if (record.valid) {
                observer.showStatus(record.target);
            }
            return files.install(record);
        });
    }
    restart = files.restartNeeded();

    observer.showStatus("Create registry keys");
    RegistryEntryHandler registry(changes, uninstallLog, errors);
    processSection(plan.registryEntries, [&](const RegistryRecord& record) { return registry.install(record); });
    processSection(plan.fileTypes, [&](const FileTypeRecord& record) { return registry.registerFileType(record); });
    observer.showStatus("Create shortcuts");
    {
        // Its end ends its use of COM.
        ShortcutHandler shortcuts(changes, uninstallLog, errors);
        processSection(plan.shortcuts, [&](const ShortcutRecord& record) { return shortcuts.install(record); });
    }
    observer.showStatus("");
    IniFileHandler iniFiles(changes, errors);
    processSection(plan.iniFiles, [&](const IniRecord& record) { return iniFiles.install(record); });

    if (!plan.imitation && !stopping) {
        registry.setLogMode(LogMode::LogAllKeys);
        std::vector<RegistryRecord> entry = plan.addRemovePrograms;
        if (!entry.empty()) {
            SYSTEMTIME today;
            GetLocalTime(&today);
            entry.push_back(estimatedSizeRecord(entry.front().path, files.installedBytes()));
            entry.push_back(installDateRecord(entry.front().path, today.wYear, today.wMonth, today.wDay));
        }
        for (const RegistryRecord& record : entry) {
            registry.install(record);
        }
        registry.writeApplicationData(plan.applicationData);
        registry.setLogMode(LogMode::LogCreatedKeys);
    }
}

void Installer::commit(ErrorList& errors, ChangeJournal& changes, InstallJournal& journal) {
    // error.log first: setup.log lists it. Its messages are lost with a file
    // that cannot be made, and the installation stands.
    try {
        saveErrorList(errors, changes);
    } catch (const JournalFailure&) {
        throw;
    } catch (const FileException&) {
    }
    // The Add/Remove Programs entry starts the uninstaller, which needs the
    // log: without it the installation could not be removed, so it is part
    // of the installation. Without an uninstaller it is written at the end of
    // the run, as a record only.
    if (!plan.addRemovePrograms.empty()) {
        // What this installation created, its logs included, and what the
        // earlier installations it takes over did: the uninstaller removes
        // that and nothing else.
        std::vector<JournalRecord> created = journal.records();
        Ownership earlier;
        takeOverEarlierInstallations(plan, created, uninstallLog, earlier, changes, foldersAfterCommit);
        const std::size_t logStart = journal.records().size();
        saveUninstallLog(uninstallLog, changes);
        created.insert(created.end(), journal.records().begin() + static_cast<std::ptrdiff_t>(logStart),
                       journal.records().end());
        Ownership owned = Ownership::ofJournal(created, [](const std::string& path) { return fileExists(path); });
        owned.takeOver(earlier);
        saveOwnership(owned, plan.uninstallLog.applicationFolder, changes);
    }
    if (!journal.commit()) {
        throw FileException(journal.path(), FileException::DiskFull);
    }
    restart = restart || journal.backupsWaitForRestart();
    // An earlier version's folders that held only what the commit discarded.
    for (const std::string& folder : foldersAfterCommit) {
        RemoveDirectoryW(widen(folder).c_str());
    }
}

void Installer::rollBack(InstallJournal& journal) {
    // Nothing of the run stays, its logs neither.
    uninstallLog.markWritten();
    if (journal.records().empty()) {
        notUndone = journal.rollBack(); // nothing was changed: only the journal goes
    } else {
        observer.undoStarted(static_cast<int>(journal.undoStepCount()));
        notUndone = journal.rollBack([this] { observer.stepUndone(); });
    }
    restart = false;
    rolledBack = true;
}

template <class Record, class Apply> void Installer::processSection(const SectionPlan<Record>& section, Apply apply) {
    for (const Record& record : section.records) {
        if (stopping) {
            return;
        }
        if (!plan.imitation) {
            const std::size_t before = lineErrors ? lineErrors->lines().size() : 0;
            apply(record);
            std::vector<std::string> reasons;
            if (lineErrors && lineErrors->lines().size() > before) {
                reasons.assign(lineErrors->lines().begin() + static_cast<std::ptrdiff_t>(before),
                               lineErrors->lines().end());
            }
            // A line fails when it puts a reason into error.log. A handler
            // also answers false for a line with nothing to do (a key or a
            // file type that is there already, which is never replaced):
            // that is no failure, and an installation over an earlier one
            // must not end as partly installed for it.
            const bool carriedOut = reasons.empty();
            if (!carriedOut) {
                ++failedLines;
            }
            observer.lineDone(section.name, record.line, carriedOut, reasons);
            if (RunRecorder* recorder = runRecorder()) {
                recorder->lineDone(section.name, record.line, carriedOut, reasons);
            }
        }
        thread::sleep(linePause);
        observer.stepDone();
    }
}
