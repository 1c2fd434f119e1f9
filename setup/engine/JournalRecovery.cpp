/*
 * Keeps a registry list of open install journals and, at start, settles the journals whose runs
 * ended without closing them. nameOpenJournal and unnameOpenJournal add and drop one value per
 * journal, named by its path. recoverOpenJournals reads the whole list first. For each journal not
 * in use and not open to change by others, it discards the backups of a committed run or rolls
 * back an uncommitted one, and only then deletes the file and its name.
 */
#include "setup/engine/JournalRecovery.h"

#include "base/system/FileSystem.h"
#include "base/system/FolderSecurity.h"
#include "base/system/JournalFile.h"
#include "base/system/Rollback.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"

#include <windows.h>

namespace {

// All names are read before any is removed, so deleting values during recovery cannot shift the
// enumeration index; a missing key gives an empty list.
std::vector<std::string> namedJournals() {
    std::vector<std::string> paths;
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(kOpenJournalsKey).c_str(), 0, KEY_QUERY_VALUE, key.receive()) !=
        ERROR_SUCCESS) {
        return paths;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[MAX_PATH * 2] = {};
        DWORD length = sizeof name / sizeof name[0];
        // Any failure ends the list, including ERROR_NO_MORE_ITEMS past the last value; the length
        // comes back in characters, without the terminating null.
        if (RegEnumValueW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        paths.push_back(narrow(std::wstring(name, length)));
    }
    return paths;
}

} // namespace

bool nameOpenJournal(const std::string& journalPath) {
    RegistryKey key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, widen(kOpenJournalsKey).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.receive(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const std::wstring path = widen(journalPath);
    // The value's data repeats its name; the size is in bytes and counts the terminating null.
    return RegSetValueExW(key.get(), path.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                          static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void unnameOpenJournal(const std::string& journalPath) {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(kOpenJournalsKey).c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      key.receive()) != ERROR_SUCCESS) {
        return;
    }
    RegDeleteValueW(key.get(), widen(journalPath).c_str());
    DWORD values = 0;
    DWORD subKeys = 0;
    const bool empty = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                        nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                       values == 0 && subKeys == 0;
    // The handle is closed before the key is deleted; a key whose query failed counts as not empty
    // and stays.
    key.reset();
    if (empty) {
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kOpenJournalsKey).c_str());
    }
}

RecoveryOutcome recoverOpenJournals() {
    RecoveryOutcome outcome;
    for (const std::string& path : namedJournals()) {
        if (journalInUse(path)) {
            continue; // another setup program is at work
        }
        std::string folder, name;
        splitPath(path, folder, name);
        // The folder first: where others may add files, a journal missing
        // now may be there when it is read.
        if ((fileExists(folder) && othersCanChangePath(folder)) || (fileExists(path) && othersCanChangePath(path))) {
            outcome.refused.push_back(path);
            continue;
        }
        std::optional<JournalReading> reading = readJournalFile(path);
        // A run killed before its journal's first line reached the disk
        // changed nothing; a file that is no journal names nothing to undo.
        if (reading && reading->recognised) {
            if (reading->committed) {
                Rollback::discardBackups(reading->records);
                ++outcome.completed;
            } else {
                std::vector<UndoStep> failed = Rollback().apply(rollbackSteps(reading->records));
                // The journal file and its name stay, so the next start tries these steps again;
                // the journal counts neither as rolled back nor as completed.
                if (!failed.empty()) {
                    outcome.failed.insert(outcome.failed.end(), failed.begin(), failed.end());
                    continue;
                }
                ++outcome.rolledBack;
            }
        }
        // Also reached by an unreadable or unrecognised file, which is removed and unnamed without
        // being counted.
        removeFile(path);
        unnameOpenJournal(path);
    }
    return outcome;
}
