#include "setup/handlers/RegistryEntryHandler.h"

#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/records/RegistryValueData.h"
#include "base/system/RegistryRoots.h"
#include "base/system/UniqueHandle.h"

RegistryEntryHandler::RegistryEntryHandler(UninstallLog& uninstallLog, ErrorList& errors)
    : uninstallLog(uninstallLog), errors(errors) {}

void RegistryEntryHandler::logKey(const std::string& rootText, const std::string& path) {
    uninstallLog.addEntry(RegistryKeyEntry, rootText + "," + path);
}

bool RegistryEntryHandler::install(const RegistryRecord& record) {
    if (!record.root) {
        errors.addError(invalidRootError(record));
        return false;
    }
    HKEY root = rootKey(*record.root);
    switch (record.kind) {
    case RegistryRecord::Key: {
        bool created = createKey(root, record.path);
        if (created || logMode == LogMode::LogAllKeys) {
            logKey(record.rootText, record.path);
        }
        return created;
    }
    case RegistryRecord::Value:
        if (setValue(root, record.path, record.name, record.valueType, record.data)) {
            return true;
        }
        errors.addError(cannotCreateValueError(record));
        return false;
    case RegistryRecord::UnknownKind:
        break;
    }
    errors.addError(invalidKindError(record));
    return false;
}

bool RegistryEntryHandler::createKey(HKEY root, const std::string& path) {
    RegistryKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, key.receive()) == ERROR_SUCCESS) {
        return false;
    }
    if (RegCreateKeyExA(root, path.c_str(), 0, const_cast<char*>(""), 0, KEY_ALL_ACCESS, nullptr, key.receive(),
                        nullptr) == ERROR_SUCCESS) {
        return true;
    }
    errors.addError(cannotCreateKeyError(path));
    return false;
}

bool RegistryEntryHandler::setValue(HKEY root, const std::string& path, const std::string& name,
                                    const std::string& type, const std::string& data) {
    RegistryKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, key.receive()) != ERROR_SUCCESS) {
        return false;
    }
    if (type.empty() || data.empty()) {
        return true;
    }
    RegistryData converted;
    if (!convertRegistryData(type, data, converted)) {
        return false;
    }
    const char* valueName = name == "(Default)" ? nullptr : name.c_str();
    return RegSetValueExA(key.get(), valueName, 0, converted.type, converted.bytes.data(),
                          static_cast<DWORD>(converted.bytes.size())) == ERROR_SUCCESS;
}

void RegistryEntryHandler::writeApplicationData(const ApplicationData& data) {
    for (const std::string& path : data.keys) {
        createKey(HKEY_LOCAL_MACHINE, path);
        logKey("HKLM", path);
    }
    if (data.keys.empty()) {
        return;
    }
    for (const auto& [name, text] : data.values) {
        setValue(HKEY_LOCAL_MACHINE, data.keys.back(), name, "s", text);
    }
}
