#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

// Which sections of setup.log file and folder entries go to.
enum class FileCategory { Application = 0, System = 1, Shared = 2, ShortcutFile = 4 };

// What an entry records.
enum EntryKind {
    InstalledFile = 0,
    CreatedFolder = 1,
    RegisteredComponent = 2,
    RegistryKeyEntry = 16,
    UninstallCommand = 32,
};

// The record of everything an installation created, written as setup.log for
// the uninstaller. Entries are collected in memory and written once; a
// disabled log (a dry run) records and writes nothing.
class UninstallLog {
public:
    UninstallLog(const std::string& applicationFolder, const std::string& fileName, bool disabled);
    // Writes the file unless that was done already; a failure here is lost, so
    // owners call write() themselves where a failure can be reported.
    ~UninstallLog();
    UninstallLog(const UninstallLog&) = delete;
    UninstallLog& operator=(const UninstallLog&) = delete;

    void addCommon(const std::string& text);
    void setCategory(FileCategory category);
    void addEntry(int kind, const std::string& text);
    void addEntryIn(FileCategory category, int kind, const std::string& text);

    // The whole file as it will be written.
    std::string text() const;
    // Writes the file once; throws FileException (the path, "The disk is
    // full") when it cannot be created.
    void write();

    bool isDisabled() const { return disabled; }
    const std::string& path() const { return logPath; }
    FileCategory category() const { return current; }

private:
    enum Section { Common, SharedFiles, StdFiles, AppFiles, AppFolders, AppDir, RegEntry, RegDlls, RunApps, Count };
    static int sectionOf(FileCategory category, int kind);

    struct Entries {
        std::vector<std::string> lines;
        std::set<std::string> seen;
    };

    std::string logPath;
    std::array<Entries, Count> sections;
    FileCategory current = FileCategory::Application;
    bool disabled;
    bool written = false;
};

// The registry record lines of the Add/Remove Programs entry, expanded and
// carried out in this order when the uninstaller is enabled.
extern const char* const kAddRemoveProgramsLines[3];
