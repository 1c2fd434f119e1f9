/*
 * Turns journal records into undo steps and lists the backups that a committed installation may
 * delete. rollbackSteps walks the records newest first and maps each one through undoOf, so the
 * steps reverse the order in which the changes were made. A Committed record anywhere means there
 * is nothing to undo.
 */
#include "base/journal/RollbackPlan.h"

namespace {

// Expects the field count that fieldCount gives for the change. rollbackSteps skips records with
// any other count, so the indexes here stay in range.
UndoStep undoOf(const JournalRecord& record) {
    const std::vector<std::string>& f = record.fields;
    switch (record.change) {
    case Change::FolderCreated:
        return {UndoStep::RemoveFolder, {f[0]}};
    case Change::FileCreated:
    case Change::ShortcutCreated:
        return {UndoStep::RemoveFile, {f[0]}};
    case Change::FileReplaced:
    case Change::ShortcutReplaced:
        return {UndoStep::RestoreFile, {f[0], f[1]}};
    // An empty count-before means there was no count, so the undo step removes the count instead
    // of setting it.
    case Change::SharedCount:
        return f[1].empty() ? UndoStep{UndoStep::RemoveSharedCount, {f[0]}}
                            : UndoStep{UndoStep::SetSharedCount, {f[0], f[1]}};
    case Change::ComponentRegistered:
        return {UndoStep::Unregister, {f[0], f[1]}};
    case Change::KeyCreated:
        return {UndoStep::RemoveKey, {f[0], f[1]}};
    // An empty type-before (field 3) means no value existed, so the value is removed. Otherwise
    // its type and hex data are put back.
    case Change::ValueSet:
        return f[3].empty() ? UndoStep{UndoStep::RemoveValue, {f[0], f[1], f[2]}}
                            : UndoStep{UndoStep::RestoreValue, {f[0], f[1], f[2], f[3], f[4]}};
    case Change::IniFileCreated:
        return {UndoStep::RemoveIniFile, {f[0]}};
    case Change::IniSectionCreated:
        return {UndoStep::RemoveIniSection, {f[0], f[1]}};
    // Field 4 is "1" only when a value was there before. Its old text (field 3) then goes back;
    // otherwise the key is removed.
    case Change::IniValueSet:
        return f[4] == "1" ? UndoStep{UndoStep::RestoreIniValue, {f[0], f[1], f[2], f[3]}}
                           : UndoStep{UndoStep::RemoveIniValue, {f[0], f[1], f[2]}};
    case Change::RestartMove:
        return {UndoStep::WithdrawRestartMove, {f[0], f[1]}};
    case Change::FolderRemoved:
        return {UndoStep::RestoreFolder, {f[0]}};
    case Change::KeyRemoved:
        return {UndoStep::RestoreKey, {f[0], f[1]}};
    case Change::FileTimeKept:
        return {UndoStep::RestoreFileTime, {f[0], f[1]}};
    case Change::Committed:
        break;
    }
    return {UndoStep::RemoveFile, {}};
}

bool committed(const std::vector<JournalRecord>& records) {
    for (const JournalRecord& record : records) {
        if (record.change == Change::Committed) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<UndoStep> rollbackSteps(const std::vector<JournalRecord>& records) {
    std::vector<UndoStep> steps;
    // One Committed record, wherever it sits, empties the plan.
    if (committed(records)) {
        return steps;
    }
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        // A record of the reader's making has its fields; one made by hand
        // with too few is no change to undo.
        if (record->fields.size() != fieldCount(record->change) || record->change == Change::Committed) {
            continue;
        }
        steps.push_back(undoOf(*record));
    }
    return steps;
}

// Collected in journal order, and only from replacement records that carry both fields.
std::vector<std::string> backupsToDiscard(const std::vector<JournalRecord>& records) {
    std::vector<std::string> backups;
    for (const JournalRecord& record : records) {
        if ((record.change == Change::FileReplaced || record.change == Change::ShortcutReplaced) &&
            record.fields.size() == 2) {
            backups.push_back(record.fields[1]);
        }
    }
    return backups;
}
