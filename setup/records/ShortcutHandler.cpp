/*
 * Creates shell links and Internet shortcuts from SHORTCUTS lines through COM. The constructor
 * initializes COM and sets the status line. The destructor clears the status line and releases
 * COM, so all work must happen between the two, on one thread. install expands the link path,
 * makes sure its folder exists, then picks the .lnk or .url maker by the type's first letter. Both
 * makers end in save, which writes the file and logs it. Folders created on the way are logged
 * too.
 */
#include "ShortcutHandler.h"

#include "ShortcutFolderLevels.h"
#include "core/SetupContext.h"
#include "engine/ErrorList.h"
#include "engine/RecordFields.h"
#include "engine/UninstallLog.h"
#include "support/Path.h"

#include <intshcut.h>
#include <objbase.h>
#include <shlobj.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

// Not in every SDK's libraries.
const IID kUniformResourceLocatorA = {0xFBF23B80, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};
const CLSID kInternetShortcut = {0xFBF23B40, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};

std::string field(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : "";
}

bool isDirectory(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

ShortcutHandler::ShortcutHandler(SetupContext& context, UninstallLog& uninstallLog, ErrorList& errors,
                                 HWND statusLine)
    : context(context), uninstallLog(uninstallLog), errors(errors), statusLine(statusLine) {
    // A failed CoInitialize leaves comReady false, so the destructor never uninitializes COM that
    // this object did not set up.
    comReady = SUCCEEDED(CoInitialize(nullptr));
    showStatus("Create shortcuts");
}

ShortcutHandler::~ShortcutHandler() {
    showStatus("");
    if (comReady) {
        CoUninitialize();
    }
}

void ShortcutHandler::showStatus(const char* text) const {
    SendMessageA(statusLine, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

bool ShortcutHandler::install(const std::string& line) {
    std::vector<std::string> fields = splitFields(line);
    std::string type = field(fields, 0);
    std::string linkPath = field(fields, 1);
    // Expansion comes before the empty check, so a path whose variables expand to nothing is
    // refused.
    context.expandVariables(linkPath);
    if (linkPath.empty()) {
        errors.addError("bad format Shortcut record:link path is empty");
        return false;
    }
    std::string folder, name;
    // A missing folder is reported but does not stop the attempt.
    splitPath(linkPath, folder, name);
    if (!makeShortcutFolder(folder)) {
        // The save will normally fail as well, and say so.
        errors.addError("can't make dir for shortcut:", folder);
    }
    // Only the first letter counts: "shell" acts as "s", and an empty type falls to the default
    // branch.
    switch (type.empty() ? '\0' : type[0]) {
    case 's':
        return makeShellLink(fields, linkPath + ".lnk");
    case 'i':
    case 'w':
        return makeInternetShortcut(fields, linkPath + ".url");
    default:
        errors.addError("Unknown link type:", type);
        return false;
    }
}

bool ShortcutHandler::makeShellLink(const std::vector<std::string>& fields, const std::string& path) {
    ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(link.GetAddressOf())))) {
        errors.addError("can't get IShellLink interface");
        return false;
    }
    std::string target = field(fields, 2);
    context.expandVariables(target);
    link->SetPath(target.c_str());
    if (!field(fields, 3).empty()) {
        link->SetArguments(field(fields, 3).c_str());
    }
    if (!field(fields, 4).empty()) {
        // The icon index is applied only together with an icon file.
        link->SetIconLocation(field(fields, 4).c_str(), parseInt(field(fields, 5)));
    }
    if (!field(fields, 6).empty()) {
        link->SetShowCmd(parseInt(field(fields, 6)));
    }
    if (!field(fields, 7).empty()) {
        link->SetWorkingDirectory(field(fields, 7).c_str());
    }
    ComPtr<IPersistFile> file;
    if (FAILED(link.As(&file))) {
        errors.addError("can't get IPersistFile interface");
        return false;
    }
    return save(file.Get(), path);
}

bool ShortcutHandler::makeInternetShortcut(const std::vector<std::string>& fields, const std::string& path) {
    // Every failure here is silent.
    ComPtr<IUniformResourceLocatorA> locator;
    if (FAILED(CoCreateInstance(kInternetShortcut, nullptr, CLSCTX_INPROC_SERVER, kUniformResourceLocatorA,
                                reinterpret_cast<void**>(locator.GetAddressOf())))) {
        return false;
    }
    // Unlike the shell link's target, the URL field is not expanded. The flag lets a URL without a
    // scheme take the default one.
    if (FAILED(locator->SetURL(field(fields, 2).c_str(), IURL_SETURL_FL_USE_DEFAULT_PROTOCOL))) {
        return false;
    }
    ComPtr<IPersistFile> file;
    if (FAILED(locator.As(&file))) {
        return false;
    }
    return save(file.Get(), path);
}

bool ShortcutHandler::save(IPersistFile* file, const std::string& path) {
    wchar_t widePath[MAX_PATH] = {};
    // Paths of MAX_PATH characters or more are refused before conversion, because the wide buffer
    // holds MAX_PATH characters including the NUL. The conversion uses the ANSI code page.
    bool converted = path.size() < MAX_PATH &&
                     MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH) > 0;
    if (!converted || FAILED(file->Save(widePath, FALSE))) {
        errors.addError("can't save shortcut:", path);
        return false;
    }
    // Only shortcuts that were saved reach the uninstall log, and they go under the shortcut
    // category.
    uninstallLog.addEntryIn(FileCategory::ShortcutFile, InstalledFile, path);
    return true;
}

bool ShortcutHandler::makeShortcutFolder(const std::string& folder) {
    if (folder.empty()) {
        return true;
    }
    // A drive-letter path of at most three characters, such as "C:\", is a drive root and counts
    // as present. Longer ones need an existing drive.
    if (folder.size() > 1 && folder[1] == ':') {
        if (folder.size() < 4) {
            return true;
        }
        UINT drive = GetDriveTypeA(folder.substr(0, 2).append("\\").c_str());
        if (drive == DRIVE_UNKNOWN || drive == DRIVE_NO_ROOT_DIR) {
            return false;
        }
    }
    if (isDirectory(folder)) {
        return true;
    }
    // Each level CreateDirectoryA makes is logged. Levels that already exist fail to create and
    // are not logged.
    for (const std::string& level : shortcutFolderLevels(folder)) {
        if (CreateDirectoryA(level.c_str(), nullptr)) {
            uninstallLog.addEntry(CreatedFolder, level);
        }
    }
    // Success depends on the folder existing at the end, not on the creation calls.
    return isDirectory(folder);
}
