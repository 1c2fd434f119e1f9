#pragma once

#include "base/journal/RollbackPlan.h"

#include <string>
#include <vector>

// Where the journals of installations under way are named while they are
// open: one value each below this key of HKEY_LOCAL_MACHINE, named by the
// journal's path. Only administrators and the system can write there.
constexpr const char* kOpenJournalsKey = "SOFTWARE\\Quend Software\\Tavrello\\Setup Journals";

// Names a journal as open; false when the value could not be written.
bool nameOpenJournal(const std::string& journalPath);
// Removes the name, and the key when no other journal is named.
void unnameOpenJournal(const std::string& journalPath);

struct RecoveryOutcome {
    int rolledBack = 0;           // journals of runs cut off, undone
    int completed = 0;            // committed journals whose set-aside files were left
    std::vector<UndoStep> failed; // what could not be undone; their journals stay named
    // Journals that users who are no administrators may change, or whose
    // folder they may: what they say is not done. They stay named.
    std::vector<std::string> refused;
};

// Finds the journals of runs that ended without closing them (killed, or cut
// off by a power loss): an uncommitted one is rolled back from the journal
// alone, a committed one loses the files it set aside. Each goes with its
// name once done; one whose rollback left steps undone stays, to be tried
// again at the next start. A journal others than administrators may change
// is not followed.
RecoveryOutcome recoverOpenJournals();
