#include "base/system/RegistryAccess.h"

#include "base/system/UniqueHandle.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

bool RegistryAccess::getString(const std::string& key, const std::string& name, std::string& text) const {
    std::string path = "Software\\" + key + "\\" + name;
    if (path.size() >= kBufferSize) {
        return false;
    }
    std::string::size_type cut = path.rfind('\\');
    std::string keyPath = path.substr(0, cut);
    std::string valueName = path.substr(cut + 1);

    RegistryKey opened;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, opened.receive()) != ERROR_SUCCESS) {
        return false;
    }
    unsigned char data[kBufferSize] = {};
    DWORD size = sizeof(data);
    DWORD type = REG_NONE;
    if (RegQueryValueExA(opened.get(), valueName.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS) {
        return false;
    }
    return valueText(type, data, size, text);
}

bool RegistryAccess::valueText(std::uint32_t type, const unsigned char* data, std::uint32_t size, std::string& text) {
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        // A stored string need not carry its terminator.
        const char* chars = reinterpret_cast<const char*>(data);
        text.assign(chars, strnlen(chars, size));
        return true;
    }
    case REG_DWORD: {
        std::int32_t number = 0;
        std::memcpy(&number, data, size < sizeof(number) ? size : sizeof(number));
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%ld", static_cast<long>(number));
        text = buffer;
        return true;
    }
    case REG_BINARY:
        text = "Binary data";
        return false;
    default:
        text = "Can't convert to string";
        return false;
    }
}
