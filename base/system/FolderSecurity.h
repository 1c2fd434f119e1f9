#pragma once

#include "base/security/AccessList.h"

#include <optional>
#include <string>

// The access lists of files and folders, read and given through the system
// and judged by base/security/AccessList. On systems without access control
// (Windows 95, 98 and ME) nothing is protected and nothing is refused: every
// program there may change everything anyway.

// Whether the system has access lists at all, and the program runs as an
// administrator: only then has it something to protect from other users.
bool runsAsAdministrator();

// Which accounts count as administrators: the user running the program when
// it runs as an administrator, and the direct members of the administrators'
// group.
AdministratorAccounts administratorAccounts();

// The file's or folder's owner and access list; none when they cannot be
// read (a drive without access control among others).
std::optional<AccessList> accessListOf(const std::string& path);

// Whether someone who is not an administrator may change the file or folder
// (an unreadable list counts as one that lets them). Never on a system
// without access control, nor for a program that runs as no administrator.
bool othersCanChangePath(const std::string& path);

// Creates a folder whose parent exists. When the parent lets others than
// administrators change it or what is made in it, or always when told to,
// the folder gets a list of its own that lets administrators and the system
// change it and users read it (protectedFolderDescriptor), given as it is
// created, so that there is no moment in which it has another. False, with
// the system's error, when it could not be made.
bool createFolderGuarded(const std::string& path, bool alwaysProtected = false);

// A new folder of its own in the parent, made by this call and by nobody
// else (a name that exists is never taken over), with the protected list
// whatever the parent's: for a program's working files below the temporary
// folder, where others may add files it would load. Its name starts with the
// prefix. Empty, with the system's error, when none could be made.
std::string createPrivateFolder(const std::string& parent, const char* prefix);
