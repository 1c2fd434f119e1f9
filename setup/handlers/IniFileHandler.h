#pragma once

#include "base/records/IniRecord.h"

class ErrorList;

// Carries out the lines of INI_FILES through the system's profile functions.
// Nothing is logged. A file in the system's ANSI code page cannot hold a
// character that code page lacks: such a line is an error.log line, never
// written as a look-alike.
class IniFileHandler {
public:
    explicit IniFileHandler(ErrorList& errors) : errors(errors) {}

    bool install(const IniRecord& record);

private:
    ErrorList& errors;
};
