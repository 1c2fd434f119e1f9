/*
 * Writes one text value as UTF-16 through the wide registry calls, creating the key with
 * KEY_SET_VALUE access when it is missing.
 */
#include "RegistryValues.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

void writeRegistryText(HKEY root, const std::string& path, const char* name, const std::string& text, DWORD type) {
    RegistryKey key;
    RegCreateKeyExW(root, widen(path).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.receive(), nullptr);
    const std::wstring wideName = name ? widen(name) : std::wstring();
    const std::wstring wide = widen(text);
    // The size counts the terminating null: "abc" takes (3 + 1) * 2 = 8 bytes.
    RegSetValueExW(key.get(), name ? wideName.c_str() : nullptr, 0, type, reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}
