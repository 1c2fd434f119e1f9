#include "setup/handlers/IniFileHandler.h"

#include <windows.h>

bool IniFileHandler::install(const IniRecord& record) {
    if (!record.valid) {
        return false;
    }
    return WritePrivateProfileStringA(record.section.c_str(), record.key.c_str(), record.value.c_str(),
                                      record.file.c_str()) != FALSE;
}
