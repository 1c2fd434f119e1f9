/*
 * Builds SystemFacts for a Windows 10 NT machine with build 19045, a user named User and the
 * system on C:, and lets a caller overwrite one predefined folder by its script variable name.
 * usualSystem fills the version and each folder, and setPredefinedFolder reaches the same fields
 * through a table of pointers.
 */
#include "setupkit/inputs/UsualSystem.h"

namespace {

const std::string kUser = "C:\\Users\\User";
const std::string kRoaming = kUser + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu";
const std::string kAllUsers = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu";

} // namespace

SystemFacts usualSystem(const std::string& setupFolder) {
    SystemFacts facts;
    WindowsVersionRecord record;
    record.platformId = WindowsVersionRecord::NT;
    record.major = 10;
    record.minor = 0;
    record.build = 19045;
    facts.version = WindowsVersion(record);
    SystemFolders& folders = facts.folders;
    folders.programFiles = "C:\\Program Files";
    folders.commonFiles = "C:\\Program Files\\Common Files";
    folders.windows = "C:\\Windows";
    folders.system = "C:\\Windows\\system32";
    // Unlike the other folders, temp ends in a backslash.
    folders.temp = kUser + "\\AppData\\Local\\Temp\\";
    folders.desktop = kUser + "\\Desktop";
    folders.startMenu = kRoaming;
    folders.startMenuPrograms = kRoaming + "\\Programs";
    folders.startUp = kRoaming + "\\Programs\\Startup";
    folders.commonDesktop = "C:\\Users\\Public\\Desktop";
    folders.commonStartMenu = kAllUsers;
    folders.commonStartMenuPrograms = kAllUsers + "\\Programs";
    folders.commonStartUp = kAllUsers + "\\Programs\\Startup";
    // The setup folder becomes moduleFolder, which setPredefinedFolder also sets under the name
    // SetupDir.
    facts.moduleFolder = setupFolder;
    return facts;
}

bool setPredefinedFolder(SystemFacts& facts, const std::string& name, const std::string& value) {
    SystemFolders& f = facts.folders;
    const struct {
        const char* name;
        std::string* folder;
    } folders[] = {
        {"ProgramFiles", &f.programFiles},
        {"CommonFiles", &f.commonFiles},
        {"WinDir", &f.windows},
        {"WinSysDir", &f.system},
        {"TempDir", &f.temp},
        {"Desktop", &f.desktop},
        {"StartUp", &f.startUp},
        {"StartMenu", &f.startMenu},
        {"StartMenuPrograms", &f.startMenuPrograms},
        {"CommonDesktop", &f.commonDesktop},
        {"CommonStartUp", &f.commonStartUp},
        {"CommonStartMenu", &f.commonStartMenu},
        {"CommonStartMenuPrograms", &f.commonStartMenuPrograms},
        {"SetupDir", &facts.moduleFolder},
    };
    // Names match exactly, with case, and the first match is written: "WinDir" replaces
    // folders.windows, while "windir" changes nothing and returns false.
    for (const auto& folder : folders) {
        if (name == folder.name) {
            *folder.folder = value;
            return true;
        }
    }
    return false;
}
