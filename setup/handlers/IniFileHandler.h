#pragma once

#include "base/records/IniRecord.h"
#include "setup/handlers/ChangeJournal.h"

#include <set>
#include <string>

class ErrorList;

// Carries out the lines of INI_FILES through the system's profile functions.
// Nothing is logged. A file in the system's ANSI code page cannot hold a
// character that code page lacks: such a line is an error.log line, never
// written as a look-alike. Each entry's text before, and a file's time before
// the run first changed it, are announced to the journal first, so that
// undoing the installation puts the file back as it was.
class IniFileHandler {
public:
    IniFileHandler(ChangeJournal& journal, ErrorList& errors) : journal(journal), errors(errors) {}

    bool install(const IniRecord& record);

private:
    void announce(const IniRecord& record);

    ChangeJournal& journal;
    ErrorList& errors;
    // The files whose time before is in the journal.
    std::set<std::string> timesKept;
};
