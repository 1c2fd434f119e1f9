/*
 * Finds the bytes of a resource in a Windows program by walking its resource directory.
 * programResource first lets readProgramLayout accept the bytes. It then reads the header offset,
 * the section count and the optional header's size, loads the section table into an Image and
 * finds the resource directory's data directory entry. Image turns addresses of the loaded image
 * into file offsets through the sections. findEntry picks one entry per level (type, then name,
 * then language), and the last entry gives the data's address and size.
 */
#include "base/archive/PortableExecutable.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kResourceDirectory = 2;
// The high bit of an entry's target marks a subdirectory; the other bits are an offset from the
// start of the resource directory, not an address.
constexpr std::uint32_t kSubdirectory = 0x80000000u;
// Deep enough for type, name and language; a loop in a damaged directory
// ends here.
constexpr int kLevels = 3;

class Image {
public:
    explicit Image(const std::string& bytes) : bytes(bytes) {}

    bool u16(std::uint64_t at, std::uint32_t& value) const { return number(at, 2, value); }
    bool u32(std::uint64_t at, std::uint32_t& value) const { return number(at, 4, value); }

    // Where an address of the loaded image lies in the file, with at least
    // `size` bytes of the same section after it.
    bool offsetOf(std::uint32_t address, std::uint32_t size, std::uint64_t& offset) const {
        for (const Section& section : sections) {
            // The difference is taken only once address >= section.address, so it cannot wrap; the
            // size check subtracts for the same reason. A section at 0x1000 with 0x200 raw bytes
            // at file offset 0x400 maps 0x1080 to offset 0x480 and allows up to 0x180 bytes.
            if (address >= section.address && address - section.address < section.rawSize &&
                size <= section.rawSize - (address - section.address)) {
                offset = std::uint64_t{section.rawOffset} + (address - section.address);
                // The raw size is only what the header declares, so the file may still end before
                // it.
                return offset + size <= bytes.size();
            }
        }
        return false;
    }

    bool readSections(std::uint64_t table, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            Section section;
            // Each section header is 40 bytes; its address, raw size and raw offset lie at 12, 16
            // and 20.
            const std::uint64_t at = table + 40 * std::uint64_t{i};
            if (!u32(at + 12, section.address) || !u32(at + 16, section.rawSize) || !u32(at + 20, section.rawOffset)) {
                return false;
            }
            sections.push_back(section);
        }
        return true;
    }

    // A reference: the Image must not outlive the string it was made from.
    const std::string& bytes;

private:
    struct Section {
        std::uint32_t address = 0;
        std::uint32_t rawSize = 0;
        std::uint32_t rawOffset = 0;
    };

    // Little-endian; the bound is checked by subtraction so that a large `at` cannot wrap, and on
    // failure value is left as it was.
    bool number(std::uint64_t at, int size, std::uint32_t& value) const {
        if (at > bytes.size() || bytes.size() - at < static_cast<std::uint64_t>(size)) {
            return false;
        }
        value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(at) + i]);
        }
        return true;
    }

    std::vector<Section> sections;
};

// The entry of a resource directory with that number (the first entry of any
// number when `id` is negative): its offset from the directory's start, with
// the subdirectory bit.
bool findEntry(const Image& image, std::uint64_t directory, long id, std::uint32_t& target) {
    std::uint32_t named = 0, numbered = 0;
    if (!image.u16(directory + 12, named) || !image.u16(directory + 14, numbered)) {
        return false;
    }
    // Entries are 8 bytes after a 16-byte header, named ones first; a number matches only among
    // the numbered entries after them.
    for (std::uint32_t i = 0; i < named + numbered; ++i) {
        const std::uint64_t entry = directory + 16 + 8 * std::uint64_t{i};
        std::uint32_t name = 0;
        if (!image.u32(entry, name) || !image.u32(entry + 4, target)) {
            return false;
        }
        if (id < 0 || (i >= named && name == static_cast<std::uint32_t>(id))) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> programResource(const std::string& program, unsigned type, unsigned id) {
    if (!readProgramLayout(StringBytes(program))) {
        return std::nullopt;
    }
    Image image(program);
    std::uint32_t pe = 0, sections = 0, optionalSize = 0, magic = 0;
    // 0x3C holds the offset of the PE signature; the COFF header follows its 4 bytes, putting the
    // section count at +6, the optional header's size at +20 and the optional header at +24.
    if (!image.u32(0x3C, pe) || !image.u16(pe + 6, sections) || !image.u16(pe + 20, optionalSize)) {
        return std::nullopt;
    }
    const std::uint64_t optional = std::uint64_t{pe} + 24;
    if (!image.u16(optional, magic) || !image.readSections(optional + optionalSize, sections)) {
        return std::nullopt;
    }
    // 0x10b marks PE32, whose directory count lies at 92; any other magic is read as PE32+, where
    // it lies at 108.
    const std::uint64_t countAt = magic == 0x10b ? 92 : 108;
    std::uint32_t directories = 0, address = 0, size = 0;
    // The 8-byte directory entries follow the count; the resource directory is the third.
    const std::uint64_t entry = optional + countAt + 4 + 8 * kResourceDirectory;
    if (!image.u32(optional + countAt, directories) || directories <= kResourceDirectory ||
        entry + 8 > optional + optionalSize || !image.u32(entry, address) || !image.u32(entry + 4, size)) {
        return std::nullopt;
    }
    std::uint64_t root = 0;
    // offsetOf asks for the whole resource directory inside one section, so `size` can then bound
    // every offset within it.
    if (size == 0 || !image.offsetOf(address, size, root)) {
        return std::nullopt;
    }
    // The language level takes whatever entry comes first.
    const long path[kLevels] = {static_cast<long>(type), static_cast<long>(id), -1};
    std::uint64_t directory = root;
    std::uint32_t target = 0;
    for (int level = 0; level < kLevels; ++level) {
        if (!findEntry(image, directory, path[level], target)) {
            return std::nullopt;
        }
        const bool isDirectory = (target & kSubdirectory) != 0;
        // Type and name must lead to subdirectories and the language to a data entry; an offset at
        // or past size would leave the directory.
        if (isDirectory != (level + 1 < kLevels) || (target & ~kSubdirectory) >= size) {
            return std::nullopt;
        }
        directory = root + (target & ~kSubdirectory);
    }
    std::uint32_t dataAddress = 0, dataSize = 0;
    std::uint64_t data = 0;
    // The data entry holds an image address, not a file offset, so it goes through the sections
    // again.
    if (!image.u32(directory, dataAddress) || !image.u32(directory + 4, dataSize) ||
        !image.offsetOf(dataAddress, dataSize, data)) {
        return std::nullopt;
    }
    return program.substr(static_cast<std::size_t>(data), dataSize);
}
