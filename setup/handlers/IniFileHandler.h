#pragma once

#include "base/records/IniRecord.h"

// Carries out the lines of INI_FILES through the system's profile functions.
// Nothing is logged or reported.
class IniFileHandler {
public:
    bool install(const IniRecord& record);
};
