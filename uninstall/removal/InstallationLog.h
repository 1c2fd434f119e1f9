#pragma once

#include "base/log/InstalledLog.h"

#include <optional>
#include <string>

// The path of setup.log in an installation's folder.
std::string installationLogPath(const std::string& folder);

// The log of the installation in the folder; none when the file cannot be
// read or is no log of this setup (readInstalledLog).
std::optional<InstalledLog> loadInstallationLog(const std::string& folder);
