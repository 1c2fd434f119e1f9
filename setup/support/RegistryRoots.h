#pragma once

#include "logic/RegistryRecords.h"

#include <windows.h>

// The system's key of a root.
HKEY rootKey(RegistryRoot root);
