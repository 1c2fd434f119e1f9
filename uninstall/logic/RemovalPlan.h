#pragma once

#include "base/log/InstalledLog.h"
#include "base/log/Ownership.h"
#include "base/records/RegistryRecords.h"
#include "base/script/ProgramCommand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the uninstaller knows of the machine before it decides anything.
struct UninstallFacts {
    // Folders that are never removed, nor any folder that holds one of
    // them: the Windows and system folders, Program Files and Common Files,
    // the user profile, every shell folder and its all-users form.
    std::vector<std::string> protectedFolders;
    // The folder the uninstaller was started from, holding setup.log.
    std::string logFolder;
    // The program that unregisters a component: the system folder's
    // regsvr32.exe, by its full path.
    std::string registrationTool;
};

// One thing to undo, in the order it is undone.
struct RemovalStep {
    enum Kind {
        Unregister,    // [REGDLLS]: a component, before its file goes
        SharedFile,    // [SHAREDFILES], [STDFILES]: the shared count goes down first
        File,          // [APPFILES]
        Folder,        // [APPFOLDERS], [APPDIR]: only when empty
        RegistryKey,   // [REGENTRY]: only when no sub-key is left
        RestoreValues, // values set in a key that was there before: back to what they held
        EmptyKey,      // a key made on the way to another: only when it holds nothing
        RestoreIni,    // an INI file's entries back as they were, and the file gone when the product made it
    };
    Kind kind = File;
    std::string target; // a path, or "root,path" for a key
    // Registry keys: the decoded root and path.
    std::optional<RegistryRoot> root;
    std::string keyPath;
    // A component: the command line that unregisters it. A shared
    // component is unregistered by its SharedFile step, and only when its
    // file goes; it has no Unregister step.
    std::string command;
    // False when the target must not be touched, whatever the log says.
    bool allowed = true;
    // A shared file that was there, uncounted, before the product: only the
    // count it raised goes, never the file.
    bool countOnly = false;
    // RestoreValues: each value as it was before the first installation
    // (ValueSet records; an empty type: there was none). RestoreIni: what the
    // installations did to the file, in the order they did it (IniValueSet,
    // with each entry's text before the first of them, IniSectionCreated and
    // IniFileCreated records). Both are undone as the journal's records are.
    std::vector<JournalRecord> values;
};

struct RemovalPlan {
    // BeforeUninstall= of the log, run before anything else.
    std::optional<ProgramCommand> beforeUninstall;
    std::vector<RemovalStep> steps;
};

// The steps in the order they are carried out: components unregistered,
// shared and system files, the application's files, its folders, then its
// registry keys; within a section in the log's order, newest first. An
// application file or component outside the installation's folders (the
// log's folder and the folders the log says it made) is not allowed unless
// the product's record below says the product made it.
//
// With the record of what the product's installations created (a log written
// since there are such records), only that goes: a file, folder, key or
// component the log names that was there before the first installation stays
// (a shared or system file keeps its counting: the last user still decides,
// unless the file was there uncounted, when only the count goes), the record itself
// goes with the log, the values set in keys that were there before get back
// what they held, and the keys the installations made on the way to theirs,
// and the levels above the application data record, go when they are left
// empty; INI entries are put back as they were, and sections and files the
// installations made go when nothing else is in them. Without it, everything the log names goes, as it always has.
RemovalPlan planRemoval(const InstalledLog& log, const UninstallFacts& facts, const Ownership* ownership = nullptr);

// A path the uninstaller may touch at all: absolute and local ("C:\..."),
// without a ".." or "." segment, not a drive root, and none of its parts
// ending in a dot or a blank, naming a stream ("file:stream") or a device
// ("NUL", "COM1.txt"). Short names are made long before (canonicalPath).
bool isSafeLocalPath(const std::string& path);

// Whether a folder may be removed: a safe path that is none of the
// protected folders and holds none of them.
bool mayRemoveFolder(const std::string& folder, const std::vector<std::string>& protectedFolders);

// What to do with a shared or system file given its count of users under
// the system's SharedDLLs key.
enum class SharedFileAction {
    KeepUncounted, // no count: other programs may use it, it stays
    Decrement,     // more users are left: the count goes down, the file stays
    AskToRemove,   // this was the last user: the count goes, and the user decides
};
SharedFileAction sharedFileAction(std::optional<std::uint32_t> count);

// What to do with a file of [APPFILES], which setup counts as shared too
// when its line says so. It is the installation's own, so it goes without a
// question, its count with it, unless other programs still count on it:
// then only the count goes down (and a component is not unregistered).
enum class ApplicationFileAction {
    Remove,  // no count, or this installation's alone
    Release, // more users are left: the count goes down, the file stays
};
ApplicationFileAction applicationFileAction(std::optional<std::uint32_t> count);

// How a run of the uninstaller ended, as its exit code.
enum UninstallExitCode {
    AllRemoved = 0,
    CancelledByUser = 1,
    LogMissingOrRefused = 2,
    ItemsLeft = 3,
    RestartNeeded = 4,
    LogUnprotected = 5, // others than administrators may change the log or its folder: nothing was changed
};

// Items left win over a pending restart: the user must look at them.
UninstallExitCode uninstallExitCode(bool itemsLeft, bool restartNeeded);
