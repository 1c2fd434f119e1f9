#include "helpers/MemoryContext.h"

#include "logic/FileException.h"

DocumentReader memoryReader(std::map<std::string, std::string> files) {
    return [files = std::move(files)](const std::string& fileName) {
        auto found = files.find(fileName);
        if (found == files.end()) {
            throw FileException(fileName, FileException::CannotOpen);
        }
        return IniDocument(found->second);
    };
}

SystemFacts exampleFacts() {
    SystemFacts facts;
    WindowsVersionRecord xp;
    xp.platformId = WindowsVersionRecord::NT;
    xp.major = 5;
    xp.minor = 1;
    xp.build = 2600;
    facts.version = WindowsVersion(xp);
    SystemFolders& folders = facts.folders;
    folders.programFiles = "C:\\Program Files";
    folders.commonFiles = "C:\\Program Files\\Common Files";
    folders.windows = "C:\\WINDOWS";
    folders.system = "C:\\WINDOWS\\system32";
    folders.temp = "C:\\Temp\\";
    const std::string user = "C:\\Documents and Settings\\User\\";
    const std::string all = "C:\\Documents and Settings\\All Users\\";
    folders.desktop = user + "Desktop";
    folders.startUp = user + "Start Menu\\Programs\\Startup";
    folders.startMenu = user + "Start Menu";
    folders.startMenuPrograms = user + "Start Menu\\Programs";
    folders.commonDesktop = all + "Desktop";
    folders.commonStartUp = all + "Start Menu\\Programs\\Startup";
    folders.commonStartMenu = all + "Start Menu";
    folders.commonStartMenuPrograms = all + "Start Menu\\Programs";
    facts.moduleFolder = "C:\\Setup";
    return facts;
}

std::unique_ptr<SetupContext> makeContext(const std::string& script, const std::string& english,
                                          std::map<std::string, std::string> otherFiles) {
    otherFiles["Setup.ini"] = script;
    otherFiles.emplace("English.dat", english);
    return std::make_unique<SetupContext>(exampleFacts(), "C:\\Setup", memoryReader(std::move(otherFiles)));
}
