#pragma once

#include "base/records/RegistryRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// The values of the product's Add/Remove Programs entry beyond its name and
// its command, which Windows' list of programs and package managers read:
// who made it, which version is installed, where, its icon, how large it is,
// when it was installed, how to remove it without questions, and that it
// offers no change and no repair.
struct AddRemoveProgramsDetails {
    std::string version;          // DisplayVersion, left out when empty
    std::string publisher;        // Publisher, left out when empty
    std::string installLocation;  // InstallLocation
    std::string icon;             // DisplayIcon: a program, with ",index" or without
    std::string uninstallCommand; // the entry's UninstallString; QuietUninstallString adds "-s"
};

// The value records, for the entry's key (a path below HKEY_LOCAL_MACHINE),
// in the order they are written.
std::vector<RegistryRecord> addRemoveProgramsDetails(const std::string& keyPath,
                                                     const AddRemoveProgramsDetails& details);

// The icon as DisplayIcon holds it: the program and the index of its icon,
// ",0" unless the text ends with an index already. A program whose path holds
// a comma then still reads as one.
std::string displayIconOf(const std::string& icon);

// EstimatedSize: the kilobytes installed, rounded up, as a DWORD (at most
// 0xFFFFFFFF).
RegistryRecord estimatedSizeRecord(const std::string& keyPath, std::uint64_t bytes);

// InstallDate: the day of the installation as YYYYMMDD.
RegistryRecord installDateRecord(const std::string& keyPath, int year, int month, int day);
