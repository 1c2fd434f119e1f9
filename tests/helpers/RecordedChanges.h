#pragma once

#include "setup/handlers/ChangeJournal.h"

#include <vector>

// A journal for handler tests: keeps what the handlers announce, in order,
// and which announcements had to reach the disk first.
class RecordedChanges : public ChangeJournal {
public:
    void announce(const JournalRecord& record) override { records.push_back(record); }
    void announceDurably(const JournalRecord& record) override {
        records.push_back(record);
        durable.push_back(record);
    }

    // The records of one kind of change.
    std::vector<JournalRecord> of(Change change) const {
        std::vector<JournalRecord> found;
        for (const JournalRecord& record : records) {
            if (record.change == change) {
                found.push_back(record);
            }
        }
        return found;
    }

    std::vector<JournalRecord> records;
    std::vector<JournalRecord> durable;
};
