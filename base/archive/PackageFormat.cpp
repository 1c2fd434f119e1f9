/*
 * Helpers shared by package reading and writing: little-endian numbers, CRC-32 over any length, a
 * check for short runs of zero padding, and the rules a part name must keep. isPartName checks one
 * name step by step. namesHoldTogether adds the rules across all names, comparing them in the form
 * comparablePath gives.
 */
#include "base/archive/PackageFormat.h"

#include "base/text/Path.h"
#include "base/text/Utf8.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace package_format {

std::uint32_t crcOf(const void* data, std::size_t size, std::uint32_t crc) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uLong sum = crc;
    // zlib counts in unsigned int, which may be narrower than size_t.
    while (size > 0) {
        // Each zlib call takes at most 1 GiB, so a size wider than uInt is summed in pieces
        // chained through sum.
        const uInt chunk = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        sum = crc32(sum, bytes, chunk);
        bytes += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(sum);
}

std::uint64_t le(const unsigned char* p, int bytes) {
    std::uint64_t value = 0;
    // Builds the value from the last byte down: bytes 34 12 with bytes 2 give 0x1234. putLe writes
    // the inverse, lowest byte first.
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | p[i];
    }
    return value;
}

void putLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

bool allZero(const ByteSource& file, std::uint64_t from, std::uint64_t to) {
    unsigned char bytes[kAlignment];
    // A reversed range, or one longer than kAlignment bytes, is refused rather than read.
    if (to < from || to - from > sizeof bytes || !file.read(from, bytes, static_cast<std::size_t>(to - from))) {
        return false;
    }
    return std::all_of(bytes, bytes + (to - from), [](unsigned char b) { return b == 0; });
}

bool namesHoldTogether(const std::vector<std::string>& names) {
    std::vector<std::string> files, folders;
    for (const std::string& name : names) {
        if (!isPartName(name)) {
            return false;
        }
        std::string compared = comparablePath(name);
        // Every prefix ending before a '\\' in the compared name is a folder that the file needs.
        for (std::string::size_type cut = compared.find('\\'); cut != std::string::npos;
             cut = compared.find('\\', cut + 1)) {
            folders.push_back(compared.substr(0, cut));
        }
        files.push_back(std::move(compared));
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    // Sorting puts names that compare alike side by side, so a name given twice shows up as two
    // equal neighbours.
    if (std::adjacent_find(files.begin(), files.end()) != files.end()) {
        return false;
    }
    // Many files may share a folder, but no folder may equal a file: "docs" beside
    // "docs/readme.txt" would need a file and a folder of one name.
    return std::none_of(folders.begin(), folders.end(),
                        [&](const std::string& f) { return std::binary_search(files.begin(), files.end(), f); });
}

} // namespace package_format

namespace {

bool isDeviceName(std::string step) {
    // Only the text before the first dot is compared; after the trim and upper-casing below,
    // "com1.txt" becomes "COM1".
    step = step.substr(0, step.find('.'));
    // Windows drops blanks before the extension: "NUL .txt" is NUL too.
    while (!step.empty() && step.back() == ' ') {
        step.pop_back();
    }
    for (char& c : step) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    if (step == "CON" || step == "PRN" || step == "AUX" || step == "NUL" || step == "CONIN$" || step == "CONOUT$") {
        return true;
    }
    // COM and LPT are reserved with any single digit after them; "COM10" has five characters and
    // passes.
    return step.size() == 4 && (step.compare(0, 3, "COM") == 0 || step.compare(0, 3, "LPT") == 0) && step[3] >= '0' &&
           step[3] <= '9';
}

bool isStepName(const std::string& step) {
    if (step.empty() || step == "." || step == ".." || step.back() == '.' || step.back() == ' ') {
        return false;
    }
    for (char c : step) {
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("\\:*?\"<>|", c) != nullptr) {
            return false;
        }
    }
    return !isDeviceName(step);
}

} // namespace

bool isPartName(const std::string& name) {
    if (name.empty() || name.size() > kMaxPartName || !utf8::isValid(name)) {
        return false;
    }
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type cut = name.find('/', start);
        // Splitting on '/' yields an empty step for a leading, trailing or doubled slash, so
        // "a//b" and "/a" both fail.
        if (!isStepName(name.substr(start, cut == std::string::npos ? std::string::npos : cut - start))) {
            return false;
        }
        if (cut == std::string::npos) {
            return true;
        }
        start = cut + 1;
    }
}
