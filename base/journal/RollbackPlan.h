#pragma once

#include "base/journal/JournalRecord.h"

#include <string>
#include <vector>

// One step that undoes a change of the journal.
struct UndoStep {
    enum Kind {
        RemoveFile,          // path: a file or shortcut the run made
        RestoreFile,         // path, backup: the old file back in its place
        RemoveFolder,        // path: a folder the run made, when nothing else is in it
        SetSharedCount,      // path, count
        RemoveSharedCount,   // path
        Unregister,          // path, tool: a component the run registered, before its file goes
        RemoveKey,           // root, path: a key the run made
        RestoreValue,        // root, path, name, type, data (hex)
        RemoveValue,         // root, path, name
        RestoreIniValue,     // file, section, key, text
        RemoveIniValue,      // file, section, key
        RemoveIniFile,       // file
        RemoveIniSection,    // file, section: when no entry is left in it
        RestoreFileTime,     // path, last write time (100 ns since 1601)
        WithdrawRestartMove, // source, target
        RestoreFolder,       // path: a folder the run removed
        RestoreKey,          // root, path: a key the run removed
    };
    Kind kind;
    std::vector<std::string> fields;

    bool operator==(const UndoStep& other) const { return kind == other.kind && fields == other.fields; }
};

// The steps that put the machine back as it was before the journal's
// changes, last change first: so a value goes before the key the run made
// for it, a component is unregistered before its file goes, and a folder
// is emptied before it is removed. A committed journal has nothing to undo.
std::vector<UndoStep> rollbackSteps(const std::vector<JournalRecord>& records);

// The old files set aside by the journal's replacements, which go once the
// installation is committed.
std::vector<std::string> backupsToDiscard(const std::vector<JournalRecord>& records);
