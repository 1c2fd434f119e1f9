/*
 * Turns a record's type letter and data text into a registry type and its bytes. The bytes are
 * cleared first, so a reused RegistryData holds only this value; on a false return the bytes are
 * empty and the type is left as it was.
 */
#include "base/records/RegistryValueData.h"
#include "base/text/Numbers.h"

#include "base/script/VariableStore.h"
#include "base/text/Tokenizer.h"
#include "base/text/Utf8.h"

bool convertRegistryData(const std::string& typeText, const std::string& dataText, RegistryData& data) {
    data.bytes.clear();
    switch (typeText.empty() ? '\0' : typeText[0]) {
    case 's':
    case 'S':
        data.type = RegistryData::String;
        // Stored as the wide-character functions store it: UTF-16LE.
        for (char16_t unit : utf8::toUtf16(utf8::replaceInvalid(dataText)).value_or(std::u16string())) {
            data.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            data.bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        data.bytes.push_back(0);
        data.bytes.push_back(0);
        return true;
    case 'd':
    case 'D': {
        data.type = RegistryData::Dword;
        // Stored little-endian: "1A2B" gives the bytes 2B 1A 00 00.
        std::uint32_t number = parseNumber(dataText, 16);
        for (int shift = 0; shift < 32; shift += 8) {
            data.bytes.push_back(static_cast<std::uint8_t>(number >> shift));
        }
        return true;
    }
    case 'b':
    case 'B': {
        data.type = RegistryData::Binary;
        Tokenizer tokens(dataText.c_str(), static_cast<int>(dataText.size()), " \t\r\n");
        for (const char* token = tokens.first(); token; token = tokens.next()) {
            // Only the low byte of each token is kept, so "1FF" gives FF.
            data.bytes.push_back(static_cast<std::uint8_t>(parseNumber(token, 16)));
        }
        return true;
    }
    default:
        return false;
    }
}
