#pragma once

#include "setup/logic/Reinstall.h"

#include <optional>
#include <string>

// The application data record of an earlier installation at the key below
// HKEY_LOCAL_MACHINE; none when there is no such key.
std::optional<EarlierInstallation> findEarlierInstallation(const std::string& dataKey);

// The application data record of an installation of another version of the
// same company and product; none when there is none. Of several, the one
// whose folder still holds its setup.log.
struct OtherVersion {
    std::string version;
    EarlierInstallation installation;
};
std::optional<OtherVersion> findOtherVersion(const std::string& company, const std::string& product,
                                             const std::string& version);

// Starts the uninstaller that the product's Add/Remove Programs entry names
// (a REG_EXPAND_SZ command expanded), in its own folder, and only when that
// folder is the earlier installation's: an entry of another vendor's product
// of the same name starts nothing. False when the entry, its command or the
// program is missing, or the program is elsewhere.
bool startEarlierUninstaller(const std::string& productName, const std::optional<std::string>& installationFolder);
