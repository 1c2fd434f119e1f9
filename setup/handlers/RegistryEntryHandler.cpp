#include "setup/handlers/RegistryEntryHandler.h"

#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/records/RegistryValueData.h"
#include "base/system/RegistryRoots.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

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
    const std::wstring widePath = widen(path);
    if (RegOpenKeyExW(root, widePath.c_str(), 0, KEY_ALL_ACCESS, key.receive()) == ERROR_SUCCESS) {
        return false;
    }
    if (RegCreateKeyExW(root, widePath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.receive(), nullptr) ==
        ERROR_SUCCESS) {
        return true;
    }
    errors.addError(cannotCreateKeyError(path));
    return false;
}

bool RegistryEntryHandler::setValue(HKEY root, const std::string& path, const std::string& name,
                                    const std::string& type, const std::string& data) {
    RegistryKey key;
    if (RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_ALL_ACCESS, key.receive()) != ERROR_SUCCESS) {
        return false;
    }
    if (type.empty() || data.empty()) {
        return true;
    }
    RegistryData converted;
    if (!convertRegistryData(type, data, converted)) {
        return false;
    }
    const std::wstring wideName = widen(name);
    const wchar_t* valueName = name == "(Default)" ? nullptr : wideName.c_str();
    return RegSetValueExW(key.get(), valueName, 0, converted.type, converted.bytes.data(),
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
