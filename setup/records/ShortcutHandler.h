#pragma once

#include "engine/RecordHandler.h"

#include <windows.h>
#include <objidl.h>

#include <string>
#include <vector>

class ErrorList;
class SetupContext;
class UninstallLog;

// Carries out the lines of SHORTCUTS:
// "type,link path,target,arguments,icon file,icon index,show command,folder".
// Type "s" makes a shell link (.lnk), "i" or "w" an Internet shortcut (.url).
// Fields hold no escaped commas. Link path and target are expanded once more.
// Works with COM on the installer thread between construction and
// destruction.
class ShortcutHandler : public RecordHandler {
public:
    ShortcutHandler(SetupContext& context, UninstallLog& uninstallLog, ErrorList& errors, HWND statusLine);
    ~ShortcutHandler() override;
    ShortcutHandler(const ShortcutHandler&) = delete;
    ShortcutHandler& operator=(const ShortcutHandler&) = delete;

    bool install(const std::string& line) override;

    // Makes sure the folder exists, creating and logging the missing levels.
    // False for a drive that does not exist.
    bool makeShortcutFolder(const std::string& folder);

private:
    bool makeShellLink(const std::vector<std::string>& fields, const std::string& path);
    bool makeInternetShortcut(const std::vector<std::string>& fields, const std::string& path);
    bool save(IPersistFile* file, const std::string& path);
    void showStatus(const char* text) const;

    SetupContext& context;
    UninstallLog& uninstallLog;
    ErrorList& errors;
    HWND statusLine;
    bool comReady = false;
};
