/*
 * Replays an install plan against an imagined machine, without touching the real system, to
 * predict what a first installation writes to its uninstall log and its error lines. Simulation
 * walks the plan in the installer's order: each file group's folders then files, then registry
 * records, file types and shortcuts, and, unless the plan is an imitation, the Add/Remove Programs
 * and application-data keys. At each step it asks SimulatedMachine whether a folder, key or
 * archive entry exists. SimulatedMachine layers what the run has created on top of a MachineState,
 * which cleanMachine can build from the system's known folders and standard keys. Folder and key
 * names are compared case-insensitively, for ASCII letters only.
 */
#include "setupkit/preview/FirstInstallationSimulation.h"

#include "base/log/ErrorList.h"
#include "base/records/FolderCreation.h"
#include "base/records/ShortcutFolderLevels.h"

#include <set>

namespace {

// Folds only ASCII A to Z, so other letters still compare case-sensitively; the result is the form
// stored in the created-folder and created-key sets.
std::string lowered(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

// Everything before the last backslash, or empty when there is none: "C:\A\B" gives "C:\A", "C:\A"
// gives "C:", and "C:" gives "", which createFolder treats as having no parent.
std::string parentOf(const std::string& path) {
    std::string::size_type cut = path.rfind('\\');
    return cut == std::string::npos ? "" : path.substr(0, cut);
}

// True for "C:" and "C:\" only; the first character is not checked, and the size test runs first
// so path[1] is always in range.
bool isDriveRoot(const std::string& path) {
    return (path.size() == 2 || (path.size() == 3 && path[2] == '\\')) && path[1] == ':';
}

// The machine as the installation changes it.
class SimulatedMachine {
public:
    // Keeps a reference to before, so that MachineState must outlive this object; its callbacks
    // may be empty, and each use below tests them first.
    explicit SimulatedMachine(const MachineState& before) : before(before) {}

    // A drive root always exists; otherwise a folder exists if this run made it (compared lowered)
    // or the starting state reports it, which is asked with the folder's original case.
    bool folderExists(const std::string& folder) const {
        return isDriveRoot(folder) || made.count(lowered(folder)) != 0 ||
               (before.folderExists && before.folderExists(folder));
    }

    enum class Creation { Created, Exists, Failed };
    // What CreateDirectory would do: a folder needs its parent.
    Creation createFolder(const std::string& folder) {
        if (folder.empty()) {
            return Creation::Failed;
        }
        if (folderExists(folder)) {
            return Creation::Exists;
        }
        // Only one level is made per call: for "C:\A\B" with only "C:" present, the parent "C:\A"
        // is missing and the result is Failed, so callers must walk the levels from the top down.
        std::string parent = parentOf(folder);
        if (parent.empty() || !folderExists(parent)) {
            return Creation::Failed;
        }
        made.insert(lowered(folder));
        return Creation::Created;
    }

    // Keys made in this run are matched by root and lowered path; before.keyExists, when set,
    // decides the rest.
    bool keyExists(RegistryRoot root, const std::string& key) const {
        return madeKeys.count(keyName(root, key)) != 0 || (before.keyExists && before.keyExists(root, key));
    }
    void makeKey(RegistryRoot root, const std::string& key) { madeKeys.insert(keyName(root, key)); }

    // With no entryInArchive callback every entry counts as present, so a plan can be simulated
    // without any archive.
    bool entryInArchive(const std::string& entry) const {
        return !before.entryInArchive || before.entryInArchive(entry);
    }

private:
    // Prefixing the root's integer value keeps equal paths under different roots apart, and
    // lowering the path makes "Software\X" and "SOFTWARE\x" one key.
    static std::string keyName(RegistryRoot root, const std::string& key) {
        return std::to_string(static_cast<int>(root)) + "," + lowered(key);
    }

    const MachineState& before;
    std::set<std::string> made;
    std::set<std::string> madeKeys;
};

// run() moves the log into its result, so each Simulation object is run once.
class Simulation {
public:
    // errors is built from log.get(), which works only because log is declared before errors and
    // so is initialized first; reordering these members would hand ErrorList a null pointer.
    Simulation(const InstallPlan& plan, const MachineState& machine)
        : plan(plan), machine(machine), log(std::make_unique<UninstallLog>(plan.uninstallLog)),
          errors(plan.applicationFolder, log.get()) {}

    // The order of these loops matters: a value record needs its key to exist already, and a
    // file's target folder may come from an earlier folder record, so changing the order changes
    // both the log and the errors.
    SimulatedInstallation run() {
        for (const FileGroupPlan& group : plan.fileGroups) {
            // Each group's folders and files are logged under that group's category, which is set
            // before either loop runs.
            log->setCategory(group.category);
            for (const FolderRecord& record : group.folders.records) {
                makeFolders(record);
            }
            for (const FileRecord& record : group.files.records) {
                installFile(record);
            }
        }
        for (const RegistryRecord& record : plan.registryEntries.records) {
            installRegistry(record, false);
        }
        for (const FileTypeRecord& record : plan.fileTypes.records) {
            registerFileType(record);
        }
        for (const ShortcutRecord& record : plan.shortcuts.records) {
            makeShortcut(record);
        }
        // Application-data keys are made and logged under HKLM unconditionally, with no test of
        // whether they already existed, unlike installRegistry.
        if (!plan.imitation) {
            for (const RegistryRecord& record : plan.addRemovePrograms) {
                installRegistry(record, true);
            }
            for (const std::string& key : plan.applicationData.keys) {
                machine.makeKey(RegistryRoot::LocalMachine, key);
                log->addEntry(RegistryKeyEntry, "HKLM," + key);
            }
        }
        SimulatedInstallation result;
        result.errors = errors.lines();
        // recordWrittenFile is called only when at least one error line exists, and only after the
        // lines have been copied into the result.
        if (!result.errors.empty()) {
            errors.recordWrittenFile();
        }
        result.log = std::move(log);
        return result;
    }

private:
    // Invalid folder records are skipped without an error line. The callback logs each level the
    // walk newly creates, and returns false for a level that already exists or fails.
    void makeFolders(const FolderRecord& record) {
        if (!record.valid) {
            return;
        }
        createFolderLevels(record.folder, [this](const std::string& level) {
            if (machine.createFolder(level) != SimulatedMachine::Creation::Created) {
                return false;
            }
            log->addEntry(CreatedFolder, level);
            return true;
        });
    }

    // Short-circuiting matters here: an invalid record never tries to create folders, and the
    // archive is consulted only once the target folder is in place. Every one of these failures
    // gives the same error line.
    void installFile(const FileRecord& record) {
        if (!record.valid || !createTargetFolder(record.targetFolder()) || !machine.entryInArchive(record.entry)) {
            errors.addError(cannotInstallFileError(record));
            return;
        }
        // NotLoggedFlag suppresses both entries; a registered component is logged after its file.
        if (!(record.flags & NotLoggedFlag)) {
            log->addEntry(InstalledFile, record.target);
        }
        if ((record.flags & RegisterComponentFlag) && !(record.flags & NotLoggedFlag)) {
            log->addEntry(RegisteredComponent, record.target);
        }
    }

    // Only the target's own folder is logged, and only when it was made.
    bool createTargetFolder(const std::string& folder) {
        // last starts as Failed, so a walk that tries no level is not taken to mean an existing
        // folder.
        SimulatedMachine::Creation last = SimulatedMachine::Creation::Failed;
        bool created = createFolderLevels(folder, [&](const std::string& level) {
            last = machine.createFolder(level);
            return last == SimulatedMachine::Creation::Created;
        });
        if (created) {
            log->addEntry(CreatedFolder, folder);
            return true;
        }
        // A failed walk still counts as a usable folder when the last level it tried was already
        // there, as for a target folder the machine already has.
        return last == SimulatedMachine::Creation::Exists;
    }

    // logAllKeys is true only for Add/Remove Programs records, whose keys are logged even when
    // they existed before.
    void installRegistry(const RegistryRecord& record, bool logAllKeys) {
        if (!record.root) {
            errors.addError(invalidRootError(record));
            return;
        }
        switch (record.kind) {
        case RegistryRecord::Key: {
            // created must be read before makeKey, since the key always exists afterwards.
            bool created = !machine.keyExists(*record.root, record.path);
            machine.makeKey(*record.root, record.path);
            if (created || logAllKeys) {
                log->addEntry(RegistryKeyEntry, record.logEntry());
            }
            return;
        }
        case RegistryRecord::Value: {
            RegistryData data;
            // A value writes no log entry. It yields an error only when its key is missing, or
            // when both type and data are given and convertRegistryData rejects them; an empty
            // type or empty data counts as writable.
            bool written = machine.keyExists(*record.root, record.path) &&
                           (record.valueType.empty() || record.data.empty() ||
                            convertRegistryData(record.valueType, record.data, data));
            if (!written) {
                errors.addError(cannotCreateValueError(record));
            }
            return;
        }
        // UnknownKind, and any kind value not handled above, reaches the invalid-kind error after
        // the switch.
        case RegistryRecord::UnknownKind:
            break;
        }
        errors.addError(invalidKindError(record));
    }

    void registerFileType(const FileTypeRecord& record) {
        if (!record.valid) {
            errors.addError(invalidFileTypeError(record));
            return;
        }
        // Only the extension key is tested, not its subkeys, and finding it is not an error.
        if (machine.keyExists(RegistryRoot::ClassesRoot, record.extension)) {
            return; // an association the machine has is left alone
        }
        // Every key is logged as new, without testing whether it already existed.
        for (const ClassesKey& key : fileTypeKeys(record)) {
            machine.makeKey(RegistryRoot::ClassesRoot, key.path);
            log->addEntry(RegistryKeyEntry, "HKCR," + key.path);
        }
    }

    // An empty link path stops before anything else, so no folder is made. A folder failure is
    // reported but does not stop the record. An unknown kind is reported only after the folder
    // attempt, so its folders may already be logged.
    void makeShortcut(const ShortcutRecord& record) {
        if (record.linkPath.empty()) {
            errors.addError(kEmptyLinkPathError);
            return;
        }
        if (!makeShortcutFolder(record.folder)) {
            errors.addError(shortcutFolderError(record));
        }
        if (record.kind == ShortcutRecord::UnknownKind) {
            errors.addError(unknownShortcutKindError(record));
            return;
        }
        // Only a ShellLink gets an error for a missing folder; other kinds are dropped silently.
        // An empty folder skips this test, and the shortcut is logged.
        if (!machine.folderExists(record.folder) && !record.folder.empty()) {
            if (record.kind == ShortcutRecord::ShellLink) {
                errors.addError(cannotSaveShortcutError(record));
            }
            return;
        }
        // Logged under the shortcut category explicitly, whatever the current group's category is.
        log->addEntryIn(FileCategory::ShortcutFile, InstalledFile, record.file);
    }

    bool makeShortcutFolder(const std::string& folder) {
        // An empty folder, or a drive spec shorter than four characters such as "C:" or "C:\",
        // needs no creation. Unlike createTargetFolder, every level created here is logged, and
        // success is judged by whether the folder exists afterwards, not by the walk.
        if (folder.empty() || (folder.size() > 1 && folder[1] == ':' && folder.size() < 4)) {
            return true;
        }
        if (machine.folderExists(folder)) {
            return true;
        }
        for (const std::string& level : shortcutFolderLevels(folder)) {
            if (machine.createFolder(level) == SimulatedMachine::Creation::Created) {
                log->addEntry(CreatedFolder, level);
            }
        }
        return machine.folderExists(folder);
    }

    const InstallPlan& plan;
    SimulatedMachine machine;
    std::unique_ptr<UninstallLog> log;
    ErrorList errors;
};

// Keys every Windows has, below the roots the scripts write to.
const char* const kStandardKeys[][2] = {
    {"HKLM", "SOFTWARE"},
    {"HKLM", "SOFTWARE\\Classes"},
    {"HKLM", "SOFTWARE\\Microsoft"},
    {"HKLM", "SOFTWARE\\Microsoft\\Windows"},
    {"HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"},
    {"HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"},
    {"HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs"},
    {"HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
    {"HKLM", "SYSTEM"},
    {"HKCU", "Software"},
    {"HKCU", "Software\\Classes"},
    {"HKCU", "Software\\Microsoft"},
    {"HKCU", "Software\\Microsoft\\Windows"},
    {"HKCU", "Software\\Microsoft\\Windows\\CurrentVersion"},
    {"HKCU", "Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
    {"HKU", ".DEFAULT"},
};

// File types every Windows knows.
const char* const kStandardExtensions[] = {".bat", ".bmp",  ".cmd", ".com", ".dll", ".exe", ".gif",
                                           ".htm", ".html", ".ico", ".ini", ".jpg", ".lnk", ".png",
                                           ".reg", ".rtf",  ".txt", ".url", ".wav", ".xml", ".zip"};

// True when folder is of itself or one of its ancestors, case-insensitively and ignoring trailing
// backslashes. "C:\Program Files" against "C:\Program Files\Common Files" gives true, but
// "C:\Prog" gives false, since the next character of of must be a backslash. An empty folder or an
// empty of never matches.
bool isAncestorOrSelf(const std::string& folder, const std::string& of) {
    std::string a = lowered(folder);
    std::string b = lowered(of);
    while (!b.empty() && b.back() == '\\') {
        b.pop_back();
    }
    while (!a.empty() && a.back() == '\\') {
        a.pop_back();
    }
    return !a.empty() && (a == b || (b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '\\'));
}

} // namespace

// Each known folder makes itself and every folder above it exist, but nothing below it.
MachineState cleanMachine(const SystemFacts& facts) {
    const SystemFolders& f = facts.folders;
    std::vector<std::string> folders = {f.programFiles,
                                        f.commonFiles,
                                        f.windows,
                                        f.system,
                                        f.temp,
                                        f.desktop,
                                        f.startUp,
                                        f.startMenu,
                                        f.startMenuPrograms,
                                        f.commonDesktop,
                                        f.commonStartUp,
                                        f.commonStartMenu,
                                        f.commonStartMenuPrograms,
                                        facts.moduleFolder};
    MachineState state;
    // folders is captured by copy, so the returned state does not depend on facts once this
    // function returns.
    state.folderExists = [folders](const std::string& folder) {
        for (const std::string& known : folders) {
            if (isAncestorOrSelf(folder, known)) {
                return true;
            }
        }
        return false;
    };
    // For HKCR only the listed extensions exist, matched whole after lowering: ".TXT" exists, but
    // ".txt\shell" does not. Under other roots only the kStandardKeys entries exist.
    // entryInArchive is left empty, so every archive entry is taken as present.
    state.keyExists = [](RegistryRoot root, const std::string& key) {
        if (root == RegistryRoot::ClassesRoot) {
            for (const char* extension : kStandardExtensions) {
                if (lowered(key) == extension) {
                    return true;
                }
            }
            return false;
        }
        for (const auto& standard : kStandardKeys) {
            if (registryRootOf(standard[0]) == root && lowered(key) == lowered(standard[1])) {
                return true;
            }
        }
        return false;
    };
    return state;
}

// Each call builds a fresh Simulation, so folders and keys created in one simulation never carry
// over to the next.
SimulatedInstallation simulateFirstInstallation(const InstallPlan& plan, const MachineState& machine) {
    return Simulation(plan, machine).run();
}
