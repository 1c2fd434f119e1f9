#include "helpers/TestProgram.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;

void put(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

std::uint32_t alignedTo(std::uint64_t value, std::uint32_t alignment) {
    return static_cast<std::uint32_t>((value + alignment - 1) / alignment * alignment);
}

} // namespace

std::string testProgram(const TestProgramShape& shape) {
    const std::size_t pe = 0x40;
    const std::size_t optional = pe + 24;
    const std::size_t optionalSize = shape.wide ? 240 : 224;
    const std::size_t sectionTable = optional + optionalSize;
    const std::uint32_t headersSize = alignedTo(sectionTable + 40 * shape.sections.size(), kFileAlignment);

    std::string bytes(headersSize, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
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
        put(bytes, optional + 24, 0x140000000ull, 8);
    } else {
        put(bytes, optional + 28, 0x400000, 4);
    }
    put(bytes, optional + 32, kSectionAlignment, 4);
    put(bytes, optional + 36, kFileAlignment, 4);
    put(bytes, optional + 40, 6, 2); // operating system 6.0
    put(bytes, optional + 48, 6, 2); // subsystem 6.0
    put(bytes, optional + 56, kSectionAlignment * (1 + shape.sections.size()), 4);
    put(bytes, optional + 60, headersSize, 4);
    put(bytes, optional + 68, 2, 2); // GUI
    put(bytes, optional + (shape.wide ? 108 : 92), 16, 4);

    for (std::size_t i = 0; i < shape.sections.size(); ++i) {
        const std::string& data = shape.sections[i];
        const std::size_t header = sectionTable + 40 * i;
        bytes.replace(header, 8, std::string(".sect") + static_cast<char>('0' + i % 10) + std::string(2, '\0'));
        put(bytes, header + 8, data.size(), 4);
        put(bytes, header + 12, kSectionAlignment * (1 + i), 4);
        put(bytes, header + 16, alignedTo(data.size(), kFileAlignment), 4);
        put(bytes, header + 20, bytes.size(), 4);
        put(bytes, header + 36, 0x60000020, 4); // code, readable, executable
        bytes += data;
        bytes.append(alignedTo(data.size(), kFileAlignment) - data.size(), '\0');
    }
    return bytes;
}
