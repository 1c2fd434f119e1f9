/*
 * Puts an INI file back by replaying the records given through the profile API, in their order. A
 * missing file gives Missing and nothing is done. Each value record restores the old text or
 * deletes the key, each section record drops the section only when it is empty, and a file record
 * deletes the file only when no entry is left. Only a failed write of old text makes the result
 * Refused; the remaining records still run.
 */
#include "uninstall/removal/IniRestoration.h"

#include "base/system/WholeFile.h"
#include "base/system/WideText.h"

#include <windows.h>

namespace {

bool sectionIsEmpty(const std::wstring& file, const std::wstring& section) {
    wchar_t keys[4] = {};
    // The return value is the number of characters copied, 0 when the section holds nothing or is
    // absent, so four characters are enough to tell.
    return GetPrivateProfileSectionW(section.c_str(), keys, 4, file.c_str()) == 0;
}

} // namespace

RemovalAttempt restoreIniFile(const std::string& file, const std::vector<JournalRecord>& changes) {
    RemovalAttempt attempt;
    const std::wstring wideFile = widen(file);
    if (GetFileAttributesW(wideFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
        attempt.result = RemovalAttempt::Missing;
        return attempt;
    }
    for (const JournalRecord& change : changes) {
        // A record with the wrong number of fields is skipped, so the fields used below are always
        // in range.
        if (change.fields.size() != fieldCount(change.change)) {
            continue;
        }
        switch (change.change) {
        case Change::IniValueSet: {
            const std::wstring section = widen(change.fields[1]);
            const std::wstring key = widen(change.fields[2]);
            // Only "1" means the key held text; otherwise a null value deletes the key, and a
            // failed delete is not reported.
            const bool hadText = change.fields[4] == "1";
            const std::wstring before = widen(change.fields[3]);
            if (!WritePrivateProfileStringW(section.c_str(), key.c_str(), hadText ? before.c_str() : nullptr,
                                            wideFile.c_str()) &&
                hadText) {
                attempt.result = RemovalAttempt::Refused;
                attempt.error = GetLastError();
            }
            break;
        }
        case Change::IniSectionCreated: {
            const std::wstring section = widen(change.fields[1]);
            if (sectionIsEmpty(wideFile, section)) {
                // A null key removes the whole section.
                WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, wideFile.c_str());
            }
            break;
        }
        case Change::IniFileCreated: {
            // Flushes what the profile functions may still hold of it.
            WritePrivateProfileStringW(nullptr, nullptr, nullptr, wideFile.c_str());
            std::optional<std::string> text = readWholeFile(file);
            // A file that cannot be read stays. One without an '=' holds no entry, so only
            // comments or empty sections are lost; the attributes are cleared so a read-only file
            // can go.
            if (text && text->find('=') == std::string::npos) {
                SetFileAttributesW(wideFile.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(wideFile.c_str());
            }
            break;
        }
        default:
            break;
        }
    }
    return attempt;
}
