/*
 * Reads one registry value under HKEY_LOCAL_MACHINE\Software as text. getString builds the full
 * path, splits off its last part as the value name, opens the rest as the key and queries the
 * value into a fixed buffer. valueText then decodes those bytes by their type.
 */
#include "base/system/RegistryAccess.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <windows.h>

#include <cstring>
#include <string>

bool RegistryAccess::getString(const std::string& key, const std::string& name, std::string& text) const {
    const std::wstring path = widen("Software\\" + key + "\\" + name);
    if (path.size() >= kBufferSize) {
        return false;
    }
    // The path always holds the backslash after Software, so cut is never npos. For key "App" and
    // name "a\b", the key path is Software\App\a and the value name is b.
    std::wstring::size_type cut = path.rfind(L'\\');
    const std::wstring keyPath = path.substr(0, cut);
    const std::wstring valueName = path.substr(cut + 1);

    RegistryKey opened;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, opened.receive()) != ERROR_SUCCESS) {
        return false;
    }
    // The buffer holds kBufferSize wide characters, so a larger value makes the query fail and
    // getString returns false.
    unsigned char data[kBufferSize * sizeof(wchar_t)] = {};
    DWORD size = sizeof(data);
    DWORD type = REG_NONE;
    if (RegQueryValueExW(opened.get(), valueName.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS) {
        return false;
    }
    return valueText(type, data, size, text);
}

bool RegistryAccess::valueText(std::uint32_t type, const unsigned char* data, std::uint32_t size, std::string& text) {
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        // A stored string need not carry its terminator, nor an even size.
        std::wstring wide;
        for (std::uint32_t at = 0; at + 1 < size; at += 2) {
            // Each pair of bytes is a little-endian UTF-16 unit: 0x41 0x00 gives 'A'. An odd last
            // byte is dropped.
            const wchar_t unit = static_cast<wchar_t>(data[at] | (data[at + 1] << 8));
            if (unit == L'\0') {
                break;
            }
            wide += unit;
        }
        text = narrow(wide);
        return true;
    }
    case REG_DWORD: {
        std::int32_t number = 0;
        // A value shorter than four bytes fills only the low bytes of number, which starts at
        // zero.
        std::memcpy(&number, data, size < sizeof(number) ? size : sizeof(number));
        text = std::to_string(number);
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
