#pragma once

#include "base/journal/JournalRecord.h"
#include "uninstall/removal/FileRemoval.h"

#include <string>
#include <vector>

// Undoes what the installations did to an INI file, the records latest first:
// an entry they changed gets back its text, one they added goes, a section
// they added goes when no entry is left in it, and a file they made goes
// when no entry is left in it. Refused when an entry could not be written.
RemovalAttempt restoreIniFile(const std::string& file, const std::vector<JournalRecord>& changes);
