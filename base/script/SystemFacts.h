#pragma once

#include "base/script/WindowsVersion.h"

#include <string>

// The folders of a system as it names them; empty where it names none.
struct SystemFolders {
    std::string programFiles; // "C:\Program Files" where the registry says nothing
    std::string commonFiles;  // "C:\Program Files\Common Files" likewise
    std::string windows;
    std::string system;
    std::string temp;
    // The current user's shell folders.
    std::string desktop;
    std::string startUp;
    std::string startMenu;
    std::string startMenuPrograms;
    // The shell folders of all users, where the system has them.
    std::string commonDesktop;
    std::string commonStartUp;
    std::string commonStartMenu;
    std::string commonStartMenuPrograms;
};

// Everything a run needs to know about the machine, gathered in one step
// before anything is decided (detectSystemFacts on Windows; by hand in tests).
struct SystemFacts {
    WindowsVersion version;
    SystemFolders folders;
    // The folder of the running setup program, where its registration tool is
    // looked for and which the application data names as the source.
    std::string moduleFolder;
};

class VariableStore;

// SetupDir, the Windows folders, the shell folders of the user and of all
// users (on Windows 9x, which has no folders for all users, the user's own)
// and TempDir. AppSCFolder and CommonAppSCFolder keep "%OutputProgramGroup%"
// so that they follow the program folder chosen later.
void setPredefinedFolders(VariableStore& variables, const SystemFacts& facts, const std::string& setupDir);
