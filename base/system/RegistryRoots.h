#pragma once

#include "base/records/RegistryRecords.h"

#include <windows.h>

// The system's key of a root.
HKEY rootKey(RegistryRoot root);
