/*
 * Renders an install plan as readable text for the script's author. Report gathers everything into
 * one stream in a fixed order: the product line and enabled pages, the command run before
 * installation, each record section in the order the installer carries it out, then what runs
 * after, the finish page and the logs of the simulated first installation. When an archive listing
 * is given, each file line also shows that entry's size and time. Report holds references to all
 * of its inputs, so it lives only for the duration of the planReport call.
 */
#include "setupkit/preview/PlanReport.h"

#include "base/text/Path.h"

#include "base/records/OverwriteRule.h"
#include "base/script/StepTable.h"
#include "setupkit/packing/ZipWriting.h"

#include <sstream>

namespace {

// Indexed by step number; pages() prints steps only up to FinishPage, so names after it are never
// listed there.
const char* const kPageNames[StepTable::StepCount] = {
    "language",       "welcome",          "licence",  "readme", "user information", "destination folder",
    "program folder", "ready to install", "progress", "finish", "final actions"};

// A record with no recognized root keeps the text the script wrote, and so does any enum value
// outside the four cases.
std::string rootName(const std::optional<RegistryRoot>& root, const std::string& written) {
    if (!root) {
        return written;
    }
    switch (*root) {
    case RegistryRoot::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users:
        return "HKEY_USERS";
    }
    return written;
}

// Names the three known flags in a fixed order, joined by commas: RegisterComponentFlag with
// NotLoggedFlag gives "register, not in setup.log", and no known flag gives "none".
std::string flagsText(int flags) {
    std::string text;
    auto add = [&](const char* word) { text += text.empty() ? word : std::string(", ") + word; };
    if (flags & RegisterComponentFlag)
        add("register");
    if (flags & SharedFileFlag)
        add("shared count");
    if (flags & NotLoggedFlag)
        add("not in setup.log");
    return text.empty() ? "none" : text;
}

// Only the first letter decides, in either case: "dword" gives number and "sz" gives text. An
// empty type maps to '\0' and is reported as an unknown kind with empty quotes.
std::string valueKind(const std::string& type) {
    switch (type.empty() ? '\0' : type[0]) {
    case 's':
    case 'S':
        return "text";
    case 'd':
    case 'D':
        return "number";
    case 'b':
    case 'B':
        return "bytes";
    default:
        return "unknown kind \"" + type + "\"";
    }
}

// Arguments are mentioned only when present; the show state and the wait note close the text
// either way.
std::string commandText(const ProgramCommand& command) {
    std::ostringstream out;
    out << command.program;
    if (!command.arguments.empty())
        out << " with arguments " << command.arguments;
    out << " (show state " << command.showCommand << (command.noWait ? ", not waited for)" : ", waited for)");
    return out.str();
}

class Report {
public:
    Report(SetupContext& context, const InstallPlan& plan, const SimulatedInstallation& first,
           const std::optional<std::vector<ArchiveEntryInfo>>& archive)
        : context(context), plan(plan), first(first), archive(archive) {}

    // Sections follow the simulation's order (folders then files per group, registry, file types,
    // shortcuts, then the after-sections), with the INI entries shown between shortcuts and those;
    // the finish page and logs come last.
    std::string text() {
        out << "Setup of " << context.productName() << " " << context.productVersion() << "\n";
        pages();
        if (std::optional<ProgramCommand> before = context.programBeforeInstall())
            out << "\nBefore the installation, run " << commandText(*before) << "\n";
        if (plan.imitation)
            out << "\nA dry run: every line is counted, none is carried out.\n";
        for (const FileGroupPlan& group : plan.fileGroups) {
            folders(group.folders);
            files(group.files);
        }
        registry(plan.registryEntries.name, plan.registryEntries.records);
        fileTypes();
        shortcuts();
        iniEntries();
        afterSections();
        finish();
        logs();
        return out.str();
    }

private:
    void heading(const std::string& title) { out << "\n" << title << ":\n"; }

    void pages() {
        const StepTable& steps = context.steps();
        out << "Pages:";
        // Steps after FinishPage are left out of the list even when they are enabled.
        for (int step = 0; step <= StepTable::FinishPage; ++step) {
            if (steps.isEnabled(step))
                out << " " << kPageNames[step] << ";";
        }
        out << "\nLanguage: " << context.getVariable("DefaultSetupLanguage");
        std::string offered = context.getVariable("SetupLanguages");
        if (!offered.empty())
            out << " (offered: " << offered << ")";
        const std::string folder = context.appDir();
        out << "\nInstallation folder: " << folder;
        // An empty folder prints "(none)" before the warning; a non-empty folder that fails
        // isFullFolderPath is printed as written, followed by the same warning.
        if (!isFullFolderPath(folder)) {
            out << (folder.empty() ? "(none)" : "")
                << "  (setup refuses to install: this is no full folder below a drive or a share)";
        }
        out << "\nProgram folder: " << context.getVariable("OutputProgramGroup") << "\n";
    }

    void folders(const SectionPlan<FolderRecord>& section) {
        if (section.records.empty())
            return;
        heading(std::string("Folders (") + section.name + ")");
        for (const FolderRecord& record : section.records) {
            // Invalid folder records are shown with their raw line, although the simulation skips
            // them without an error.
            out << "  " << (record.valid ? "make " + record.folder : "skipped, too long: " + record.line) << "\n";
        }
    }

    // A linear search where the first case-insensitive match wins. It returns null both when no
    // listing was given and when the name is absent; files() tells these apart by testing archive.
    const ArchiveEntryInfo* entryOf(const std::string& name) const {
        if (!archive)
            return nullptr;
        for (const ArchiveEntryInfo& entry : *archive) {
            if (sameName(entry.name, name))
                return &entry;
        }
        return nullptr;
    }

    // Requires the same length and the same bytes after folding ASCII A to Z, so "Setup.EXE"
    // matches "setup.exe", while other letters must match exactly.
    static bool sameName(const std::string& a, const std::string& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'A' && x <= 'Z')
                x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z')
                y = static_cast<char>(y - 'A' + 'a');
            if (x != y)
                return false;
        }
        return true;
    }

    void files(const SectionPlan<FileRecord>& section) {
        if (section.records.empty())
            return;
        heading(std::string("Files (") + section.name + ")");
        for (const FileRecord& record : section.records) {
            if (!record.valid) {
                out << "  skipped, not a file line: " << record.line << "\n";
                continue;
            }
            out << "  " << record.entry << " -> " << record.target << "\n    ";
            // Three cases: a listed entry gets its size and DOS time; a missing entry gets "not in
            // setup.zip" when a listing exists; without a listing, nothing is said about the
            // archive.
            if (const ArchiveEntryInfo* entry = entryOf(record.entry))
                out << entry->size << " bytes of " << dosDateTimeText(entry->dosDateTime) << "; ";
            else if (archive)
                out << "not in setup.zip; ";
            out << "replaces: " << overwriteModeText(record.mode) << "; flags: " << flagsText(record.flags) << "\n";
        }
    }

    void registry(const char* title, const std::vector<RegistryRecord>& records) {
        if (records.empty())
            return;
        heading(title);
        for (const RegistryRecord& record : records) {
            // key is built even for a rootless record, but then only rootText and the raw line are
            // printed.
            std::string key = rootName(record.root, record.rootText) + "\\" + record.path;
            if (!record.root) {
                out << "  refused, no such root \"" << record.rootText << "\": " << record.line << "\n";
            } else if (record.kind == RegistryRecord::Key) {
                out << "  key " << key << "\n";
            } else if (record.kind == RegistryRecord::Value) {
                // An empty value name shows as (Default); the data is printed as written, in
                // quotes, whatever its kind.
                out << "  value " << key << " : " << (record.name.empty() ? "(Default)" : record.name) << " = "
                    << valueKind(record.valueType) << " \"" << record.data << "\"\n";
            } else {
                out << "  refused, neither key nor value: " << record.line << "\n";
            }
        }
    }

    void fileTypes() {
        if (plan.fileTypes.records.empty())
            return;
        heading("File types (FILE_TYPES)");
        for (const FileTypeRecord& record : plan.fileTypes.records) {
            if (!record.valid) {
                out << "  refused, no extension or type: " << record.line << "\n";
                continue;
            }
            // The keys listed are all that registration would make; the simulation skips them all
            // when the machine already has the extension key.
            out << "  " << record.extension << " (unless the machine has it already)\n";
            for (const ClassesKey& key : fileTypeKeys(record))
                out << "    HKEY_CLASSES_ROOT\\" << key.path << " = \"" << key.value << "\"\n";
        }
    }

    void shortcuts() {
        if (plan.shortcuts.records.empty())
            return;
        heading("Shortcuts (SHORTCUTS)");
        for (const ShortcutRecord& record : plan.shortcuts.records) {
            // Refuses the same two cases the simulation reports as errors: an empty link path or
            // an unknown kind.
            if (record.linkPath.empty() || record.kind == ShortcutRecord::UnknownKind) {
                out << "  refused: " << record.line << "\n";
                continue;
            }
            out << "  " << record.file << " -> " << record.target << "\n";
            if (record.kind == ShortcutRecord::ShellLink) {
                std::string details;
                if (!record.arguments.empty())
                    details += "arguments " + record.arguments + "; ";
                if (!record.iconFile.empty())
                    details += "icon " + record.iconFile + "," + std::to_string(record.iconIndex) + "; ";
                if (record.showCommand)
                    details += "show state " + std::to_string(*record.showCommand) + "; ";
                if (!record.workingFolder.empty())
                    details += "in " + record.workingFolder + "; ";
                // Each detail ends in "; ", and the last two characters are cut off so the line
                // does not end with a separator.
                if (!details.empty())
                    out << "    " << details.substr(0, details.size() - 2) << "\n";
            }
        }
    }

    void iniEntries() {
        if (plan.iniFiles.records.empty())
            return;
        heading("INI entries (INI_FILES)");
        for (const IniRecord& record : plan.iniFiles.records) {
            if (!record.valid)
                out << "  refused, no file: " << record.line << "\n";
            else
                out << "  " << record.file << " [" << record.section << "] " << record.key << "=" << record.value
                    << "\n";
        }
    }

    // A dry run shows none of these, matching the simulation, which also skips them.
    void afterSections() {
        if (plan.imitation)
            return;
        registry("Add/Remove Programs", plan.addRemovePrograms);
        if (!plan.addRemovePrograms.empty()) {
            out << "  and at the end EstimatedSize = number (the kilobytes installed), InstallDate = text (the day, "
                   "YYYYMMDD)\n";
        }
        if (!plan.applicationData.keys.empty()) {
            heading("Application data");
            // Only the last application-data key is shown, with all the values listed under it.
            out << "  key HKEY_LOCAL_MACHINE\\" << plan.applicationData.keys.back() << "\n";
            for (const auto& [name, value] : plan.applicationData.values)
                out << "    " << name << " = \"" << value << "\"\n";
        }
        if (plan.commandAfterInstall)
            out << "\nAfter the installation, run " << commandText(*plan.commandAfterInstall) << "\n";
    }

    void finish() {
        // Nothing is printed unless the finish page is enabled, even if its boxes are configured.
        if (!context.steps().isEnabled(StepTable::FinishPage))
            return;
        heading("Finish page");
        if (context.viewReadmeBoxShown())
            out << "  offers to view " << context.getVariable("FinalReadmePathname")
                << (context.viewReadmeBoxTicked() ? " (ticked)" : " (not ticked)") << "\n";
        if (context.runApplicationBoxShown())
            out << "  offers to start " << context.getVariable("Application_Pathname")
                << (context.runApplicationBoxTicked() ? " (ticked)" : " (not ticked)") << "\n";
    }

    void logs() {
        if (!first.errors.empty()) {
            heading("error.log of a first installation");
            for (const std::string& line : first.errors)
                out << "  " << line << "\n";
        }
        // first.log is dereferenced without a check, so first must carry a log, as a result of
        // simulateFirstInstallation does. A disabled log hides the setup.log section but not the
        // error lines above it.
        if (first.log->isDisabled())
            return;
        heading("setup.log of a first installation on a clean machine");
        out << first.log->text();
    }

    SetupContext& context;
    const InstallPlan& plan;
    const SimulatedInstallation& first;
    const std::optional<std::vector<ArchiveEntryInfo>>& archive;
    std::ostringstream out;
};

} // namespace

// Each call builds a fresh Report, so out starts empty every time.
std::string planReport(SetupContext& context, const InstallPlan& plan, const SimulatedInstallation& first,
                       const std::optional<std::vector<ArchiveEntryInfo>>& archive) {
    return Report(context, plan, first, archive).text();
}
