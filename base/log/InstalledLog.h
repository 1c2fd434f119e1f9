#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// An installation as its setup.log describes it, for the uninstaller. Each
// section's lines are in the order the file lists them: what was created
// last comes first.
struct InstalledLog {
    std::string productName; // Application_Name= of [COMMON]
    // The uninstaller's texts of [COMMON], "Key=Value" lines after the name.
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> sharedFiles;  // [SHAREDFILES]
    std::vector<std::string> systemFiles;  // [STDFILES]
    std::vector<std::string> appFiles;     // [APPFILES]
    std::vector<std::string> appFolders;   // [APPFOLDERS]
    std::vector<std::string> appDir;       // [APPDIR]
    std::vector<std::string> registryKeys; // [REGENTRY]: "root,path"
    std::vector<std::string> components;   // [REGDLLS]
    // BeforeUninstall= of [RUNAPPS]: the command to run first.
    std::optional<std::string> beforeUninstall;
};

// The log's text read back. None when it does not hold the nine section
// headers, each once and in their order, from its first line on: such a
// file is no log of this setup, and nothing may be done from it.
std::optional<InstalledLog> readInstalledLog(const std::string& text);
