/*
 * Gathers what a run knows of the machine: detectSystemFacts calls each lookup below once and
 * fills one SystemFacts record. Folders come from the shell, from the system's directory calls and
 * from registry values under HKEY_LOCAL_MACHINE. Fixed paths stand in when a registry value is
 * missing. The version is read early because it decides whether the all-users folders are asked
 * for.
 */
#include "base/system/SystemDetection.h"

#include "base/system/ModuleFolder.h"
#include "base/system/RegistryAccess.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/system/WinException.h"

#include <shlobj.h>
#include <windows.h>

#include <cstring>

std::string shellFolderPath(int csidl) {
    LPITEMIDLIST items = nullptr;
    // A failed call and a null list both give the empty path.
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) || !items) {
        return "";
    }
    wchar_t path[MAX_PATH] = {};
    BOOL found = SHGetPathFromIDListW(items, path);
    // The list is freed whether or not a path came out of it.
    CoTaskMemFree(items);
    // A folder whose name no UTF-8 text can hold is as good as missing: a
    // look-alike would be another folder.
    return found ? narrowExactly(path).value_or("") : "";
}

std::string windowsFolder() {
    // The buffer starts zeroed, so a failed call gives an empty path rather than leftover
    // characters.
    wchar_t path[MAX_PATH] = {};
    GetWindowsDirectoryW(path, MAX_PATH);
    return narrow(path);
}

std::string systemFolder() {
    wchar_t path[MAX_PATH] = {};
    GetSystemDirectoryW(path, MAX_PATH);
    return narrow(path);
}

std::string tempFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, path);
    return narrow(path);
}

WindowsVersion currentWindowsVersion() {
    OSVERSIONINFOEXW record = {};
    record.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    // The extended record is tried first. extended tells WindowsVersion whether the system
    // accepted that larger record.
    bool extended = GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&record)) != FALSE;
    if (!extended) {
        // Systems before NT 4 SP6 know only the plain record.
        record.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
        if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&record))) {
            throw WinException("Couldn't check Windows version");
        }
    }
    WindowsVersionRecord plain;
    plain.platformId = record.dwPlatformId;
    plain.major = record.dwMajorVersion;
    plain.minor = record.dwMinorVersion;
    plain.build = record.dwBuildNumber;
    return WindowsVersion(plain, extended);
}

std::string programFilesFolder(const std::string& keyBelowSoftware) {
    std::string folder;
    if (!RegistryAccess().getString(keyBelowSoftware, "ProgramFilesDir", folder)) {
        folder = "C:\\Program Files";
    }
    return folder;
}

std::string commonFilesFolder(const char* keyPath) {
    std::string folder = "C:\\Program Files\\Common Files";
    RegistryKey key;
    // The key is opened for reading only, and RegistryKey closes it when key goes.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, KEY_READ, key.receive()) == ERROR_SUCCESS) {
        wchar_t value[MAX_PATH] = {};
        DWORD size = sizeof(value);
        if (RegQueryValueExW(key.get(), L"CommonFilesDir", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
            ERROR_SUCCESS) {
            // A registry string need not end in a null, so wcsnlen stops at the byte count
            // returned; 34 bytes give at most 17 characters.
            folder = narrow(std::wstring(value, wcsnlen(value, size / sizeof(wchar_t))));
        }
    }
    return folder;
}

SystemFacts detectSystemFacts() {
    SystemFacts facts;
    facts.folders.programFiles = programFilesFolder();
    // The version is needed before the all-users folders, since isNT below depends on it. If it
    // throws, no facts are returned.
    facts.version = currentWindowsVersion();
    facts.folders.commonFiles = commonFilesFolder();
    facts.folders.windows = windowsFolder();
    facts.folders.system = systemFolder();
    facts.folders.temp = tempFolder();
    facts.folders.desktop = shellFolderPath(CSIDL_DESKTOP);
    facts.folders.startUp = shellFolderPath(CSIDL_STARTUP);
    facts.folders.startMenu = shellFolderPath(CSIDL_STARTMENU);
    facts.folders.startMenuPrograms = shellFolderPath(CSIDL_PROGRAMS);
    // Windows 9x has no folders for all users: the user's own stand in, and
    // those are not asked for again.
    if (facts.version.isNT()) {
        facts.folders.commonDesktop = shellFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY);
        facts.folders.commonStartUp = shellFolderPath(CSIDL_COMMON_STARTUP);
        facts.folders.commonStartMenu = shellFolderPath(CSIDL_COMMON_STARTMENU);
        facts.folders.commonStartMenuPrograms = shellFolderPath(CSIDL_COMMON_PROGRAMS);
    }
    facts.moduleFolder = moduleFolder();
    return facts;
}
