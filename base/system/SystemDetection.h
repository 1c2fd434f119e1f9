#pragma once

#include "base/script/SystemFacts.h"
#include "base/script/WindowsVersion.h"

#include <string>

// The version of the running Windows. Throws WinException "Couldn't check
// Windows version" when no version record can be read.
WindowsVersion currentWindowsVersion();

// Everything a run needs to know of this machine: its version, its folders
// and the folder of the running program. Throws what currentWindowsVersion
// throws.
SystemFacts detectSystemFacts();

// The key below HKEY_LOCAL_MACHINE that names the Program Files folders.
constexpr const char* kCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

// The Windows folder, the system folder and the temporary folder (this one
// with its trailing backslash) as the system names them.
std::string windowsFolder();
std::string systemFolder();
std::string tempFolder();

// The path of a shell folder (a CSIDL_ value); empty when the system names
// none.
std::string shellFolderPath(int csidl);

// "ProgramFilesDir" of the key (below Software), or "C:\Program Files".
std::string programFilesFolder(const std::string& keyBelowSoftware = "Microsoft\\Windows\\CurrentVersion");

// "CommonFilesDir" of the key, or "C:\Program Files\Common Files".
std::string commonFilesFolder(const char* keyPath = kCurrentVersionKey);
