/*
 * Records the state of files and registry keys as a sorted map from an entry name ("file <path>",
 * "key <name>", "value <name>|<value name>") to how that entry was seen. Two pictures, taken
 * before and after a run, can then be compared. addFiles walks folders recursively. addKey opens a
 * key and hands it to addTree, which walks its values and sub-keys. Exclusions match a path or
 * anything below it, ignoring ASCII case. differencesTo compares the two maps entry by entry.
 */
#include "MachinePicture.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <algorithm>
#include <cstdio>

namespace {

// Each byte goes through unsigned char because std::tolower is undefined for negative values other
// than EOF, and bytes above 127 held as char can be negative.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An entry excludes itself and what lies below it, with case ignored. "C:\Temp" excludes "c:\temp"
// and "C:\TEMP\a.txt" but not "C:\Temporary", because the character after the prefix must be a
// backslash.
bool isExcluded(const std::string& path, const std::vector<std::string>& excluded) {
    std::string candidate = lowered(path);
    for (const std::string& entry : excluded) {
        std::string prefix = lowered(entry);
        if (candidate == prefix ||
            (candidate.size() > prefix.size() && candidate.compare(0, prefix.size(), prefix) == 0 &&
             candidate[prefix.size()] == '\\')) {
            return true;
        }
    }
    return false;
}

// Two lower-case hex digits per byte, so the bytes 0x0a 0xff give "0aff". The four-char buffer
// holds two digits and the terminator.
std::string hex(const BYTE* data, DWORD size) {
    std::string text;
    char digits[4];
    for (DWORD i = 0; i < size; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", data[i]);
        text += digits;
    }
    return text;
}

// Only the attributes, the size (high and low halves, in decimal) and the last write time (halves,
// in hex) go into the text. The access and creation times are left out.
std::string fileSeen(const WIN32_FIND_DATAW& found) {
    char text[128];
    std::snprintf(text, sizeof text, "attributes %lx size %lu:%lu written %lx:%lx",
                  static_cast<unsigned long>(found.dwFileAttributes), static_cast<unsigned long>(found.nFileSizeHigh),
                  static_cast<unsigned long>(found.nFileSizeLow),
                  static_cast<unsigned long>(found.ftLastWriteTime.dwHighDateTime),
                  static_cast<unsigned long>(found.ftLastWriteTime.dwLowDateTime));
    return text;
}

// FNV-1a over the file's bytes; "unreadable" when it cannot be opened.
std::string checkSumOf(const std::string& path) {
    // The share flags let the file be read even while another process holds it open for writing or
    // deleting.
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                nullptr));
    if (!file) {
        return "unreadable";
    }
    // The sum starts at the FNV offset basis. Each byte is xor'ed in and then multiplied by the
    // FNV prime, with the arithmetic wrapping modulo 2^64.
    unsigned long long sum = 14695981039346656037ull;
    char buffer[65536];
    DWORD got = 0;
    // The loop ends when a read fails or returns zero bytes, which marks the end of the file.
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        for (DWORD i = 0; i < got; ++i) {
            sum = (sum ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
        }
    }
    char text[24];
    // Always sixteen hex digits, zero-padded, so equal sums give equal text.
    std::snprintf(text, sizeof text, "%016llx", sum);
    return text;
}

} // namespace

// Entries are keyed by the full path, and the exclusions are checked against that same full path.
// A folder that cannot be listed adds nothing.
void MachinePicture::addFiles(const std::string& folder, const std::vector<std::string>& excluded, Contents contents) {
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW(widen(folder + "\\*").c_str(), &found));
    if (!search) {
        return;
    }
    do {
        std::string name = narrow(found.cFileName);
        // Skipping these two names keeps the recursion from revisiting the folder itself or its
        // parent.
        if (name == "." || name == "..") {
            continue;
        }
        std::string path = folder + "\\" + name;
        if (isExcluded(path, excluded)) {
            continue;
        }
        // The reparse test comes before the plain folder test, so a linked folder is recorded as a
        // link and never recursed into.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            // A link to a folder elsewhere (Wine links the profile's
            // documents folders to the home folder of the system it runs
            // on) is not followed: what it leads to is not this machine's.
            entries["file " + path] = "link";
        } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A folder's own times change with what it holds: only whether it
            // is there counts.
            entries["file " + path] = "folder";
            // The recursion passes on the same exclusions and contents setting.
            addFiles(path, excluded, contents);
        } else {
            // With Contents::Seen the text gains " bytes <sum>", so a rewrite that keeps the size
            // and write time still shows as a change.
            entries["file " + path] =
                fileSeen(found) + (contents == Contents::Seen ? " bytes " + checkSumOf(path) : "");
        }
    } while (FindNextFileW(search.get(), &found));
}

// A key that cannot be opened adds nothing. The relative path starts empty, so exclusions name
// sub-keys as paths below this key.
void MachinePicture::addKey(HKEY root, const std::string& path, const std::string& name,
                            const std::vector<std::string>& excluded) {
    RegistryKey key;
    if (RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
        return;
    }
    addTree(key.get(), name, "", excluded);
}

void MachinePicture::addTree(HKEY key, const std::string& name, const std::string& relative,
                             const std::vector<std::string>& excluded) {
    // The key gets an entry with an empty value, so an empty key's coming or going still shows.
    entries["key " + name] = "";
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[16384];
        DWORD nameLength = sizeof valueName / sizeof valueName[0];
        DWORD type = 0;
        DWORD size = 0;
        // The first call asks only for the size of the data. The loop ends at the first status
        // other than success, which after the last value is ERROR_NO_MORE_ITEMS.
        LONG status = RegEnumValueW(key, index, valueName, &nameLength, nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS) {
            break;
        }
        std::string data(size, '\0');
        // The first call overwrote nameLength with the name's length, so it is reset before the
        // second call.
        nameLength = sizeof valueName / sizeof valueName[0];
        RegEnumValueW(key, index, valueName, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        // The REG_SZ value "AB" (six bytes with its terminator, UTF-16) is recorded as "type 1
        // 410042000000".
        entries["value " + name + "|" + narrow(valueName)] =
            "type " + std::to_string(type) + " " + hex(reinterpret_cast<const BYTE*>(data.data()), size);
    }
    for (DWORD index = 0;; ++index) {
        wchar_t wideSubName[256];
        DWORD length = sizeof wideSubName / sizeof wideSubName[0];
        if (RegEnumKeyExW(key, index, wideSubName, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        const std::string subName = narrow(wideSubName);
        // Relative paths grow as "A", then "A\B". Excluding "A" therefore skips A and everything
        // below it.
        std::string subRelative = relative.empty() ? subName : relative + "\\" + subName;
        if (isExcluded(subRelative, excluded)) {
            continue;
        }
        RegistryKey subKey;
        if (RegOpenKeyExW(key, wideSubName, 0, KEY_READ, subKey.receive()) == ERROR_SUCCESS) {
            // The display name carries the full path, while the relative path is used only for
            // exclusion.
            addTree(subKey.get(), name + "\\" + subName, subRelative, excluded);
        }
    }
}

// A changed entry reads "~ name (later) was (earlier)".
std::vector<std::string> MachinePicture::differencesTo(const MachinePicture& later) const {
    std::vector<std::string> lines;
    for (const auto& [name, seen] : entries) {
        auto found = later.entries.find(name);
        if (found == later.entries.end()) {
            lines.push_back("- " + name);
        } else if (found->second != seen) {
            lines.push_back("~ " + name + " (" + found->second + ") was (" + seen + ")");
        }
    }
    for (const auto& [name, seen] : later.entries) {
        if (entries.find(name) == entries.end()) {
            lines.push_back("+ " + name);
        }
    }
    // Sorting skips the two-character mark, so lines order by entry name: "+ file C:\b" comes
    // after "- file C:\a".
    std::sort(lines.begin(), lines.end(),
              [](const std::string& a, const std::string& b) { return a.substr(2) < b.substr(2); });
    return lines;
}
