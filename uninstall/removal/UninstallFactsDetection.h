#pragma once

#include "base/script/SystemFacts.h"
#include "uninstall/logic/RemovalPlan.h"

#include <string>

// What the uninstaller knows of this machine before it decides anything:
// the folders it must never remove, the log's folder and the system's
// registration tool. The system's facts come from detectSystemFacts.
UninstallFacts detectUninstallFacts(const SystemFacts& system, const std::string& logFolder);
