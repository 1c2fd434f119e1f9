#pragma once

#include "base/records/RegistryRecords.h"

#include <string>

// Registry keys no log may have removed, whatever it names: the system's
// and the user's configuration (HKLM\SYSTEM, HKLM\SOFTWARE\Microsoft and
// ...\Policies, HKLM\HARDWARE, SAM and SECURITY, HKCU\Software\Microsoft and
// ...\Policies, HKCU\Environment, Control Panel and Keyboard Layout, the same
// below every user of HKU), with everything below them, and the roots that
// hold every program's keys (SOFTWARE, Software\Classes, CLSID, Interface,
// TypeLib, AppID, the shell's "*", Directory, Folder, Drive and
// AllFilesystemObjects, a user of HKU and his Software key) themselves.
// HKCR is read as HKLM\SOFTWARE\Classes. Paths compare without regard to
// ASCII case and to repeated, leading or trailing backslashes.
bool isProtectedKey(RegistryRoot root, const std::string& path);

// The product's own Add/Remove Programs key, which an uninstaller removes
// although it lies below HKLM\SOFTWARE\Microsoft.
bool isAddRemoveProgramsKey(RegistryRoot root, const std::string& path, const std::string& productName);
