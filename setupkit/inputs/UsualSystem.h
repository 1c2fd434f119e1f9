#pragma once

#include "base/script/SystemFacts.h"

#include <string>

// The facts of a current Windows as most users have it (Windows 10, an
// account named User, the system on C:), with the setup started from
// `setupFolder`. What a preview shows when the author says nothing else.
SystemFacts usualSystem(const std::string& setupFolder);

// The folder a preview or a check takes the setup to be started from.
constexpr const char* kUsualSetupFolder = "C:\\Users\\User\\Downloads\\Setup";

// Sets a predefined folder of the facts by its variable name ("ProgramFiles",
// "WinDir", ...); false for a name that is no predefined folder.
bool setPredefinedFolder(SystemFacts& facts, const std::string& name, const std::string& value);
