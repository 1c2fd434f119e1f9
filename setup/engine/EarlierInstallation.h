#pragma once

#include "setup/logic/Reinstall.h"

#include <optional>
#include <string>

// The application data record of an earlier installation at the key below
// HKEY_LOCAL_MACHINE; none when there is no such key.
std::optional<EarlierInstallation> findEarlierInstallation(const std::string& dataKey);

// Starts the uninstaller that the product's Add/Remove Programs entry names,
// in its own folder. False when the entry, its command or the program is
// missing.
bool startEarlierUninstaller(const std::string& productName);
