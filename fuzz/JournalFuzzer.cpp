#include "FuzzSupport.h"
#include "base/journal/JournalRecord.h"
#include "base/journal/RollbackPlan.h"

// Any bytes read as a journal: what is read is whole records only, each
// written back as the very line it was read from, and every record read can
// be undone. Then the input's lines as fields of records: they read back as
// written, whatever bytes they hold.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = inputText(data, size);
    const JournalReading reading = readJournal(text);
    if (reading.recognised) {
        std::string written = std::string(kJournalHeader) + "\r\n";
        for (const JournalRecord& record : reading.records) {
            require(record.fields.size() == fieldCount(record.change), "a record read has its change's fields");
            written += encodeRecord(record);
        }
        require(startsWith(text, written), "a record read is the line it was read from");
        require(reading.torn == (written.size() != text.size()), "only what follows the last record is torn");
        const std::vector<UndoStep> steps = rollbackSteps(reading.records);
        require(reading.committed ? steps.empty() : steps.size() <= reading.records.size(),
                "one step a change at most, none once committed");
    }

    const std::vector<std::string> parts = splitAt(text, '\n');
    std::vector<JournalRecord> records;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        records.push_back({Change::ValueSet, {parts[i], parts[i + 1], "", "1", parts[i]}});
        records.push_back({Change::FileReplaced, {parts[i + 1], parts[i]}});
    }
    std::string journal = std::string(kJournalHeader) + "\r\n";
    for (const JournalRecord& record : records) {
        journal += encodeRecord(record);
    }
    const JournalReading back = readJournal(journal);
    require(back.recognised && !back.torn && back.records == records, "records read back as written");
    return 0;
}
