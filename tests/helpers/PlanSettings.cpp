/*
 * Builds the arguments for the plan command: for each predefined folder in the system facts, a
 * "--set" and then "Name=folder". SetupDir and SourceDir both get the package folder.
 */
#include "helpers/PlanSettings.h"

#include <utility>

std::vector<std::string> planSettingsOf(const SystemFacts& facts, const std::string& packageFolder) {
    const SystemFolders& f = facts.folders;
    const std::pair<const char*, std::string> folders[] = {
        {"ProgramFiles", f.programFiles},
        {"CommonFiles", f.commonFiles},
        {"WinDir", f.windows},
        {"WinSysDir", f.system},
        {"TempDir", f.temp},
        {"Desktop", f.desktop},
        {"StartUp", f.startUp},
        {"StartMenu", f.startMenu},
        {"StartMenuPrograms", f.startMenuPrograms},
        {"CommonDesktop", f.commonDesktop},
        {"CommonStartUp", f.commonStartUp},
        {"CommonStartMenu", f.commonStartMenu},
        {"CommonStartMenuPrograms", f.commonStartMenuPrograms},
        {"SetupDir", packageFolder},
        {"SourceDir", packageFolder},
    };
    std::vector<std::string> settings;
    // Each pair gives two arguments, so the 15 pairs make 30, in the order of the table. A folder
    // that is empty still gives "Name=" with nothing after the sign.
    for (const auto& [name, folder] : folders) {
        settings.push_back("--set");
        settings.push_back(std::string(name) + "=" + folder);
    }
    return settings;
}
