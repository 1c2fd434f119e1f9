/*
 * Builds a minimal PE image in memory: the DOS header's pointer, the PE signature, the file
 * header, the optional header and the section table. Each section's raw data is padded to 0x200 in
 * the file and placed on pages of its own in memory. testProgram can append a resource section
 * built for the address where the next section would load. It then patches the resource
 * data-directory entry of the finished bytes to point at that section. imageSize supplies both the
 * image size and each section's virtual address.
 */
#include "helpers/TestProgram.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;

// Writes the value little-endian in size bytes starting at `at`; the string must already be long
// enough.
void put(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

std::uint32_t alignedTo(std::uint64_t value, std::uint32_t alignment) {
    // Rounds up to a multiple of the alignment; for example, 0x201 with alignment 0x200 gives
    // 0x400.
    return static_cast<std::uint32_t>((value + alignment - 1) / alignment * alignment);
}

// The size of the loaded image of these sections: the headers' page, then
// each section from a page of its own. The next section would load there.
std::uint32_t imageSize(const std::vector<std::string>& sections) {
    std::uint32_t size = kSectionAlignment;
    for (const std::string& section : sections) {
        // An empty section still counts as one page; for example, {"code"} gives 0x1000 + 0x1000 =
        // 0x2000.
        size += alignedTo(section.empty() ? 1 : section.size(), kSectionAlignment);
    }
    return size;
}

// A resource directory of one type, one name and one language, and the data,
// for a section loaded at `address`.
std::string resourceSection(const TestProgramShape& shape, std::uint32_t address) {
    // Three 24-byte directories (a 16-byte header plus one 8-byte entry) sit at 0, 24 and 48, the
    // 16-byte data entry at 72, and the data itself at 88.
    std::string section(88, '\0');
    const auto directory = [&](std::size_t at, std::uint32_t name, std::uint32_t target) {
        put(section, at + 14, 1, 2); // one numbered entry
        put(section, at + 16, name, 4);
        put(section, at + 20, target, 4);
    };
    // The high bit marks an entry that points to a subdirectory; the language level points at the
    // data entry, so its entry lacks that bit.
    directory(0, shape.resourceType, 0x80000000u | 24);
    directory(24, shape.resourceId, 0x80000000u | 48);
    directory(48, 0, 72);
    // The data entry holds an address in the loaded image rather than an offset in the section,
    // hence the section's address plus 88.
    put(section, 72, address + 88, 4);
    put(section, 76, shape.resourceBytes.size(), 4);
    return section + shape.resourceBytes;
}

std::string testProgramOf(const TestProgramShape& shape);

} // namespace

std::string testProgram(const TestProgramShape& shape) {
    if (shape.resourceType == 0) {
        return testProgramOf(shape);
    }
    TestProgramShape withSection = shape;
    const std::uint32_t address = imageSize(shape.sections);
    withSection.sections.push_back(resourceSection(shape, address));
    std::string bytes = testProgramOf(withSection);
    const std::size_t optional = 0x40 + 24;
    // Data directory 2 holds the resources. The directories follow NumberOfRvaAndSizes at 92 or
    // 108, and each is 8 bytes, so for PE32+ the entry is at 88 + 108 + 4 + 16 = 216.
    const std::size_t entry = optional + (shape.wide ? 108 : 92) + 4 + 8 * 2;
    put(bytes, entry, address, 4);
    put(bytes, entry + 4, withSection.sections.back().size(), 4);
    return bytes;
}

namespace {

std::string testProgramOf(const TestProgramShape& shape) {
    const std::size_t pe = 0x40;
    const std::size_t optional = pe + 24;
    // These are the optional header sizes with 16 data directories, for PE32+ and PE32.
    const std::size_t optionalSize = shape.wide ? 240 : 224;
    const std::size_t sectionTable = optional + optionalSize;
    // With one PE32+ section this is 64 + 24 + 240 + 40 = 368 bytes, which rounds up to 0x200.
    const std::uint32_t headersSize = alignedTo(sectionTable + 40 * shape.sections.size(), kFileAlignment);

    std::string bytes(headersSize, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // e_lfanew at 0x3C points to the PE header, placed right after the 64-byte DOS header.
    put(bytes, 0x3C, pe, 4);
    bytes.replace(pe, 4, std::string("PE\0\0", 4));
    put(bytes, pe + 4, shape.wide ? 0x8664 : 0x14C, 2);
    put(bytes, pe + 6, shape.sections.size(), 2);
    put(bytes, pe + 20, optionalSize, 2);
    put(bytes, pe + 22, shape.wide ? 0x0022 : 0x0102, 2);

    put(bytes, optional, shape.wide ? 0x20B : 0x10B, 2);
    put(bytes, optional + 16, kSectionAlignment, 4); // entry point
    put(bytes, optional + 20, kSectionAlignment, 4); // base of code
    if (shape.wide) {
        // PE32+ has an 8-byte ImageBase at 24; PE32 has BaseOfData at 24 and a 4-byte ImageBase at
        // 28.
        put(bytes, optional + 24, 0x140000000ull, 8);
    } else {
        put(bytes, optional + 28, 0x400000, 4);
    }
    put(bytes, optional + 32, kSectionAlignment, 4);
    put(bytes, optional + 36, kFileAlignment, 4);
    put(bytes, optional + 40, 6, 2); // operating system 6.0
    put(bytes, optional + 48, 6, 2); // subsystem 6.0
    put(bytes, optional + 56, imageSize(shape.sections), 4);
    put(bytes, optional + 60, headersSize, 4);
    put(bytes, optional + 68, 2, 2); // GUI
    // NumberOfRvaAndSizes is 16; all directories stay zero unless testProgram patches the resource
    // entry.
    put(bytes, optional + (shape.wide ? 108 : 92), 16, 4);

    for (std::size_t i = 0; i < shape.sections.size(); ++i) {
        const std::string& data = shape.sections[i];
        const std::size_t header = sectionTable + 40 * i;
        // Each name is .sect plus the last digit of its index, padded with zeros to 8 bytes.
        bytes.replace(header, 8, std::string(".sect") + static_cast<char>('0' + i % 10) + std::string(2, '\0'));
        put(bytes, header + 8, data.size(), 4);
        // The virtual address is the image size of the sections before this one, so section i
        // starts on the page after the previous sections.
        put(bytes, header + 12, imageSize({shape.sections.begin(), shape.sections.begin() + i}), 4);
        put(bytes, header + 16, alignedTo(data.size(), kFileAlignment), 4);
        // The raw data starts at the file's current end, which is already a multiple of the file
        // alignment.
        put(bytes, header + 20, bytes.size(), 4);
        put(bytes, header + 36, 0x60000020, 4); // code, readable, executable
        bytes += data;
        bytes.append(alignedTo(data.size(), kFileAlignment) - data.size(), '\0');
    }
    return bytes;
}

} // namespace
