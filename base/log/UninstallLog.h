#pragma once

#include "base/log/InstalledLog.h"

#include <array>
#include <functional>
#include <optional>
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

// What the log of an installation starts with.
struct UninstallLogStart {
    std::string applicationFolder; // setup.log goes there
    bool disabled = false;         // a dry run records nothing
    // [COMMON]: the product name and the uninstaller's texts, in order.
    std::vector<std::string> commonLines;
    // The command the uninstaller runs first, expanded.
    std::optional<std::string> beforeUninstall;
};

// The record of everything an installation created, kept as setup.log for
// the uninstaller. Entries are collected in memory and written once; a
// disabled log (a dry run) records and writes nothing.
class UninstallLog {
public:
    UninstallLog(const std::string& applicationFolder, const std::string& fileName, bool disabled);
    // "setup.log" in the start's folder, with its [COMMON] lines and command.
    explicit UninstallLog(const UninstallLogStart& start);
    UninstallLog(const UninstallLog&) = delete;
    UninstallLog& operator=(const UninstallLog&) = delete;

    void addCommon(const std::string& text);
    void setCategory(FileCategory category);
    void addEntry(int kind, const std::string& text);
    void addEntryIn(FileCategory category, int kind, const std::string& text);

    // Takes over the entries of an earlier installation's log as older than
    // this one's (an uninstaller removes them after this installation's),
    // except those `keep` refuses, so that one uninstall removes both.
    void takeOver(const InstalledLog& earlier, const std::function<bool(const std::string&)>& keep);

    // The whole file as it will be written.
    std::string text() const;

    // Whether the file is still to be written: the log is enabled and has not
    // been written yet. Whoever writes it marks it written first, so that a
    // failed attempt is not repeated over the report of the first.
    bool needsWriting() const { return !disabled && !written; }
    void markWritten() { written = true; }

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
