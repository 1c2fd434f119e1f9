#pragma once

#include "logic/RemovalPlan.h"
#include "logic/SystemFacts.h"

#include <string>

// What the uninstaller knows of this machine before it decides anything:
// the folders it must never remove, the log's folder and the system's
// registration tool. The system's facts come from detectSystemFacts.
UninstallFacts detectUninstallFacts(const SystemFacts& system, const std::string& logFolder);
