/*
 * Removes what an upgrade takes from the earlier version: a file, a folder, a registry key or one
 * count of a shared file. Each removal is announced to the journal before it is made, so that
 * undoing the installation restores it. A file is set aside rather than deleted. A folder goes
 * only when it is empty. A key goes only after each of its values has been recorded.
 */
#include "setup/handlers/EarlierRemoval.h"

#include "base/system/RegistryRoots.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "setup/handlers/ChangeSteps.h"
#include "setup/handlers/InUseReplacement.h"
#include "setup/handlers/RegistryChanges.h"

#include <windows.h>

#include <vector>

namespace {

// Either error means nothing is there, which callers count as a removal done.
bool gone(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

bool removeEarlierFile(ChangeJournal& journal, const std::string& path, std::string* setAsideAs) {
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return gone(GetLastError());
    }
    // A folder at a file's path is never removed as a file.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return false;
    }
    std::optional<std::string> backup = setFileAside(journal, Change::FileReplaced, path);
    if (backup && setAsideAs) {
        *setAsideAs = *backup;
    }
    return backup.has_value();
}

FolderRemoval removeEarlierFolder(ChangeJournal& journal, const std::string& path,
                                  const std::function<bool(const std::string&)>& goesAtCommit) {
    const std::wstring wide = widen(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Any other error, such as access denied, leaves the folder in place.
        return gone(GetLastError()) ? FolderRemoval::Gone : FolderRemoval::Kept;
    }
    bool empty = true;
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW((wide + L"\\*").c_str(), &found));
    if (search) {
        do {
            if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) {
                continue;
            }
            // The first entry that does not go at the commit ends the search at once. Entries that
            // do go only mark the folder as not empty.
            if (!goesAtCommit(path + "\\" + narrow(found.cFileName))) {
                return FolderRemoval::Kept; // something of someone else's is in it
            }
            empty = false;
        } while (FindNextFileW(search.get(), &found));
    }
    if (!empty) {
        return FolderRemoval::AfterCommit;
    }
    // RemoveDirectoryW fails on a folder that is no longer empty, which yields Kept after the
    // announcement.
    journal.announce({Change::FolderRemoved, {path}});
    return RemoveDirectoryW(wide.c_str()) ? FolderRemoval::Gone : FolderRemoval::Kept;
}

bool removeEarlierKey(ChangeJournal& journal, RegistryRoot root, const std::string& path) {
    RegistryKey key;
    LONG opened = RegOpenKeyExW(rootKey(root), widen(path).c_str(), 0, KEY_ALL_ACCESS, key.receive());
    // Only a missing key counts as removed; any other failure to open it keeps it.
    if (opened != ERROR_SUCCESS) {
        return opened == ERROR_FILE_NOT_FOUND;
    }
    DWORD subKeys = 0;
    DWORD values = 0;
    DWORD longestName = 0;
    // A key whose facts cannot be read, or that has sub-keys, is kept.
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, &longestName,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
        subKeys > 0) {
        return false;
    }
    // Each value as it is, before the key goes: undoing the removal puts it
    // back.
    std::vector<std::wstring> names;
    for (DWORD index = 0; index < values; ++index) {
        // longestName leaves out the terminating null, hence the +1. On return, length holds the
        // characters written, and the name is trimmed to it.
        std::wstring name(longestName + 1, L'\0');
        DWORD length = longestName + 1;
        if (RegEnumValueW(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) ==
            ERROR_SUCCESS) {
            name.resize(length);
            names.push_back(name);
        }
    }
    for (const std::wstring& name : names) {
        DWORD type = REG_NONE;
        DWORD size = 0;
        // The empty name is the key's default value, which is queried by a null name.
        const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
        // The first call only sizes the data. A value whose size cannot be read is neither
        // announced nor restored later.
        if (RegQueryValueExW(key.get(), valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
            continue;
        }
        std::vector<std::uint8_t> data(size);
        RegQueryValueExW(key.get(), valueName, nullptr, &type, data.data(), &size);
        data.resize(size);
        announceValueBefore(journal, root, path, narrow(name), type, data);
    }
    // KeyRemoved is announced after every value is recorded and before any value is deleted.
    journal.announce({Change::KeyRemoved, {registryRootName(root), path}});
    for (const std::wstring& name : names) {
        RegDeleteValueW(key.get(), name.empty() ? nullptr : name.c_str());
    }
    // The handle is closed before the key itself is deleted.
    key.reset();
    return RegDeleteKeyW(rootKey(root), widen(path).c_str()) == ERROR_SUCCESS;
}

void releaseSharedCount(ChangeJournal& journal, const std::string& path) {
    std::optional<std::uint32_t> count = sharedReferenceCount(path);
    // With no count or a count of 1, nothing is lowered. A count of 3 is recorded durably (it is
    // overwritten) and becomes 2.
    if (!count || *count < 2) {
        return;
    }
    journal.announceDurably({Change::SharedCount, {path, std::to_string(*count)}});
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(kSharedReferencesKey).c_str(), 0, KEY_SET_VALUE, key.receive()) ==
        ERROR_SUCCESS) {
        const DWORD less = *count - 1;
        RegSetValueExW(key.get(), widen(path).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&less), sizeof less);
    }
}
