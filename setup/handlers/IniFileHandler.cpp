#include "setup/handlers/IniFileHandler.h"

#include "base/log/ErrorList.h"
#include "base/system/File.h"
#include "base/system/WideText.h"
#include "setup/handlers/ChangeSteps.h"

#include <windows.h>

#include <optional>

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

// The text of an entry; none when the file has no such entry.
std::optional<std::string> profileString(const std::wstring& section, const std::wstring& key,
                                         const std::wstring& file) {
    // A default no entry can hold tells an entry that is missing from an
    // empty one.
    const wchar_t* const absent = L"\x01\x02";
    std::wstring text(256, L'\0');
    for (;;) {
        DWORD got = GetPrivateProfileStringW(section.c_str(), key.c_str(), absent, text.data(),
                                             static_cast<DWORD>(text.size()), file.c_str());
        if (got + 2 < text.size()) {
            text.resize(got);
            break;
        }
        text.resize(text.size() * 2);
    }
    if (text == absent) {
        return std::nullopt;
    }
    return narrow(text);
}

// Whether the file names the section, even one without entries.
bool sectionListed(const std::wstring& section, const std::wstring& file) {
    std::wstring names(1024, L'\0');
    for (;;) {
        DWORD got = GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), file.c_str());
        if (got + 2 < names.size()) {
            names.resize(got);
            break;
        }
        names.resize(names.size() * 2);
    }
    for (std::size_t start = 0; start < names.size();) {
        std::size_t end = names.find(L'\0', start);
        if (end == std::wstring::npos) {
            end = names.size();
        }
        // Each name ends with its NUL; the profile functions ignore case.
        if (lstrcmpiW(names.c_str() + start, section.c_str()) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

void IniFileHandler::announce(const IniRecord& record) {
    const std::wstring file = widen(record.file);
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        journal.announce({Change::IniFileCreated, {record.file}});
    } else if (timesKept.insert(record.file).second) {
        if (std::optional<std::uint64_t> ticks = lastWriteTicks(record.file)) {
            journal.announce({Change::FileTimeKept, {record.file, std::to_string(*ticks)}});
        }
    }
    const std::wstring section = widen(record.section);
    if (!sectionListed(section, file)) {
        journal.announce({Change::IniSectionCreated, {record.file, record.section}});
    }
    if (std::optional<std::string> before = profileString(section, widen(record.key), file)) {
        journal.announceDurably({Change::IniValueSet, {record.file, record.section, record.key, *before, "1"}});
    } else {
        journal.announce({Change::IniValueSet, {record.file, record.section, record.key, "", "0"}});
    }
}

bool IniFileHandler::install(const IniRecord& record) {
    if (!record.valid) {
        return false;
    }
    if (!isUtf16File(record.file) && !fitsAnsiFile(record)) {
        errors.addError(cannotWriteIniEntryError(record));
        return false;
    }
    announce(record);
    return WritePrivateProfileStringW(widen(record.section).c_str(), widen(record.key).c_str(),
                                      widen(record.value).c_str(), widen(record.file).c_str()) != FALSE;
}
