#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A registry value as a script line gives it, turned into registry data.
struct RegistryData {
    enum Type : std::uint32_t { String = 1, Binary = 3, Dword = 4 }; // REG_SZ, REG_BINARY, REG_DWORD
    Type type = String;
    std::vector<std::uint8_t> bytes;
};

// By the first letter of the type, in either case: "s" the text as UTF-16LE
// with its terminating NUL, as the wide-character functions take it; "d" the text read as a hexadecimal number, 4
// bytes; "b" hexadecimal tokens separated by blanks, tabs and line breaks, the low 8 bits of each one byte. False for
// any other letter.
bool convertRegistryData(const std::string& typeText, const std::string& dataText, RegistryData& data);
