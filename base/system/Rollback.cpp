/*
 * Carries out the undo steps of an installation on files, folders, registry keys and values, INI
 * files and the moves pending for a restart. It also discards backups that are no longer needed.
 * apply runs every step through undo, calls afterStep after each one, then tries the failed steps
 * once more after a short pause. undo chooses by the step's kind and reads its arguments by
 * position from fields. Most helpers that remove something count a target that is already gone as
 * success.
 */
#include "base/system/Rollback.h"

#include "base/journal/PendingMoves.h"
#include "base/records/FileRecords.h"
#include "base/records/RegistryRecords.h"
#include "base/system/FileSystem.h"
#include "base/system/Process.h"
#include "base/system/RegistryRoots.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"
#include "base/text/Utf8.h"

#include <windows.h>

namespace {

// Value names under this key are file paths, and their data are DWORD use counts.
constexpr const wchar_t* kSharedKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
constexpr const wchar_t* kSessionManager = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
// A REG_MULTI_SZ of source and target pairs that the system carries out at the next start.
constexpr const wchar_t* kPendingMoves = L"PendingFileRenameOperations";

// The pause before the single retry in apply.
constexpr DWORD kSecondTryPause = 200; // ms

// A missing file and a missing folder along its path both count as already gone.
bool gone(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The old file goes back over the new one. Without a backup the run never
// set the old file aside: it is still in its place.
bool restoreFile(const std::string& path, const std::string& backup) {
    const std::wstring wideBackup = widen(backup);
    // Only a backup that does not exist counts as done. Any other error, such as denied access,
    // fails the step so that apply tries it again.
    if (GetFileAttributesW(wideBackup.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return gone(GetLastError());
    }
    // Clears a read-only flag, which would make the replacing move fail. The result is ignored
    // because the new file may not be there.
    SetFileAttributesW(widen(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    return MoveFileExW(wideBackup.c_str(), widen(path).c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

// A folder the run made goes when nothing is in it; what another program
// put there since keeps it.
bool removeFolder(const std::string& path) {
    return RemoveDirectoryW(widen(path).c_str()) || gone(GetLastError()) || GetLastError() == ERROR_DIR_NOT_EMPTY;
}

// The system key for a root's name. A name registryRootOf does not know gives none, and the step
// then fails.
std::optional<HKEY> rootOf(const std::string& name) {
    std::optional<RegistryRoot> root = registryRootOf(name);
    if (!root) {
        return std::nullopt;
    }
    return rootKey(*root);
}

bool setSharedCount(const std::string& path, const std::string& count) {
    RegistryKey key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSharedKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.receive(),
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // count is the old count as decimal text: "3" writes the DWORD 3.
    const DWORD value = static_cast<DWORD>(std::stoul(count));
    return RegSetValueExW(key.get(), widen(path).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

bool removeValue(HKEY root, const std::wstring& path, const std::wstring& name) {
    RegistryKey key;
    // A key that does not exist holds no value, so the value counts as removed.
    LONG opened = RegOpenKeyExW(root, path.c_str(), 0, KEY_SET_VALUE, key.receive());
    if (opened != ERROR_SUCCESS) {
        return opened == ERROR_FILE_NOT_FOUND;
    }
    // An empty name stands for the key's default value, which RegDeleteValueW takes as null.
    LONG status = RegDeleteValueW(key.get(), name.empty() ? nullptr : name.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// Fields hold the root, key path, value name, the value's type as decimal and its data as hex. The
// key is created again if it went missing.
bool restoreValue(HKEY root, const UndoStep& step) {
    RegistryKey key;
    if (RegCreateKeyExW(root, widen(step.fields[1]).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.receive(),
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const std::wstring name = widen(step.fields[2]);
    const std::vector<std::uint8_t> data = dataOfHex(step.fields[4]);
    return RegSetValueExW(key.get(), name.empty() ? nullptr : name.c_str(), 0,
                          static_cast<DWORD>(std::stoul(step.fields[3])), data.data(),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

// A key the run made goes with the values the run left in it; one that holds
// a key of someone else's stays.
bool removeKey(HKEY root, const std::string& path) {
    // A key that is already gone counts as removed.
    LONG status = RegDeleteKeyW(root, widen(path).c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// An INI file the run made goes when no entry is left in it.
bool removeIniFile(const std::string& file) {
    // Flushes what the profile functions may still hold of it.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, widen(file).c_str());
    // A file that cannot be read is left where it is, and the step counts as done.
    std::optional<std::string> text = readWholeFile(file);
    if (!text) {
        return true;
    }
    // Any '=' means an entry is left, such as "a=1", so the file stays. A file of section headers
    // and blank lines only is removed.
    if (text->find('=') != std::string::npos) {
        return true;
    }
    return removeFile(file);
}

// A section the run made goes when no entry is left in it.
bool removeIniSection(const std::string& file, const std::string& section) {
    const std::wstring wideFile = widen(file);
    const std::wstring wideSection = widen(section);
    // Four characters are enough to tell whether the section holds any entry. A positive count
    // means at least one entry is left, so the section stays.
    wchar_t keys[4] = {};
    if (GetPrivateProfileSectionW(wideSection.c_str(), keys, 4, wideFile.c_str()) > 0) {
        return true;
    }
    // A null entry name deletes the whole section. A file that is gone counts as done.
    return WritePrivateProfileStringW(wideSection.c_str(), nullptr, nullptr, wideFile.c_str()) != FALSE ||
           gone(GetLastError());
}

// Takes the source out of the moves pending for a restart, then deletes the source file itself.
bool withdrawRestartMove(const std::string& source) {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.receive()) !=
        ERROR_SUCCESS) {
        return false;
    }
    DWORD size = 0;
    DWORD type = REG_MULTI_SZ;
    // When no moves are pending there is nothing to withdraw, and only the file is deleted.
    if (RegQueryValueExW(key.get(), kPendingMoves, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return removeFile(source);
    }
    // The first query gave the size in bytes. The buffer holds that many bytes as UTF-16 units and
    // is cut to the size the second query reports.
    std::u16string data(size / sizeof(char16_t), u'\0');
    RegQueryValueExW(key.get(), kPendingMoves, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    data.resize(size / sizeof(char16_t));
    std::vector<std::u16string> strings = pendingMoveStrings(data);
    // A source that is not valid UTF-8 is searched for as the empty text.
    const std::u16string wideSource = utf8::toUtf16(source).value_or(u"");
    // The value is rewritten only when an entry was withdrawn. When no pairs remain, the value is
    // deleted rather than left empty.
    if (withdrawPendingMove(strings, wideSource) > 0) {
        LONG status;
        if (strings.empty()) {
            status = RegDeleteValueW(key.get(), kPendingMoves);
        } else {
            const std::u16string multi = pendingMoveMultiString(strings);
            status =
                RegSetValueExW(key.get(), kPendingMoves, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi.data()),
                               static_cast<DWORD>(multi.size() * sizeof(char16_t)));
        }
        if (status != ERROR_SUCCESS) {
            return false;
        }
    }
    // The new file that waited for the restart goes too.
    return removeFile(source);
}

// A file changed in place (an INI file) gets back the time it had, after
// its content is back.
bool restoreFileTime(const std::string& path, const std::string& ticks) {
    // Only attribute writing is asked for, and reading and writing are shared, so another program
    // that has the file open for either does not block the step.
    FileHandle file(CreateFileW(widen(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return gone(GetLastError());
    }
    // ticks is the FILETIME as one decimal 64-bit number. 0x01D0000000000005 splits into low
    // 0x00000005 and high 0x01D00000. Only the last-write time is set.
    const unsigned long long value = std::stoull(ticks);
    FILETIME time = {static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
    return SetFileTime(file.get(), nullptr, nullptr, &time) != FALSE;
}

} // namespace

// Deletes each backup the records no longer need. A backup that cannot be deleted now is queued
// for deletion at restart. The result is true when any backup was queued, so the caller knows a
// restart is needed to finish.
bool Rollback::discardBackups(const std::vector<JournalRecord>& records) {
    bool waiting = false;
    for (const std::string& backup : backupsToDiscard(records)) {
        if (!removeFile(backup) && MoveFileExW(widen(backup).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
            waiting = true;
        }
    }
    return waiting;
}

// Runs every step in order even after a failure, and calls afterStep only after the first attempt
// at each step. It returns the steps that failed twice; an empty result means all were undone.
std::vector<UndoStep> Rollback::apply(const std::vector<UndoStep>& steps, const std::function<void()>& afterStep) {
    std::vector<UndoStep> failed;
    for (const UndoStep& step : steps) {
        if (!undo(step)) {
            failed.push_back(step);
        }
        if (afterStep) {
            afterStep();
        }
    }
    if (failed.empty()) {
        return failed;
    }
    // A step can fail for a moment: a file another program holds open
    // briefly, a registration tool that did not start on a busy machine.
    // Once the others are done, each gets one more try, in the same order.
    Sleep(kSecondTryPause);
    std::vector<UndoStep> stillFailed;
    for (const UndoStep& step : failed) {
        if (!undo(step)) {
            stillFailed.push_back(step);
        }
    }
    return stillFailed;
}

bool Rollback::undo(const UndoStep& step) {
    const std::vector<std::string>& f = step.fields;
    // Each kind reads its own fields by position. Registry kinds start with the root's name in
    // f[0].
    switch (step.kind) {
    case UndoStep::RemoveFile:
        return removeFile(f[0]);
    case UndoStep::RestoreFile:
        return restoreFile(f[0], f[1]);
    case UndoStep::RemoveFolder:
        return removeFolder(f[0]);
    case UndoStep::SetSharedCount:
        return setSharedCount(f[0], f[1]);
    case UndoStep::RemoveSharedCount:
        return removeValue(HKEY_LOCAL_MACHINE, kSharedKey, widen(f[0]));
    case UndoStep::Unregister: {
        // A file that no longer exists has nothing to unregister.
        if (!fileExists(f[0].c_str()))
            return true;
        ProgramStart start;
        // The tool's command is built from both fields and runs hidden. With no stop event, the
        // wait lasts until the tool ends.
        start.command = unregistrationCommand(f[1], f[0]);
        start.showCommand = SW_HIDE;
        StartedProgram tool = startProgram(start);
        // Only a tool that started, ended and exited with 0 counts. If the handle is empty,
        // waitForProcess reports it ended but exitCodeOf gives none, so the step fails.
        return tool.started && waitForProcess(tool.process) && exitCodeOf(tool.process) == 0u;
    }
    case UndoStep::RemoveKey: {
        std::optional<HKEY> root = rootOf(f[0]);
        return root && removeKey(*root, f[1]);
    }
    case UndoStep::RestoreValue: {
        std::optional<HKEY> root = rootOf(f[0]);
        return root && restoreValue(*root, step);
    }
    case UndoStep::RemoveValue: {
        std::optional<HKEY> root = rootOf(f[0]);
        return root && removeValue(*root, widen(f[1]), widen(f[2]));
    }
    case UndoStep::RestoreIniValue:
        // Writes f[3] as entry f[2] of section f[1] in the file f[0].
        return WritePrivateProfileStringW(widen(f[1]).c_str(), widen(f[2]).c_str(), widen(f[3]).c_str(),
                                          widen(f[0]).c_str()) != FALSE;
    case UndoStep::RemoveIniValue:
        // Always true, whether or not the entry was there to remove.
        WritePrivateProfileStringW(widen(f[1]).c_str(), widen(f[2]).c_str(), nullptr, widen(f[0]).c_str());
        return true;
    case UndoStep::RemoveIniSection:
        return removeIniSection(f[0], f[1]);
    case UndoStep::RemoveIniFile:
        return removeIniFile(f[0]);
    case UndoStep::WithdrawRestartMove:
        return withdrawRestartMove(f[0]);
    case UndoStep::RestoreFolder:
        // A folder that already exists counts as restored.
        return CreateDirectoryW(widen(f[0]).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
    case UndoStep::RestoreKey: {
        std::optional<HKEY> root = rootOf(f[0]);
        RegistryKey key;
        // Only creates the key, or opens it when it exists, and closes it again. An existing key
        // counts as restored.
        return root && RegCreateKeyExW(*root, widen(f[1]).c_str(), 0, nullptr, 0, KEY_READ, nullptr, key.receive(),
                                       nullptr) == ERROR_SUCCESS;
    }
    case UndoStep::RestoreFileTime:
        return restoreFileTime(f[0], f[1]);
    }
    // A kind not listed fails the step.
    return false;
}
