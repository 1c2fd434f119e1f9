/*
 * Reads a Windows program's headers to find where its image ends in the file and where its
 * certificate table lies. It returns nothing when a header is missing or points past the file. The
 * image end is the furthest of the headers, each section's raw data, and the COFF symbols with
 * their strings.
 */
#include "base/archive/PortableExecutable.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint16_t kPe32 = 0x10b;
constexpr std::uint16_t kPe32Plus = 0x20b;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kSymbolSize = 18;
constexpr std::uint32_t kSecurityDirectory = 4;

std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool read16(const ByteSource& bytes, std::uint64_t offset, std::uint16_t& value) {
    unsigned char raw[2];
    if (!bytes.read(offset, raw, sizeof raw)) {
        return false;
    }
    value = le16(raw);
    return true;
}

bool read32(const ByteSource& bytes, std::uint64_t offset, std::uint32_t& value) {
    unsigned char raw[4];
    if (!bytes.read(offset, raw, sizeof raw)) {
        return false;
    }
    value = le32(raw);
    return true;
}

} // namespace

std::optional<ProgramLayout> readProgramLayout(const ByteSource& program) {
    unsigned char dos[64];
    if (!program.read(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') {
        return std::nullopt;
    }
    // The DOS header's field at 0x3C gives the offset of the PE signature.
    const std::uint64_t pe = le32(dos + 0x3C);
    unsigned char coff[24];
    // The four signature bytes are read together with the 20-byte COFF header after them.
    if (!program.read(pe, coff, sizeof coff) || coff[0] != 'P' || coff[1] != 'E' || coff[2] != 0 || coff[3] != 0) {
        return std::nullopt;
    }
    // The COFF fields are the section count at 6, symbol table pointer at 12, symbol count at 16
    // and optional header size at 20.
    const std::uint16_t sections = le16(coff + 6);
    const std::uint32_t symbolTable = le32(coff + 12);
    const std::uint32_t symbols = le32(coff + 16);
    const std::uint16_t optionalSize = le16(coff + 20);
    const std::uint64_t optional = pe + sizeof coff;

    std::uint16_t magic = 0;
    if (!read16(program, optional, magic) || (magic != kPe32 && magic != kPe32Plus)) {
        return std::nullopt;
    }
    // Where the two forms differ: the count of data directories, and the
    // directories after it.
    const std::uint64_t countAt = magic == kPe32 ? 92 : 108;
    std::uint32_t sizeOfHeaders = 0;
    std::uint32_t directories = 0;
    // The directory count must lie within the declared optional header; SizeOfHeaders sits at 60
    // in both forms.
    if (optionalSize < countAt + 4 || !read32(program, optional + 60, sizeOfHeaders) ||
        !read32(program, optional + countAt, directories)) {
        return std::nullopt;
    }

    ProgramLayout layout;
    // Data directories take 8 bytes each, so entry 4 starts 32 bytes after the first; that entry
    // holds a file offset and a size.
    const std::uint64_t securityEntry = optional + countAt + 4 + 8 * kSecurityDirectory;
    if (directories > kSecurityDirectory && securityEntry + 8 <= optional + optionalSize) {
        std::uint32_t offset = 0, size = 0;
        if (!read32(program, securityEntry, offset) || !read32(program, securityEntry + 4, size)) {
            return std::nullopt;
        }
        layout.securityEntryOffset = securityEntry;
        // An offset is kept only with a non-zero size; a program without the entry keeps the
        // layout's defaults.
        layout.certificateOffset = size == 0 ? 0 : offset;
        layout.certificateSize = size;
    }

    const std::uint64_t table = optional + optionalSize;
    std::vector<unsigned char> headers(static_cast<std::size_t>(sections) * kSectionHeaderSize);
    if (!program.read(table, headers.data(), headers.size())) {
        return std::nullopt;
    }
    // The section table follows the optional header, and it counts as image even when
    // SizeOfHeaders says less.
    std::uint64_t end = std::max<std::uint64_t>(sizeOfHeaders, table + headers.size());
    for (std::size_t i = 0; i < sections; ++i) {
        const unsigned char* header = headers.data() + i * kSectionHeaderSize;
        const std::uint32_t rawSize = le32(header + 16);
        // A section of only uninitialised data has no bytes in the file,
        // whatever its pointer says.
        if (rawSize != 0) {
            end = std::max<std::uint64_t>(end, std::uint64_t{le32(header + 20)} + rawSize);
        }
    }
    // An image linked without stripping keeps its COFF symbols and their
    // strings after the sections.
    if (symbolTable != 0) {
        // The string table follows the 18-byte symbols and starts with its own size: a table at
        // 0x1000 with 10 symbols has its strings at 0x10B4. A size under 4 still counts the four
        // bytes of the size itself.
        const std::uint64_t strings = std::uint64_t{symbolTable} + std::uint64_t{symbols} * kSymbolSize;
        std::uint32_t stringsSize = 0;
        if (!read32(program, strings, stringsSize)) {
            return std::nullopt;
        }
        end = std::max(end, strings + std::max<std::uint32_t>(stringsSize, 4));
    }
    // An image reaching past the file is cut short and gives no layout.
    if (end > program.size()) {
        return std::nullopt;
    }
    layout.imageEnd = end;
    return layout;
}
