#include "base/records/RegistryValueData.h"
#include "base/text/Numbers.h"

#include "base/script/VariableStore.h"
#include "base/text/Tokenizer.h"

bool convertRegistryData(const std::string& typeText, const std::string& dataText, RegistryData& data) {
    data.bytes.clear();
    switch (typeText.empty() ? '\0' : typeText[0]) {
    case 's':
    case 'S':
        data.type = RegistryData::String;
        data.bytes.assign(dataText.begin(), dataText.end());
        data.bytes.push_back(0);
        return true;
    case 'd':
    case 'D': {
        data.type = RegistryData::Dword;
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
            data.bytes.push_back(static_cast<std::uint8_t>(parseNumber(token, 16)));
        }
        return true;
    }
    default:
        return false;
    }
}
