/*
 * Carries out registry records. install checks the root, then sends key records to createKey and
 * value records to setValue. createKey maps createKeyLevels' outcome and lists failures. setValue
 * opens an existing key, converts the type and data text through convertRegistryData, and writes
 * through setJournaledValue. writeApplicationData creates and logs keys below HKEY_LOCAL_MACHINE
 * and writes its values into the last key.
 */
#include "setup/handlers/RegistryEntryHandler.h"

#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/records/RegistryValueData.h"
#include "base/system/RegistryRoots.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "setup/handlers/RegistryChanges.h"

RegistryEntryHandler::RegistryEntryHandler(ChangeJournal& journal, UninstallLog& uninstallLog, ErrorList& errors)
    : journal(journal), uninstallLog(uninstallLog), errors(errors) {}

void RegistryEntryHandler::logKey(const std::string& rootText, const std::string& path) {
    uninstallLog.addEntry(RegistryKeyEntry, rootText + "," + path);
}

bool RegistryEntryHandler::install(const RegistryRecord& record) {
    if (!record.root) {
        errors.addError(invalidRootError(record));
        return false;
    }
    const RegistryRoot root = *record.root;
    switch (record.kind) {
    case RegistryRecord::Key: {
        bool created = createKey(root, record.path);
        // In LogAllKeys mode the key is logged whatever createKey returned.
        if (created || logMode == LogMode::LogAllKeys) {
            logKey(record.rootText, record.path);
        }
        // An existing key gives false without an error.
        return created;
    }
    case RegistryRecord::Value:
        if (setValue(root, record.path, record.name, record.valueType, record.data)) {
            return true;
        }
        // Also reached when the key is missing or the data cannot be converted.
        errors.addError(cannotCreateValueError(record));
        return false;
    case RegistryRecord::UnknownKind:
        break;
    }
    errors.addError(invalidKindError(record));
    return false;
}

bool RegistryEntryHandler::createKey(RegistryRoot root, const std::string& path) {
    switch (createKeyLevels(journal, root, path)) {
    case KeyCreation::Created:
        return true;
    case KeyCreation::Existed:
        return false;
    case KeyCreation::Failed:
        break;
    }
    errors.addError(cannotCreateKeyError(path));
    return false;
}

bool RegistryEntryHandler::setValue(RegistryRoot root, const std::string& path, const std::string& name,
                                    const std::string& type, const std::string& data) {
    RegistryKey key;
    // setValue never creates a key; a missing one makes it fail.
    if (RegOpenKeyExW(rootKey(root), widen(path).c_str(), 0, KEY_ALL_ACCESS, key.receive()) != ERROR_SUCCESS) {
        return false;
    }
    // Checked after opening, so an empty type or data on a missing key still fails.
    if (type.empty() || data.empty()) {
        return true;
    }
    RegistryData converted;
    if (!convertRegistryData(type, data, converted)) {
        return false;
    }
    // "(Default)" stands for the empty name, the key's default value.
    return setJournaledValue(journal, root, key.get(), path, name == "(Default)" ? "" : name, converted.type,
                             converted.bytes);
}

void RegistryEntryHandler::writeApplicationData(const ApplicationData& data) {
    for (const std::string& path : data.keys) {
        createKey(RegistryRoot::LocalMachine, path);
        // Logged whatever createKey returned, so keys that existed are logged as well.
        logKey("HKLM", path);
    }
    // Without keys there is no key to hold the values.
    if (data.keys.empty()) {
        return;
    }
    for (const auto& [name, text] : data.values) {
        // Each value is given type "s" for convertRegistryData.
        setValue(RegistryRoot::LocalMachine, data.keys.back(), name, "s", text);
    }
}
