#pragma once

#include "base/journal/JournalRecord.h"

// Where the handlers announce every change before they make it, with what
// was there before, so that an installation that does not reach its end can
// be undone. A change is made only after its announcement returned: one
// that throws (the journal could not keep the record) leaves the change
// unmade, and the installation ends there, since what it would do next
// could not be undone.
class ChangeJournal {
public:
    virtual ~ChangeJournal() = default;

    // A change that only adds (a new file, folder, key or value).
    virtual void announce(const JournalRecord& record) = 0;
    // A change that loses what was there (a file replaced, a value
    // overwritten): the record is on the disk before this returns.
    virtual void announceDurably(const JournalRecord& record) = 0;
};
