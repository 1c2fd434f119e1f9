#pragma once

#include "setupkit/checks/Finding.h"
#include "setupkit/inputs/PackageFolder.h"

#include "base/archive/ArchiveListing.h"
#include "base/records/InstallPlan.h"
#include "base/script/SetupContext.h"
#include "setupkit/checks/IniLines.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A setup folder as the checks see it: the script and the language files as
// lines, the context setup makes of them on a usual machine when started
// from this folder, the installation it plans, and setup.zip when the folder
// has one. Missing language files read as empty ones, so that every check
// can run; the checks report them.
class CheckedSetup {
public:
    static constexpr const char* kScript = "Setup.ini";
    static constexpr const char* kArchive = "setup.zip";

    // Throws FileException when the folder has no Setup.ini.
    CheckedSetup(const PackageFolder& folder, Findings& findings);
    CheckedSetup(const CheckedSetup&) = delete;
    CheckedSetup& operator=(const CheckedSetup&) = delete;

    const PackageFolder& folder;
    Findings& findings;
    const IniLines script;
    const SystemFacts facts;
    // None when setup refuses the name of the first language before it has
    // read the script through.
    std::unique_ptr<SetupContext> context;
    std::optional<InstallPlan> plan;

    // The language file setup opens first, by its name without ".dat".
    std::string firstLanguage() const;
    // The languages the language page offers, in order.
    std::vector<std::string> offeredLanguages() const;
    // A language file as read, by the language's name; null when the folder
    // has no such file.
    const IniLines* language(const std::string& name) const;
    // The code page the pages show their texts in, the first language's:
    // the one its file declares, else the one its name suggests.
    std::optional<int> shownCodePage() const;
    // The name of a language's file as the folder has it ("Turkish.dat").
    std::string languageFile(const std::string& name) const;

    bool hasArchive() const { return archivePresent; }
    // The entries of setup.zip; none when there is none or it cannot be read.
    const std::optional<std::vector<ArchiveEntryInfo>>& archive() const { return entries; }

    // Every file of the folder and its subfolders, separated by backslashes.
    const std::vector<std::string>& folderFiles() const { return files; }
    // The name of a file of the folder ("sub\name.txt"), found as Windows
    // finds it, without regard to case; none when the folder has no such file.
    std::optional<std::string> fileInFolder(const std::string& relative) const;

    // The bytes of a file of the folder by the name fileInFolder gives.
    std::optional<std::string> readFile(const std::string& relative) const;

    // Where a path that setup opens or starts lies.
    enum class Place {
        Empty,
        SetupFolder,    // in the folder of setup.exe (%SourceDir%, %SetupDir%)
        Installed,      // the target of a file line
        NoFolder,       // a bare name, found in the current folder or on the search path
        System,         // below %WinDir%
        ApplicationDir, // below the installation folder, but installed by no line
        Elsewhere,
    };
    Place placeOf(const std::string& path) const;
    // The part of a path in the setup folder that follows the folder.
    std::string folderPart(const std::string& path) const;

private:
    IniDocument readDocument(const std::string& name);
    void readLanguage(const std::string& name);

    std::vector<std::string> files; // of the folder and its subfolders, separated by backslashes
    std::map<std::string, IniLines> languages;
    bool archivePresent = false;
    std::optional<std::vector<ArchiveEntryInfo>> entries;
};
