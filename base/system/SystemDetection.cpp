#include "base/system/SystemDetection.h"

#include "base/system/ModuleFolder.h"
#include "base/system/RegistryAccess.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WinException.h"

#include <shlobj.h>
#include <windows.h>

#include <cstring>

std::string shellFolderPath(int csidl) {
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) || !items) {
        return "";
    }
    char path[MAX_PATH] = {};
    BOOL found = SHGetPathFromIDListA(items, path);
    CoTaskMemFree(items);
    return found ? path : "";
}

std::string windowsFolder() {
    char path[MAX_PATH] = {};
    GetWindowsDirectoryA(path, MAX_PATH);
    return path;
}

std::string systemFolder() {
    char path[MAX_PATH] = {};
    GetSystemDirectoryA(path, MAX_PATH);
    return path;
}

std::string tempFolder() {
    char path[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, path);
    return path;
}

WindowsVersion currentWindowsVersion() {
    OSVERSIONINFOEXA record = {};
    record.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    bool extended = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record)) != FALSE;
    if (!extended) {
        // Systems before NT 4 SP6 know only the plain record.
        record.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record))) {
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
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, key.receive()) == ERROR_SUCCESS) {
        char value[MAX_PATH] = {};
        DWORD size = sizeof(value);
        if (RegQueryValueExA(key.get(), "CommonFilesDir", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
            ERROR_SUCCESS) {
            folder.assign(value, strnlen(value, size));
        }
    }
    return folder;
}

SystemFacts detectSystemFacts() {
    SystemFacts facts;
    facts.folders.programFiles = programFilesFolder();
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
