#include "setup/handlers/RegistryEntryHandler.h"

#include "base/log/ErrorList.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

namespace {

// Creates or opens a key below HKEY_CLASSES_ROOT and sets its default value,
// written without its terminating NUL.
bool setClassesDefault(const std::string& path, const std::string& value) {
    RegistryKey key;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, widen(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.receive(),
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const std::wstring wide = widen(value);
    RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.data()),
                   static_cast<DWORD>(wide.size() * sizeof(wchar_t)));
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
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, widen(record.extension).c_str(), 0, KEY_READ, existing.receive()) ==
        ERROR_SUCCESS) {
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
