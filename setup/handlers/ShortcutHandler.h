#pragma once

#include "base/records/ShortcutRecord.h"
#include "base/system/ComInitialization.h"
#include "setup/handlers/ChangeJournal.h"

#include <objidl.h>
#include <windows.h>

#include <string>

class ErrorList;
class UninstallLog;

// Carries out the lines of SHORTCUTS: shell links (.lnk) and Internet
// shortcuts (.url), made through the shell's objects. Works with COM on the
// installer thread between construction and destruction. A shortcut that is
// there already is set aside, not overwritten, until the installation is
// committed or undone.
class ShortcutHandler {
public:
    ShortcutHandler(ChangeJournal& journal, UninstallLog& uninstallLog, ErrorList& errors);
    ShortcutHandler(const ShortcutHandler&) = delete;
    ShortcutHandler& operator=(const ShortcutHandler&) = delete;

    bool install(const ShortcutRecord& record);

    // Makes sure the folder exists, creating and logging the missing levels.
    // False for a drive that does not exist.
    bool makeShortcutFolder(const std::string& folder);

private:
    bool makeShellLink(const ShortcutRecord& record);
    bool makeInternetShortcut(const ShortcutRecord& record);
    bool save(IPersistFile* file, const ShortcutRecord& record);

    ChangeJournal& journal;
    UninstallLog& uninstallLog;
    ErrorList& errors;
    ComInitialization com;
};
