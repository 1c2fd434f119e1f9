#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What an installation is about to change, and what was there before: one
// record a change, written to the journal and on the disk before the change
// is made, so that a run that ends half-way (cancelled, failed, killed, or
// cut off by a power loss) can be undone from the journal alone.
enum class Change {
    FolderCreated,       // path
    FileCreated,         // path
    FileReplaced,        // path, backup (the old file, set aside in the target's folder)
    SharedCount,         // path, count before ("" when there was none)
    ComponentRegistered, // path, the tool that registers it (run again with /u to undo)
    KeyCreated,          // root, path
    ValueSet,            // root, path, name, type before ("" when there was no value), data before (hex)
    ShortcutCreated,     // path
    ShortcutReplaced,    // path, backup
    IniFileCreated,      // file
    IniSectionCreated,   // file, section
    IniValueSet,         // file, section, key, text before, "1" when there was a value before
    FileTimeKept,        // path, last write time before (100 ns since 1601): a file changed in place
    RestartMove,         // source, target: a replacement scheduled for the next restart
    FolderRemoved,       // path: an empty folder an earlier installation made, which this one does not
    KeyRemoved,          // root, path: a key without sub-keys an earlier installation made (its values go
                         // first, each a ValueSet record)
    Committed,           // the installation is complete: nothing is to be undone
};

struct JournalRecord {
    Change change;
    std::vector<std::string> fields;

    bool operator==(const JournalRecord& other) const { return change == other.change && fields == other.fields; }
};

// The name of a change as the journal writes it.
const char* changeName(Change change);

// How many fields a change carries.
std::size_t fieldCount(Change change);

// A registry value's data as a ValueSet record holds it: two lower-case hex
// digits a byte; and back (a digit pair that is no hex number reads as 0).
std::string hexOfData(const std::vector<std::uint8_t>& data);
std::vector<std::uint8_t> dataOfHex(const std::string& hex);

// The first line of every journal.
constexpr const char* kJournalHeader = "setup journal 1";

// One record as a line of the journal: the change's name and its fields,
// separated by tabs, with tabs, line breaks and backslashes escaped, then a
// CRC-32 of what comes before it, and CR LF.
std::string encodeRecord(const JournalRecord& record);

// A journal read back. Reading stops at the first line that is not a whole
// record (a write cut off by a power loss leaves one at the end): what came
// before it is what was on the disk before any change it announced.
struct JournalReading {
    bool recognised = false; // the header was there
    std::vector<JournalRecord> records;
    bool committed = false; // a Committed record was read
    bool torn = false;      // something after the last whole record was left unread
};

JournalReading readJournal(const std::string& text);
