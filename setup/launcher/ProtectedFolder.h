#pragma once

#include <string>

// Creates a folder whose parent exists, with the list of a folder that others
// may not change (protectedFolderDescriptor of base/security) given as it is
// created, so that there is no moment in which it has another. As
// createFolderGuarded(path, true) of base/system does for setup, whose C++
// runtime the launcher does not have. A plain folder on a system without
// access lists (Windows 95, 98 and ME) or without their text form (before
// 2000). False, with the system's error, when it could not be made.
bool createProtectedFolder(const std::wstring& path);
