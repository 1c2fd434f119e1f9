/*
 * Writes one INI key for each record line through the system's profile-string call.
 */
#include "IniFileHandler.h"

#include "engine/RecordFields.h"

#include <windows.h>

bool IniFileHandler::install(const std::string& line) {
    std::vector<std::string> fields = splitFields(line);
    // Padding to four fields lets a short line write empty section, key or value texts.
    fields.resize(std::max<std::size_t>(fields.size(), 4));
    if (fields[0].empty()) {
        return false;
    }
    return WritePrivateProfileStringA(fields[1].c_str(), fields[2].c_str(), fields[3].c_str(), fields[0].c_str()) !=
           FALSE;
}
