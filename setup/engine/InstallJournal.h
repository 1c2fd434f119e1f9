#pragma once

#include "base/journal/RollbackPlan.h"
#include "base/system/JournalFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The journal of one installation under way: a file of its own in a folder
// only administrators and the system can write, named as open in the
// registry (JournalRecovery.h) for as long as the installation may still
// have to be undone, and the records it holds kept in memory too, so that a
// cancelled or failed run undoes itself without reading the file back.
class InstallJournal {
public:
    // The folder the journals go to: below the Windows folder, whose
    // permissions its new folders inherit.
    static std::string folderIn(const std::string& windowsFolder);

    // A new journal in the folder (made when missing), named as open; none
    // when either cannot be done, and then nothing is left behind.
    static std::optional<InstallJournal> open(const std::string& folder);

    // Announces a change that only adds: handed to the system before it is
    // made. False when it could not be written: the change must not be made.
    bool record(const JournalRecord& record);
    // Announces a change that loses what was there: on the disk before it
    // returns.
    bool recordDurably(const JournalRecord& record);

    // The installation is complete: the commit reaches the disk, the files
    // set aside go, and so do the journal and its name. False when the
    // commit could not be written: the installation is to be undone.
    bool commit();
    // After a commit: whether a file set aside was in use and goes only at
    // the next restart.
    bool backupsWaitForRestart() const { return backupsWaiting; }

    // The steps that undo what was recorded.
    std::size_t undoStepCount() const { return rollbackSteps(kept).size(); }
    // Undoes every change recorded, last first, calling afterStep after each
    // step. The journal and its name go once everything is undone; what
    // could not be is returned, and the journal stays named so that the next
    // start tries again.
    std::vector<UndoStep> rollBack(const std::function<void()>& afterStep = {});

    const std::vector<JournalRecord>& records() const { return kept; }
    const std::string& path() const { return file.path(); }

private:
    explicit InstallJournal(JournalFile file) : file(std::move(file)) {}
    void close();

    JournalFile file;
    std::vector<JournalRecord> kept;
    bool backupsWaiting = false;
};
