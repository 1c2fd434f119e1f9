#include "base/archive/PackageOverlay.h"

#include "base/archive/PortableExecutable.h"
#include "base/text/Path.h"
#include "base/text/Utf8.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>

namespace {

// Far more than any setup folder holds, and small enough that a damaged count
// cannot make the reader hold much.
constexpr std::uint32_t kMaxParts = 4096;
constexpr std::uint32_t kMaxTableSize = kMaxParts * (2 + kMaxPartName + 8 + 4);
constexpr std::size_t kEntryFixedSize = 2 + 8 + 4;
constexpr std::uint64_t kAlignment = 8;

std::uint32_t crcOf(const void* data, std::size_t size, std::uint32_t crc = 0) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uLong sum = crc;
    // zlib counts in unsigned int, which may be narrower than size_t.
    while (size > 0) {
        const uInt chunk = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        sum = crc32(sum, bytes, chunk);
        bytes += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(sum);
}

std::uint64_t le(const unsigned char* p, int bytes) {
    std::uint64_t value = 0;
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
    if (to < from || to - from > sizeof bytes || !file.read(from, bytes, static_cast<std::size_t>(to - from))) {
        return false;
    }
    return std::all_of(bytes, bytes + (to - from), [](unsigned char b) { return b == 0; });
}

struct Trailer {
    std::uint64_t start = 0;
    std::uint64_t tableOffset = 0;
    std::uint32_t tableSize = 0;
    std::uint32_t partCount = 0;
    std::uint32_t tableCrc = 0;
};

// The trailer before `end`, where fewer than eight zeros may follow it.
bool findTrailer(const ByteSource& file, std::uint64_t imageEnd, std::uint64_t end, Trailer& trailer) {
    for (std::uint64_t zeros = 0; zeros < kAlignment; ++zeros) {
        if (end < imageEnd + kPackageTrailerSize + zeros) {
            return false;
        }
        const std::uint64_t start = end - zeros - kPackageTrailerSize;
        unsigned char bytes[kPackageTrailerSize];
        if (!file.read(start, bytes, sizeof bytes) || !allZero(file, start + kPackageTrailerSize, end)) {
            continue;
        }
        if (std::memcmp(bytes, kPackageMagic, sizeof kPackageMagic) != 0 ||
            crcOf(bytes, kPackageTrailerSize - 4) != le(bytes + 28, 4)) {
            continue;
        }
        trailer.start = start;
        trailer.tableOffset = le(bytes + 8, 8);
        trailer.tableSize = static_cast<std::uint32_t>(le(bytes + 16, 4));
        trailer.partCount = static_cast<std::uint32_t>(le(bytes + 20, 4));
        trailer.tableCrc = static_cast<std::uint32_t>(le(bytes + 24, 4));
        return true;
    }
    return false;
}

bool isDeviceName(std::string step) {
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

// The names must be part names, each once; and no name may be the folder of
// another, which would ask for a file and a folder of one name. Names are
// compared as Windows compares them.
bool namesHoldTogether(const std::vector<std::string>& names) {
    std::set<std::string> files, folders;
    for (const std::string& name : names) {
        if (!isPartName(name)) {
            return false;
        }
        std::string compared = comparablePath(name);
        if (!files.insert(compared).second || folders.count(compared) != 0) {
            return false;
        }
        for (std::string::size_type cut = compared.find('\\'); cut != std::string::npos;
             cut = compared.find('\\', cut + 1)) {
            folders.insert(compared.substr(0, cut));
        }
    }
    return std::none_of(folders.begin(), folders.end(), [&](const std::string& f) { return files.count(f) != 0; });
}

PackageLayout damaged(const char* problem) {
    PackageLayout layout;
    layout.state = PackageLayout::Damaged;
    layout.problem = problem;
    return layout;
}

} // namespace

bool isPartName(const std::string& name) {
    if (name.empty() || name.size() > kMaxPartName || !utf8::isValid(name)) {
        return false;
    }
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type cut = name.find('/', start);
        if (!isStepName(name.substr(start, cut == std::string::npos ? std::string::npos : cut - start))) {
            return false;
        }
        if (cut == std::string::npos) {
            return true;
        }
        start = cut + 1;
    }
}

PackageLayout readPackageLayout(const ByteSource& file) {
    std::optional<ProgramLayout> program = readProgramLayout(file);
    if (!program) {
        return damaged("it is no whole Windows program");
    }
    std::uint64_t end = file.size();
    if (program->isSigned()) {
        if (program->certificateOffset < program->imageEnd ||
            program->certificateOffset + program->certificateSize > file.size()) {
            return damaged("its signature is cut short");
        }
        if (program->certificateOffset + program->certificateSize < file.size()) {
            return damaged("something was added after its signature");
        }
        end = program->certificateOffset;
    }
    // A program alone; a signing tool may have padded it with zeros.
    if (end - program->imageEnd < kAlignment && allZero(file, program->imageEnd, end)) {
        return PackageLayout();
    }

    Trailer trailer;
    if (!findTrailer(file, program->imageEnd, end, trailer)) {
        return damaged("the end of its package is missing or changed");
    }
    if (trailer.tableSize > kMaxTableSize || trailer.partCount > kMaxParts || trailer.tableOffset < program->imageEnd ||
        trailer.tableOffset > trailer.start || trailer.start - trailer.tableOffset < trailer.tableSize ||
        trailer.start - trailer.tableOffset - trailer.tableSize >= kAlignment ||
        !allZero(file, trailer.tableOffset + trailer.tableSize, trailer.start)) {
        return damaged("the table of its package is out of place");
    }
    std::string table(trailer.tableSize, '\0');
    if (!file.read(trailer.tableOffset, table.data(), table.size()) ||
        crcOf(table.data(), table.size()) != trailer.tableCrc) {
        return damaged("the table of its package was changed");
    }

    PackageLayout layout;
    layout.state = PackageLayout::Found;
    std::uint64_t offset = program->imageEnd;
    std::size_t at = 0;
    std::vector<std::string> names;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(table.data());
    for (std::uint32_t i = 0; i < trailer.partCount; ++i) {
        if (table.size() - at < 2) {
            return damaged("the table of its package is out of place");
        }
        const std::size_t nameSize = static_cast<std::size_t>(le(bytes + at, 2));
        if (table.size() - at < kEntryFixedSize + nameSize) {
            return damaged("the table of its package is out of place");
        }
        PackagePart part;
        part.name = table.substr(at + 2, nameSize);
        part.offset = offset;
        part.size = le(bytes + at + 2 + nameSize, 8);
        part.crc = static_cast<std::uint32_t>(le(bytes + at + 2 + nameSize + 8, 4));
        at += kEntryFixedSize + nameSize;
        if (part.size > trailer.tableOffset - offset) {
            return damaged("the table of its package is out of place");
        }
        offset += part.size;
        names.push_back(part.name);
        layout.parts.push_back(std::move(part));
    }
    if (at != table.size() || offset != trailer.tableOffset) {
        return damaged("the table of its package is out of place");
    }
    if (!namesHoldTogether(names)) {
        return damaged("its package names a file it cannot hold");
    }
    return layout;
}

PartCopy copyPart(const ByteSource& file, const PackagePart& part, EntrySink& sink, char* buffer,
                  std::size_t bufferSize) {
    std::uint32_t crc = 0;
    for (std::uint64_t done = 0; done < part.size;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize, part.size - done));
        if (!file.read(part.offset + done, buffer, count)) {
            return PartCopy::Damaged;
        }
        crc = crcOf(buffer, count, crc);
        if (!sink.write(buffer, count)) {
            return PartCopy::SinkFailed;
        }
        done += count;
    }
    return crc == part.crc ? PartCopy::Whole : PartCopy::Damaged;
}

std::string programWithPackage(const std::string& program, const std::vector<PartBytes>& parts) {
    std::optional<ProgramLayout> layout = readProgramLayout(StringBytes(program));
    if (!layout) {
        throw std::invalid_argument("no Windows program");
    }
    if (layout->isSigned()) {
        throw std::invalid_argument("a signed program: its signature must come off first");
    }
    if (layout->imageEnd != program.size()) {
        throw std::invalid_argument("a program that carries data after its image");
    }
    std::vector<std::string> names;
    for (const PartBytes& part : parts) {
        names.push_back(part.name);
    }
    if (parts.size() > kMaxParts || !namesHoldTogether(names)) {
        throw std::invalid_argument("a name that no part can carry, or one given twice");
    }

    std::string file = program;
    std::string table;
    for (const PartBytes& part : parts) {
        file += part.bytes;
        putLe(table, part.name.size(), 2);
        table += part.name;
        putLe(table, part.bytes.size(), 8);
        putLe(table, crcOf(part.bytes.data(), part.bytes.size()), 4);
    }
    const std::uint64_t tableOffset = file.size();
    file += table;
    // Aligned here, a signing tool adds no padding of its own.
    file.append(static_cast<std::size_t>((kAlignment - (file.size() + kPackageTrailerSize) % kAlignment) % kAlignment),
                '\0');
    std::string trailer(kPackageMagic, sizeof kPackageMagic);
    putLe(trailer, tableOffset, 8);
    putLe(trailer, table.size(), 4);
    putLe(trailer, parts.size(), 4);
    putLe(trailer, crcOf(table.data(), table.size()), 4);
    putLe(trailer, crcOf(trailer.data(), trailer.size()), 4);
    return file + trailer;
}
