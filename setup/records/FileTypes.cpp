#include "RegistryEntryHandler.h"

#include "engine/RecordFields.h"
#include "engine/UninstallLog.h"
#include "support/RegistryKey.h"

namespace {

// Creates or opens a key below HKEY_CLASSES_ROOT and sets its default value,
// written without its terminating NUL.
bool setClassesDefault(const std::string& path, const std::string& value) {
    RegistryKey key;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, const_cast<char*>(""), 0, KEY_ALL_ACCESS, nullptr,
                        key.receive(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    RegSetValueExA(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()),
                   static_cast<DWORD>(value.size()));
    return true;
}

} // namespace

bool RegistryEntryHandler::registerFileType(const std::string& line) {
    std::vector<std::string> fields = splitFields(line);
    std::string extension = fieldText(fields, 0);
    std::string type = fieldText(fields, 1);
    std::string description = fieldText(fields, 2);
    std::string command = fieldText(fields, 3);
    std::string icon = fieldText(fields, 4);
    std::string iconIndex = fieldText(fields, 5);

    // An association the machine has already is never replaced.
    RegistryKey existing;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, extension.c_str(), 0, KEY_READ, existing.receive()) == ERROR_SUCCESS) {
        return false;
    }

    // Only the leaf keys are logged, whatever the log mode.
    const struct {
        std::string path;
        std::string value;
        bool wanted;
    } keys[] = {
        {extension, type, true},
        {type, description, true},
        {type + "\\shell\\open\\command", command, true},
        {type + "\\DefaultIcon", iconIndex.empty() ? icon : icon + "," + iconIndex, !icon.empty()},
    };
    for (const auto& key : keys) {
        if (!key.wanted) {
            continue;
        }
        if (!setClassesDefault(key.path, key.value)) {
            return false;
        }
        logKey("HKCR", key.path);
    }
    return true;
}
