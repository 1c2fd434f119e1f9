/*
 * Builds the in-memory pieces tests use for a SetupContext: a reader serving file texts from a
 * map, version records, and the folders of a made-up machine. makeContext puts them together with
 * the test codec.
 */
#include "helpers/MemoryContext.h"

#include "base/failure/FileException.h"
#include "helpers/TestCodec.h"

DocumentReader memoryReader(std::map<std::string, std::string> files) {
    // The map is moved into the lambda, so the reader owns the texts and outlives the caller's
    // map. Lookup is exact and case-sensitive, so "setup.ini" does not find "Setup.ini".
    return [files = std::move(files)](const std::string& fileName) {
        auto found = files.find(fileName);
        if (found == files.end()) {
            // A missing name throws the same FileException a missing file would.
            throw FileException(fileName, FileException::CannotOpen);
        }
        // Each call makes a new IniDocument from the stored text.
        return IniDocument(found->second);
    };
}

WindowsVersion windowsVersion(std::uint32_t platform, std::uint32_t major, std::uint32_t minor) {
    WindowsVersionRecord record;
    record.platformId = platform;
    record.major = major;
    record.minor = minor;
    return WindowsVersion(record);
}

SystemFacts exampleFacts() {
    SystemFacts facts;
    // Platform NT, version 5.1.
    facts.version = windowsVersion(WindowsVersionRecord::NT, 5, 1);
    SystemFolders& folders = facts.folders;
    folders.programFiles = "C:\\Program Files";
    folders.commonFiles = "C:\\Program Files\\Common Files";
    folders.windows = "C:\\WINDOWS";
    folders.system = "C:\\WINDOWS\\system32";
    // Only temp ends in a backslash; the other folders do not.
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
    // The script always replaces any Setup.ini the test passed.
    otherFiles["Setup.ini"] = script;
    // emplace adds the English file only when the test passed none, so a test's own English.dat
    // wins over the argument.
    otherFiles.emplace("English.dat", english);
    return std::make_unique<SetupContext>(exampleFacts(), "C:\\Setup", memoryReader(std::move(otherFiles)),
                                          testCodec());
}
