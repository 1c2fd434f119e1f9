#pragma once

#include "base/log/UninstallLog.h"
#include "base/records/FileRecords.h"
#include "base/records/InUseStrategy.h"
#include "base/records/IniRecord.h"
#include "base/records/RegistryRecords.h"
#include "base/records/ShortcutRecord.h"
#include "base/script/ProgramCommand.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class SetupContext;

// The archive the application is installed from, looked for in the current
// folder of the setup program: a relative path, opened as it stands.
constexpr const char* kArchiveName = "setup.zip";

// The decoded lines of one record section of the script, in order.
template <class Record> struct SectionPlan {
    const char* name = "";
    std::vector<Record> records;
};

// The folders and files of one category: created in this order, and logged
// under the category's sections of setup.log.
struct FileGroupPlan {
    FileCategory category = FileCategory::Application;
    SectionPlan<FolderRecord> folders;
    SectionPlan<FileRecord> files;
};

// Everything an installation does, in the order it does it, with every
// variable expanded: what the installer thread carries out and what an author
// can read before anything happens.
struct InstallPlan {
    // A dry run: every line is counted and paced but none is carried out, and
    // nothing is recorded.
    bool imitation = false;
    // The progress bar's range: one step for every line of the ten sections.
    int progressRange = 0;

    // The installation folder; setup.log and error.log go there.
    std::string applicationFolder;
    // The Windows folder: the run's journal is kept below it.
    std::string windowsFolder;
    // The archive the files come from.
    std::string archive = kArchiveName;
    UninstallLogStart uninstallLog;

    // Application, shared and system folders and files.
    std::array<FileGroupPlan, 3> fileGroups;
    // The registration tool: the one a package ships beside the setup
    // program, else the system's own, always by its full path.
    RegistrationTools registrationTools;
    ReplacementSettings replacement;

    SectionPlan<RegistryRecord> registryEntries;
    SectionPlan<FileTypeRecord> fileTypes;
    SectionPlan<ShortcutRecord> shortcuts;
    SectionPlan<IniRecord> iniFiles;

    // After the sections, unless the run is a dry run or was stopped: the
    // Add/Remove Programs entry (when the uninstaller is enabled) with every
    // key logged, and the application data record.
    std::vector<RegistryRecord> addRemovePrograms;
    ApplicationData applicationData;

    // Earlier installations of the product that this one takes over when it
    // commits, so that one uninstall removes them all: the folder that holds
    // each one's setup.log, and whether it is of another version, in which
    // case what it created that this installation does not install goes.
    struct EarlierInstallationFolder {
        std::string folder;
        bool otherVersion = false;
    };
    std::vector<EarlierInstallationFolder> earlierInstallations;

    // Run when the installation is over, unless it was stopped.
    std::optional<ProgramCommand> commandAfterInstall;
};

// What the lines of a record section hold.
enum class RecordKind { Folder, File, Registry, FileType, Shortcut, IniEntry };

struct RecordSection {
    const char* name;
    RecordKind kind;
};

// The sections counted for the progress bar, in the order they are carried out.
extern const RecordSection kRecordSections[10];

// The lines of the language file's UNINSTALL_DIALOG that setup.log gets, by
// their place in the section.
constexpr int kUninstallDialogLines = 13;

// The installation the context describes, as it stands now: call it when the
// wizard has set every variable.
InstallPlan planInstallation(SetupContext& context);
