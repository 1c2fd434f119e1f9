#pragma once

#include "base/script/SystemFacts.h"
#include "uninstall/logic/RemovalPlan.h"

#include <string>

// What the uninstaller knows of this machine before it decides anything:
// the folders it must never remove, the log's folder and the system's
// registration tool. The system's facts come from detectSystemFacts.
UninstallFacts detectUninstallFacts(const SystemFacts& system, const std::string& logFolder);

// Judges the steps' paths again in the form Windows resolves them
// (canonicalPath): a short name, a path with "..", or one that ends in a dot
// must not pass for another folder than the one it names. A step whose path
// resolves to a protected folder, a drive root or an unsafe path is not
// allowed.
void checkResolvedPaths(std::vector<RemovalStep>& steps, const UninstallFacts& facts);
