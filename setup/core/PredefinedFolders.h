#pragma once

#include <string>

class VariableStore;

// The key below HKEY_LOCAL_MACHINE that names the Program Files folders.
constexpr const char* kCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

// "ProgramFilesDir" of the key (below Software), or "C:\Program Files".
std::string programFilesFolder(const std::string& keyBelowSoftware = "Microsoft\\Windows\\CurrentVersion");

// "CommonFilesDir" of the key, or "C:\Program Files\Common Files".
std::string commonFilesFolder(const char* keyPath = kCurrentVersionKey);

// SetupDir, the Windows folders, the shell folders of the user and of all
// users (the user's own on Windows 9x) and TempDir. AppSCFolder and
// CommonAppSCFolder keep "%OutputProgramGroup%" so that they follow the
// program folder chosen later. Throws WinException when the Windows version
// cannot be read.
void setPredefinedFolders(VariableStore& variables, const std::string& setupDir);
