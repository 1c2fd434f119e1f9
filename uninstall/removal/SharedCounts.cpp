/*
 * Reads and writes per-file use counts kept as DWORD values under one key below
 * HKEY_LOCAL_MACHINE. Each call opens the key afresh with only the access it needs and closes it
 * on return, so no handle is held between calls.
 */
#include "uninstall/removal/SharedCounts.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <windows.h>

std::optional<std::uint32_t> SharedCounts::count(const std::string& file) const {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, KEY_QUERY_VALUE, key.receive()) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD count = 0;
    DWORD size = sizeof count;
    // A value of the wrong type, or of a size other than four bytes, reads as no count. A larger
    // value also fails here, with ERROR_MORE_DATA.
    if (RegQueryValueExW(key.get(), widen(file).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&count), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof count) {
        return std::nullopt;
    }
    return count;
}

bool SharedCounts::setCount(const std::string& file, std::uint32_t count) const {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, KEY_SET_VALUE, key.receive()) != ERROR_SUCCESS) {
        return false;
    }
    DWORD value = count;
    return RegSetValueExW(key.get(), widen(file).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

bool SharedCounts::removeCount(const std::string& file) const {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, KEY_SET_VALUE, key.receive()) != ERROR_SUCCESS) {
        return false;
    }
    return RegDeleteValueW(key.get(), widen(file).c_str()) == ERROR_SUCCESS;
}
