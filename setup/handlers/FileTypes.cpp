#include "setup/handlers/RegistryEntryHandler.h"

#include "base/log/ErrorList.h"
#include "base/system/UniqueHandle.h"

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

bool RegistryEntryHandler::registerFileType(const FileTypeRecord& record) {
    if (!record.valid) {
        errors.addError(invalidFileTypeError(record));
        return false;
    }
    // An association the machine has already is never replaced.
    RegistryKey existing;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, record.extension.c_str(), 0, KEY_READ, existing.receive()) == ERROR_SUCCESS) {
        return false;
    }
    // Only the leaf keys are logged, whatever the log mode.
    for (const ClassesKey& key : fileTypeKeys(record)) {
        if (!setClassesDefault(key.path, key.value)) {
            return false;
        }
        logKey("HKCR", key.path);
    }
    return true;
}
