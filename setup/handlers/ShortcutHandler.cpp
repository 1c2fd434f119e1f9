/*
 * Makes shortcuts. install checks the link path and makes the shortcut folder. That step announces
 * each missing level to the journal and logs the levels it creates. It then builds a shell link or
 * Internet shortcut object and hands its IPersistFile to save. save announces a new shortcut, or
 * sets an existing one aside, then writes the file. If the write fails, it puts the old file back.
 * Otherwise it logs the path as a shortcut file in the uninstall log.
 */
#include "setup/handlers/ShortcutHandler.h"

#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/records/ShortcutFolderLevels.h"
#include "base/system/WideText.h"
#include "setup/handlers/ChangeSteps.h"

#include <intshcut.h>
#include <objbase.h>
#include <shlobj.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

// Not in every SDK's libraries.
const IID kUniformResourceLocatorW = {0xCABB0DA0, 0xDA57, 0x11CF, {0x99, 0x74, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x62}};
const CLSID kInternetShortcut = {0xFBF23B40, 0xE3F0, 0x101B, {0x84, 0x88, 0x00, 0xAA, 0x00, 0x3E, 0x56, 0xF8}};

// A path that does not exist is not a directory.
bool isDirectory(const std::string& path) {
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

ShortcutHandler::ShortcutHandler(ChangeJournal& journal, UninstallLog& uninstallLog, ErrorList& errors)
    : journal(journal), uninstallLog(uninstallLog), errors(errors) {}

bool ShortcutHandler::install(const ShortcutRecord& record) {
    if (record.linkPath.empty()) {
        errors.addError(kEmptyLinkPathError);
        return false;
    }
    // A folder failure is listed but the shortcut is still attempted.
    if (!makeShortcutFolder(record.folder)) {
        // The save will normally fail as well, and say so.
        errors.addError(shortcutFolderError(record));
    }
    switch (record.kind) {
    case ShortcutRecord::ShellLink:
        return makeShellLink(record);
    case ShortcutRecord::InternetShortcut:
        return makeInternetShortcut(record);
    case ShortcutRecord::UnknownKind:
        break;
    }
    errors.addError(unknownShortcutKindError(record));
    return false;
}

bool ShortcutHandler::makeShellLink(const ShortcutRecord& record) {
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.GetAddressOf())))) {
        errors.addError("can't get IShellLink interface");
        return false;
    }
    link->SetPath(widen(record.target).c_str());
    // Empty fields leave the link's own defaults; the show command is set only when the record has
    // one.
    if (!record.arguments.empty()) {
        link->SetArguments(widen(record.arguments).c_str());
    }
    if (!record.iconFile.empty()) {
        link->SetIconLocation(widen(record.iconFile).c_str(), record.iconIndex);
    }
    if (record.showCommand) {
        link->SetShowCmd(*record.showCommand);
    }
    if (!record.workingFolder.empty()) {
        link->SetWorkingDirectory(widen(record.workingFolder).c_str());
    }
    ComPtr<IPersistFile> file;
    // Asks the same link object for its IPersistFile interface.
    if (FAILED(link.As(&file))) {
        errors.addError("can't get IPersistFile interface");
        return false;
    }
    return save(file.Get(), record);
}

bool ShortcutHandler::makeInternetShortcut(const ShortcutRecord& record) {
    ComPtr<IUniformResourceLocatorW> locator;
    ComPtr<IPersistFile> file;
    // A shortcut to no address leads nowhere: it is not made.
    if (record.target.empty() ||
        FAILED(CoCreateInstance(kInternetShortcut, nullptr, CLSCTX_INPROC_SERVER, kUniformResourceLocatorW,
                                reinterpret_cast<void**>(locator.GetAddressOf()))) ||
        FAILED(locator->SetURL(widen(record.target).c_str(), IURL_SETURL_FL_USE_DEFAULT_PROTOCOL)) ||
        FAILED(locator.As(&file))) {
        // Any of the four steps failing lists the same error; the short-circuit means the locator
        // is used only once it was created.
        errors.addError(cannotSaveShortcutError(record));
        return false;
    }
    return save(file.Get(), record);
}

bool ShortcutHandler::save(IPersistFile* file, const ShortcutRecord& record) {
    const std::string& path = record.file;
    const std::wstring widePath = widen(path);
    // Checked before the journal is touched: a 260-character path is rejected, a 259-character one
    // goes on.
    if (widePath.size() >= MAX_PATH) {
        errors.addError(cannotSaveShortcutError(record));
        return false;
    }
    std::optional<std::string> backup;
    if (GetFileAttributesW(widePath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        // The existing shortcut is moved aside as ShortcutReplaced, so it can be restored.
        backup = setFileAside(journal, Change::ShortcutReplaced, path);
        if (!backup) {
            errors.addError(cannotSaveShortcutError(record));
            return false;
        }
    } else {
        journal.announce({Change::ShortcutCreated, {path}});
    }
    // FALSE tells the object to save a copy to this path without making it the object's current
    // file.
    if (FAILED(file->Save(widePath.c_str(), FALSE))) {
        if (backup) {
            putFileBack(*backup, path);
        }
        errors.addError(cannotSaveShortcutError(record));
        return false;
    }
    // Logged only after a successful save.
    uninstallLog.addEntryIn(FileCategory::ShortcutFile, InstalledFile, path);
    return true;
}

bool ShortcutHandler::makeShortcutFolder(const std::string& folder) {
    if (folder.empty()) {
        return true;
    }
    // A drive-letter path shorter than 4 characters, as "C:" or "C:\", counts as done; for
    // "D:\Apps" the drive checked is "D:\".
    if (folder.size() > 1 && folder[1] == ':') {
        if (folder.size() < 4) {
            return true;
        }
        UINT drive = GetDriveTypeW(widen(folder.substr(0, 2).append("\\")).c_str());
        if (drive == DRIVE_UNKNOWN || drive == DRIVE_NO_ROOT_DIR) {
            return false;
        }
    }
    // An existing folder announces nothing.
    if (isDirectory(folder)) {
        return true;
    }
    for (const std::string& level : shortcutFolderLevels(folder)) {
        // Only a name that is not there is announced: the journal never
        // names a folder (or file) of someone else's.
        if (GetFileAttributesW(widen(level).c_str()) != INVALID_FILE_ATTRIBUTES) {
            // A name already taken, even by a file, is left alone.
            continue;
        }
        journal.announce({Change::FolderCreated, {level}});
        if (CreateDirectoryW(widen(level).c_str(), nullptr)) {
            // Logged only when the folder was really made; the announcement comes first either
            // way.
            uninstallLog.addEntry(CreatedFolder, level);
        }
    }
    // The answer is whether the folder is now a directory, so a level that could not be made gives
    // false.
    return isDirectory(folder);
}
