/*
 * Turns REGISTRY_ENTRIES lines into registry keys and values, and writes each installed version's
 * application record. install splits a line, maps the root text to a predefined key, then hands
 * off to createKey or setValue. Every failure goes to the error list and returns false. Keys enter
 * the uninstall log as "root,path" through logKey, subject to the log mode set before install
 * runs.
 */
#include "RegistryEntryHandler.h"

#include "RegistryValueData.h"
#include "core/ProcessValues.h"
#include "core/SetupContext.h"
#include "engine/ErrorList.h"
#include "engine/RecordFields.h"
#include "engine/UninstallLog.h"
#include "support/ModuleFolder.h"
#include "support/RegistryKey.h"

namespace {

// Only these four texts, matched exactly, name a root. Anything else gives null, which install
// reports as an invalid major key.
HKEY rootKey(const std::string& text) {
    if (text == "HKCR") {
        return HKEY_CLASSES_ROOT;
    }
    if (text == "HKCU") {
        return HKEY_CURRENT_USER;
    }
    if (text == "HKLM") {
        return HKEY_LOCAL_MACHINE;
    }
    if (text == "HKU") {
        return HKEY_USERS;
    }
    return nullptr;
}

} // namespace

RegistryEntryHandler::RegistryEntryHandler(UninstallLog& uninstallLog, ErrorList& errors)
    : uninstallLog(uninstallLog), errors(errors) {}

void RegistryEntryHandler::logKey(const std::string& rootText, const std::string& path) {
    uninstallLog.addEntry(RegistryKeyEntry, rootText + "," + path);
}

bool RegistryEntryHandler::install(const std::string& line) {
    std::vector<std::string> fields = splitFields(line);
    std::string type = fieldText(fields, 0);
    std::string rootText = fieldText(fields, 1);
    std::string path = fieldText(fields, 2);

    HKEY root = rootKey(rootText);
    if (!root) {
        errors.addError("Invalid major key:", rootText);
        return false;
    }
    if (type == "key") {
        bool created = createKey(root, path);
        // An existing key is logged only in LogAllKeys mode, so by default only keys this run
        // created enter the uninstall log.
        if (created || logMode == LogMode::LogAllKeys) {
            logKey(rootText, path);
        }
        return created;
    }
    if (type == "value") {
        std::string name = fieldText(fields, 3);
        std::string valueType = fieldText(fields, 4);
        std::string data = fieldText(fields, 5);
        if (setValue(root, path, name, valueType, data)) {
            return true;
        }
        errors.addError("Cannot create value:", "key='" + path + "' value name='" + name + "' value type='" +
                                                    valueType + "' value='" + data);
        return false;
    }
    errors.addError("Invalid record type(need key or value):", type);
    return false;
}

bool RegistryEntryHandler::createKey(HKEY root, const std::string& path) {
    RegistryKey key;
    // Opening first tells an existing key from a new one. An existing key returns false without an
    // error, so false alone does not mean failure.
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, key.receive()) == ERROR_SUCCESS) {
        return false;
    }
    if (RegCreateKeyExA(root, path.c_str(), 0, const_cast<char*>(""), 0, KEY_ALL_ACCESS, nullptr, key.receive(),
                        nullptr) == ERROR_SUCCESS) {
        return true;
    }
    errors.addError("Cannot create key:", path);
    return false;
}

bool RegistryEntryHandler::setValue(HKEY root, const std::string& path, const std::string& name,
                                    const std::string& type, const std::string& data) {
    RegistryKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, key.receive()) != ERROR_SUCCESS) {
        return false;
    }
    // The key must exist even when nothing is written. An empty type or data then counts as
    // success.
    if (type.empty() || data.empty()) {
        return true;
    }
    RegistryData converted;
    if (!convertRegistryData(type, data, converted)) {
        return false;
    }
    // The text "(Default)" selects the key's unnamed default value, which the API takes as a null
    // name.
    const char* valueName = name == "(Default)" ? nullptr : name.c_str();
    return RegSetValueExA(key.get(), valueName, 0, converted.type, converted.bytes.data(),
                          static_cast<DWORD>(converted.bytes.size())) == ERROR_SUCCESS;
}

void RegistryEntryHandler::writeApplicationData(SetupContext& context) {
    // Each level is logged whatever createKey returns, so all three levels reach the uninstall log
    // even when they existed. For example, company "A", product "B" and version "1.0" log "…A",
    // "…A\B" and "…A\B\1.0".
    std::string path = kUserDataKey + context.companyName();
    createKey(HKEY_LOCAL_MACHINE, path);
    logKey("HKLM", path);
    path += "\\" + context.productName();
    createKey(HKEY_LOCAL_MACHINE, path);
    logKey("HKLM", path);
    path += "\\" + context.productVersion();
    createKey(HKEY_LOCAL_MACHINE, path);
    logKey("HKLM", path);

    // An empty value, such as an unset program group, writes nothing but still counts as done.
    setValue(HKEY_LOCAL_MACHINE, path, "AppDir", "s", context.appDir());
    setValue(HKEY_LOCAL_MACHINE, path, "AppShortcutFolder", "s", context.getVariable("OutputProgramGroup"));
    setValue(HKEY_LOCAL_MACHINE, path, "InstallSource", "s", moduleFolder());
    setValue(HKEY_LOCAL_MACHINE, path, "InstallerVersion", "s", kInstallerVersion);
}
