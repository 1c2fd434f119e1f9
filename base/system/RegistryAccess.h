#pragma once

#include <cstdint>
#include <string>

// Reads one value below HKEY_LOCAL_MACHINE\Software as text. Every failure is
// folded into a false result; nothing is thrown.
class RegistryAccess {
public:
    // Reads value `name` of key "Software\<key>". Leading parts of a name that
    // holds backslashes belong to the key path; an empty name reads the key's
    // default value. A missing key or value leaves `text` as it was.
    bool getString(const std::string& key, const std::string& name, std::string& text) const;

    // The conversions of a stored value, as the wide-character functions
    // give it, into text: strings as UTF-8 (an expandable string stays
    // unexpanded), a DWORD as signed decimal, other types a fixed note and
    // false.
    static bool valueText(std::uint32_t type, const unsigned char* data, std::uint32_t size, std::string& text);

    // Paths, names and values are held in buffers of this many characters.
    static constexpr std::size_t kBufferSize = 260;
};
