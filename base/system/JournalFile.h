#pragma once

#include "base/journal/JournalRecord.h"
#include "base/system/UniqueHandle.h"

#include <optional>
#include <string>

// The journal of one installation on the disk. A record is handed to the
// system before the change it announces, so that a killed process leaves it
// behind; before a change that loses what was there (a file replaced, a
// value overwritten) the file is flushed to the disk, so that a power loss
// does too. Changes that only add can share a flush.
class JournalFile {
public:
    // Makes the file exclusively (a name that exists is never taken over)
    // and writes the header, flushed; none when it cannot be made.
    static std::optional<JournalFile> create(const std::string& path);

    JournalFile(JournalFile&&) noexcept = default;
    JournalFile& operator=(JournalFile&&) noexcept = default;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Hands the record to the system; false when it was not written whole.
    bool append(const JournalRecord& record);
    // Waits until what was appended is on the disk.
    bool flush();
    // Appends the Committed record and flushes it.
    bool commit();
    // Closes the file and removes it.
    bool remove();

    const std::string& path() const { return filePath; }

private:
    JournalFile(std::string path, FileHandle handle) : filePath(std::move(path)), handle(std::move(handle)) {}
    bool write(const std::string& bytes);

    std::string filePath;
    FileHandle handle;
};

// Whether a run still holds the journal open for writing: the run is still
// going (another setup program at work), and its journal is not to be
// settled.
bool journalInUse(const std::string& path);

// A journal file as it is on the disk; none when it cannot be read.
std::optional<JournalReading> readJournalFile(const std::string& path);
