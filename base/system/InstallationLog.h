#pragma once

#include "base/log/InstalledLog.h"
#include "base/log/Ownership.h"

#include <optional>
#include <string>

// The path of setup.log in an installation's folder.
std::string installationLogPath(const std::string& folder);

// The log of the installation in the folder; none when the file cannot be
// read or is no log of this setup (readInstalledLog).
std::optional<InstalledLog> loadInstallationLog(const std::string& folder);

// What the installations in the folder created, from the file beside
// setup.log; none when there is no such file or it is no ownership file: the
// log is then taken as it has always been.
std::optional<Ownership> loadOwnership(const std::string& folder);
