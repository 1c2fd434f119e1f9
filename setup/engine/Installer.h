#pragma once

#include "base/journal/RollbackPlan.h"
#include "base/records/InstallPlan.h"
#include "base/system/UniqueHandle.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

class ErrorList;
class ChangeJournal;
class InstallJournal;
class InstallObserver;
class UninstallLog;

// Carries out an installation plan as one transaction: works through the
// record sections in their fixed order, hands every line to its handler,
// records what was done in the uninstall log and what failed in error.log,
// and reports each line to the observer. Every change is announced to the
// run's journal before it is made; when the records, the Add/Remove Programs
// entry, the application data record and both logs are done, the journal is
// committed, and only then does the program after installation run. A run
// that is stopped before the commit, or that a failure ends, is undone from
// its journal instead, and writes no log. Finished is reported exactly once
// at the end, however the installation ended. In a dry run no line is
// carried out and no journal kept, but the progress moves in the same steps.
// Runs on a thread of its own (InstallerThread.h).
class Installer {
public:
    Installer(InstallPlan plan, UninstallLog& uninstallLog, InstallObserver& observer);
    ~Installer();

    void run();

    // Asks the sequence to stop after the line it is working on: before the
    // commit, the rest is skipped and what was done is undone; after it, the
    // program after installation is no longer waited for.
    void requestStop();
    bool stopRequested() const { return stopping; }

    // Whether a file in use could only be replaced at the next restart; known
    // once the installation has ended.
    bool restartNeeded() const { return restart; }

    // Whether the changes were undone: the run was stopped or failed before
    // its commit.
    bool undone() const { return rolledBack; }
    // The steps of that undoing that failed twice: their journal stays, for
    // the next setup to finish the undoing.
    const std::vector<UndoStep>& stepsNotUndone() const { return notUndone; }

    // Whether lines could not be carried out; known once the installation
    // has ended.
    bool linesFailed() const { return failedLines > 0; }

    // What ended the sequence before its end, when something did; read it
    // once the sequence has ended.
    std::exception_ptr failure() const { return ended; }

    // For tests: the change of this number (the first is 1) fails as a full
    // disk under the journal would, ending the installation there.
    void failAtChange(std::size_t number) { failingChange = number; }

    // The pause after every line; tests that run many installations may
    // shorten it.
    static constexpr DWORD kLinePause = 50;
    void setLinePause(DWORD milliseconds) { linePause = milliseconds; }

private:
    void runRecords(ErrorList& errors, ChangeJournal& changes);
    void commit(ErrorList& errors, ChangeJournal& changes, InstallJournal& journal);
    void rollBack(InstallJournal& journal);
    // Carries out the records of a section one by one, pacing each line.
    template <class Record, class Apply> void processSection(const SectionPlan<Record>& section, Apply apply);

    InstallPlan plan;
    UninstallLog& uninstallLog;
    InstallObserver& observer;
    std::atomic<bool> stopping{false};
    KernelHandle stopEvent;
    std::atomic<bool> restart{false};
    std::atomic<bool> rolledBack{false};
    std::size_t failingChange = 0;
    std::vector<std::string> foldersAfterCommit;
    std::vector<UndoStep> notUndone;
    DWORD linePause = kLinePause;
    std::exception_ptr ended;
    ErrorList* lineErrors = nullptr;
    std::atomic<int> failedLines{0};
};
