/*
 * Registers file types below HKEY_CLASSES_ROOT. registerFileType turns away an invalid record and
 * any extension that already opens, then writes each key from fileTypeKeys as its default string
 * value and logs it. setClassesDefault creates the key's missing levels through createKeyLevels,
 * which announces them to the journal. It then reopens the key and writes through
 * setJournaledValue, so any value it holds is announced before it is overwritten.
 */
#include "setup/handlers/RegistryEntryHandler.h"

#include "base/log/ErrorList.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "setup/handlers/RegistryChanges.h"

// The default value is written without its terminating NUL.
bool RegistryEntryHandler::setClassesDefault(const std::string& path, const std::string& value) {
    if (createKeyLevels(journal, RegistryRoot::ClassesRoot, path) == KeyCreation::Failed) {
        return false;
    }
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, widen(path).c_str(), 0, KEY_ALL_ACCESS, key.receive()) != ERROR_SUCCESS) {
        return false;
    }
    const std::wstring wide = widen(value);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(wide.data());
    // The byte count is the wide length times sizeof(wchar_t): a 7-character value gives 14 bytes.
    setJournaledValue(journal, RegistryRoot::ClassesRoot, key.get(), path, "", REG_SZ,
                      std::vector<std::uint8_t>(bytes, bytes + wide.size() * sizeof(wchar_t)));
    return true;
}

bool RegistryEntryHandler::registerFileType(const FileTypeRecord& record) {
    if (!record.valid) {
        errors.addError(invalidFileTypeError(record));
        return false;
    }
    // An association the machine has already is never replaced.
    RegistryKey existing;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, widen(record.extension).c_str(), 0, KEY_READ, existing.receive()) ==
        ERROR_SUCCESS) {
        // Counts as not done, with nothing added to the error list.
        return false;
    }
    // Only the leaf keys are logged, whatever the log mode.
    for (const ClassesKey& key : fileTypeKeys(record)) {
        // A failure stops here: keys written so far stay, and later ones are not written.
        if (!setClassesDefault(key.path, key.value)) {
            return false;
        }
        logKey("HKCR", key.path);
    }
    return true;
}
