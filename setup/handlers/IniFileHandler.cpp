#include "setup/handlers/IniFileHandler.h"

#include "base/log/ErrorList.h"
#include "base/system/File.h"
#include "base/system/WideText.h"

#include <windows.h>

namespace {

// The profile functions keep a file that starts with the UTF-16 byte-order
// mark in UTF-16; every other file, and a new one, in the ANSI code page.
bool isUtf16File(const std::string& path) {
    File file;
    unsigned char mark[2] = {};
    std::uint32_t got = 0;
    return file.open(path, File::ReadExisting) && file.read(mark, sizeof mark, got) && mark[0] == 0xFF &&
           mark[1] == 0xFE;
}

bool fitsAnsiFile(const IniRecord& record) {
    const TextCodec& codec = systemCodec();
    return codec.encode(record.section, 0) && codec.encode(record.key, 0) && codec.encode(record.value, 0);
}

} // namespace

bool IniFileHandler::install(const IniRecord& record) {
    if (!record.valid) {
        return false;
    }
    if (!isUtf16File(record.file) && !fitsAnsiFile(record)) {
        errors.addError(cannotWriteIniEntryError(record));
        return false;
    }
    return WritePrivateProfileStringW(widen(record.section).c_str(), widen(record.key).c_str(),
                                      widen(record.value).c_str(), widen(record.file).c_str()) != FALSE;
}
