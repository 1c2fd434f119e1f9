/*
 * Fills the variable store with the folders a script can refer to, read from the system, the shell
 * and the registry. A shell folder comes from an item list that is turned into a path and then
 * freed, and a folder the shell cannot name becomes the empty text. The two Program Files helpers
 * fall back to fixed paths when the registry has no value.
 */
#include "PredefinedFolders.h"

#include "VariableStore.h"
#include "support/RegistryAccess.h"
#include "support/RegistryKey.h"
#include "support/WindowsVersion.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

namespace {

// The empty text when the system cannot name the folder.
std::string shellFolder(int csidl) {
    LPITEMIDLIST items = nullptr;
    // A failed call and a null list both give the empty text, so the path step below never sees a
    // null list.
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) || !items) {
        return "";
    }
    char path[MAX_PATH] = {};
    BOOL found = SHGetPathFromIDListA(items, path);
    // The item list is freed whether or not a path came out of it.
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

} // namespace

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
        if (RegQueryValueExA(key.get(), "CommonFilesDir", nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                             &size) == ERROR_SUCCESS) {
            // The stored value may or may not carry its terminating zero, so its length is taken
            // within the bytes the query reported: "C:\Apps" with its zero gives a size of 8 and 7
            // characters.
            folder.assign(value, strnlen(value, size));
        }
    }
    return folder;
}

void setPredefinedFolders(VariableStore& variables, const std::string& setupDir) {
    WindowsVersion version;
    // When this is false, each common folder below takes the per-user CSIDL instead, so on Windows
    // 9x the common and the user's folders are the same.
    bool nt = version.isNT();

    variables.setVariable("SetupDir", setupDir);
    variables.setVariable("WinDir", windowsFolder());
    variables.setVariable("WinSysDir", systemFolder());
    variables.setVariable("Desktop", shellFolder(CSIDL_DESKTOP));
    variables.setVariable("StartUp", shellFolder(CSIDL_STARTUP));
    variables.setVariable("StartMenu", shellFolder(CSIDL_STARTMENU));
    std::string programs = shellFolder(CSIDL_PROGRAMS);
    variables.setVariable("StartMenuPrograms", programs);
    variables.setVariable("AppSCFolder", programs + "\\%OutputProgramGroup%");
    variables.setVariable("CommonDesktop", shellFolder(nt ? CSIDL_COMMON_DESKTOPDIRECTORY : CSIDL_DESKTOP));
    variables.setVariable("CommonStartUp", shellFolder(nt ? CSIDL_COMMON_STARTUP : CSIDL_STARTUP));
    variables.setVariable("CommonStartMenu", shellFolder(nt ? CSIDL_COMMON_STARTMENU : CSIDL_STARTMENU));
    std::string commonPrograms = shellFolder(nt ? CSIDL_COMMON_PROGRAMS : CSIDL_PROGRAMS);
    variables.setVariable("CommonStartMenuPrograms", commonPrograms);
    variables.setVariable("CommonAppSCFolder", commonPrograms + "\\%OutputProgramGroup%");
    variables.setVariable("TempDir", tempFolder());
}
