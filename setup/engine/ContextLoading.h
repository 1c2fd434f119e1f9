#pragma once

#include "base/script/SetupContext.h"

#include <memory>
#include <string>

// Reads the files of a setup folder from the disk.
DocumentReader diskReader(const std::string& folder);

// The run's context: this machine's facts, "Setup.ini" and the language file
// from the program's folder. Requires "setup.zip" in the current folder.
// Throws FileException when one of the three is missing, and what
// detectSystemFacts throws.
std::unique_ptr<SetupContext> loadSetupContext(const std::string& programFolder);
