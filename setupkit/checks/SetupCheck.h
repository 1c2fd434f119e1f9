#pragma once

#include "setupkit/checks/Finding.h"
#include "setupkit/inputs/PackageFolder.h"

#include <vector>

// Every problem of the setup in the folder that setup.exe would meet on a
// usual machine, started from that folder: in the script, the language
// files, the files they point to and setup.zip. Nothing is run, installed or
// written. Throws FileException when the folder has no Setup.ini.
std::vector<Finding> checkSetup(const PackageFolder& folder);
